; A copy of korvanta.exe running from the install folder keeps its file in use: replacing or
; removing it would fail and leave the program behind. Before the files are touched, each such
; copy is asked to close as the user would close it (WM_CLOSE to its main window), so that it
; saves its settings; a copy that does not end (its close failed: a text that is no number, a
; save that failed, an error box left open) is waited for a while, then the user may close it
; and retry, or the installer or uninstaller stops with error level 2 and changes nothing.
; Needs MAIN_WINDOW_CLASS, the main window's class name, which installer/CMakeLists.txt takes
; from win/Resource.h.

!ifndef MAIN_WINDOW_CLASS
  !error "installer/CMakeLists.txt passes MAIN_WINDOW_CLASS"
!endif

; How long a copy asked to close may take: its save waits up to a few seconds for another copy.
!define CLOSE_PATIENCE_MS 10000
!define SYNCHRONIZE_AND_QUERY 0x101000 ; SYNCHRONIZE | PROCESS_QUERY_LIMITED_INFORMATION
; WM_CLOSE comes with MUI2.nsh (WinMessages.nsh).

!macro KORVANTA_CLOSE_RUNNING PREFIX
; Closes every copy of $INSTDIR\korvanta.exe; aborts the section when one stays.
Function ${PREFIX}CloseRunningKorvanta
  Push $R0 ; a main window
  Push $R1 ; its process id, then the wait's outcome
  Push $R2 ; the process
  Push $R3 ; the process's executable
  Push $R4 ; the installed executable
  StrCpy $R4 "$INSTDIR"
  StrCpy $R0 "$R4" "" -1
  StrCmp $R0 "\" 0 +2
    StrCpy $R4 "$R4" -1
  StrCpy $R4 "$R4\korvanta.exe"
  again:
  StrCpy $R0 0
  next:
    System::Call 'user32::FindWindowExW(p 0, p R0, w "${MAIN_WINDOW_CLASS}", p 0) p .R0'
    StrCmp $R0 0 done
    System::Call 'user32::GetWindowThreadProcessId(p R0, *i .R1) i'
    System::Call 'kernel32::OpenProcess(i ${SYNCHRONIZE_AND_QUERY}, i 0, i R1) p .R2'
    StrCmp $R2 0 next
    StrCpy $R3 ""
    System::Call 'kernel32::QueryFullProcessImageNameW(p R2, i 0, w .R3, *i ${NSIS_MAX_STRLEN}) i'
    ; StrCmp ignores case, as Windows' file names do.
    StrCmp $R3 $R4 ours
    System::Call 'kernel32::CloseHandle(p R2)'
    Goto next
  ours:
    DetailPrint "Korvanta sluiten: $R3"
    System::Call 'user32::PostMessageW(p R0, i ${WM_CLOSE}, p 0, p 0) i'
    System::Call 'kernel32::WaitForSingleObject(p R2, i ${CLOSE_PATIENCE_MS}) i .R1'
    System::Call 'kernel32::CloseHandle(p R2)'
    StrCmp $R1 0 again ; it ended: look for the next copy
    MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION \
      "Korvanta is nog geopend en sluit niet (bijvoorbeeld omdat de invoer geen getal is of de instellingen niet bewaard konden worden).$\r$\n$\r$\nSluit Korvanta en kies Opnieuw, of kies Annuleren om te stoppen zonder iets te veranderen." \
      /SD IDCANCEL IDRETRY again
    DetailPrint "Gestopt: Korvanta ($R4) is nog geopend."
    SetErrorLevel 2
    Pop $R4
    Pop $R3
    Pop $R2
    Pop $R1
    Pop $R0
    Abort "Gestopt: Korvanta is nog geopend."
  done:
  Pop $R4
  Pop $R3
  Pop $R2
  Pop $R1
  Pop $R0
FunctionEnd
!macroend

!insertmacro KORVANTA_CLOSE_RUNNING ""
!insertmacro KORVANTA_CLOSE_RUNNING "un."
