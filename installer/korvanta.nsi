; Korvanta's Windows installer: a per-user install (no administrator rights) of korvanta.exe,
; korvanta-calc.exe and the licence (License.txt) under %LOCALAPPDATA%\Programs, a Start-menu shortcut and an entry in the
; user's list of installed programs. Built by installer/CMakeLists.txt, which passes the product
; name, version, publisher, copyright year, maker's host, icon, licence and the two programs as defines, taken from the
; same place as the programs' version resource. Silent with /S, install and uninstall alike.
; Installing again, a newer version or the same, replaces the files in the folder of the first
; install and its entry. The user's settings (HKCU\Software\<publisher>\<product>) are never touched.
; A running korvanta.exe of the install is closed first, or nothing is changed (RunningProgram.nsh).

!ifndef PRODUCT_NAME | VERSION | PUBLISHER | COPYRIGHT_YEAR | MAKER_HOST | ICON | LICENCE | KORVANTA_EXE | KORVANTA_CALC_EXE | OUTFILE
  !error "installer/CMakeLists.txt passes every define that this script needs"
!endif

; The 64-bit stub: Windows on x64 and a 64-bit-only Wine start it.
Target amd64-unicode
SetCompressor /SOLID lzma
RequestExecutionLevel user

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\${PRODUCT_NAME}"
!define UNINSTALLER "uninstall.exe"
!define SHORTCUT "$SMPROGRAMS\${PRODUCT_NAME}.lnk"

Name "${PRODUCT_NAME}"
OutFile "${OUTFILE}"
BrandingText "${PRODUCT_NAME} ${VERSION}"
; A second install goes where the first one went.
InstallDir "$LOCALAPPDATA\Programs\${PRODUCT_NAME}"
InstallDirRegKey HKCU "${UNINSTALL_KEY}" "InstallLocation"
ShowInstDetails nevershow
ShowUninstDetails nevershow

VIProductVersion "${VERSION}"
VIFileVersion "${VERSION}"
VIAddVersionKey /LANG=0 "ProductName" "${PRODUCT_NAME}"
VIAddVersionKey /LANG=0 "CompanyName" "${PUBLISHER}"
VIAddVersionKey /LANG=0 "FileDescription" "${PRODUCT_NAME} ${VERSION} installatie"
VIAddVersionKey /LANG=0 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=0 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=0 "LegalCopyright" "Copyright © ${COPYRIGHT_YEAR} ${PUBLISHER}"

!include MUI2.nsh
!include FileFunc.nsh
!include "${__FILEDIR__}\RunningProgram.nsh"

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_ABORTWARNING
!define MUI_FINISHPAGE_RUN "$INSTDIR\korvanta.exe"

!insertmacro MUI_PAGE_WELCOME
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
; The program's window is Dutch; so are its installer and uninstaller.
!insertmacro MUI_LANGUAGE "Dutch"

Function .onInit
  SetShellVarContext current
FunctionEnd

Function un.onInit
  SetShellVarContext current
FunctionEnd

Section
  Call CloseRunningKorvanta
  SetOutPath "$INSTDIR"
  File "/oname=korvanta.exe" "${KORVANTA_EXE}"
  File "/oname=korvanta-calc.exe" "${KORVANTA_CALC_EXE}"
  ; The MIT licence asks that its text goes with every copy.
  File "/oname=License.txt" "${LICENCE}"
  WriteUninstaller "$INSTDIR\${UNINSTALLER}"
  CreateShortCut "${SHORTCUT}" "$INSTDIR\korvanta.exe" "" "$INSTDIR\korvanta.exe" 0

  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT_NAME}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\korvanta.exe,0"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "URLInfoAbout" "http://${MAKER_HOST}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\${UNINSTALLER}"'
  WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\${UNINSTALLER}" /S'
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
  ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "EstimatedSize" $0
SectionEnd

Section "Uninstall"
  Call un.CloseRunningKorvanta
  Delete "$INSTDIR\korvanta.exe"
  Delete "$INSTDIR\korvanta-calc.exe"
  Delete "$INSTDIR\License.txt"
  ; A program file still there (in use by another program): the entry, the shortcut and the
  ; uninstaller stay, so that the uninstall can be run again.
  IfFileExists "$INSTDIR\korvanta.exe" left
  IfFileExists "$INSTDIR\korvanta-calc.exe" left
  Delete "${SHORTCUT}"
  Delete "$INSTDIR\${UNINSTALLER}"
  ; Only when empty: whatever else the user put there stays.
  RMDir "$INSTDIR"
  DeleteRegKey HKCU "${UNINSTALL_KEY}"
  Return
  left:
  MessageBox MB_OK|MB_ICONSTOP "Korvanta kon niet helemaal worden verwijderd: een programmabestand in $INSTDIR is in gebruik. Sluit Korvanta en verwijder het opnieuw." /SD IDOK
  SetErrorLevel 2
  Abort "Korvanta kon niet helemaal worden verwijderd."
SectionEnd
