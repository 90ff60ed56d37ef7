/*
 * Runs the calling thread's message loop for a bounded time, feeds it real input and answers modal
 * windows from a second thread. The waits build on each other: PumpUntil repeats Pump in short
 * slices, and RunPostDialog puts PumpUntil around one dialog. PressKey, TypeText and Click only
 * queue input, so the caller has to pump before a window of its own thread reacts. A TModalWatcher
 * must be made on the thread that will open the modal windows, since it searches that thread's
 * windows only.
 */
#include "WindowDriver.h"

#include "FPost.h"
#include "Wide.h"

namespace korvanta::test {

void Pump(const std::function<bool(MSG&)>& preTranslate, DWORD milliseconds) {
  // The tick count wraps at 32 bits, so the deadline is judged by the signed difference. Started
  // at 0xFFFFFFF0 with 100 ms, until becomes 0x54; at 0xFFFFFFF8 the difference is -92 and the
  // loop goes on. The queue is emptied at least once, even for 0 ms.
  const DWORD until = ::GetTickCount() + milliseconds;
  MSG message;
  do {
    while (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
      // As the program's message loop does: the main window has the first look.
      if (preTranslate && preTranslate(message))
        continue;
      ::TranslateMessage(&message);
      ::DispatchMessageW(&message);
    }
    ::Sleep(5);
  } while (static_cast<LONG>(::GetTickCount() - until) < 0);
}

bool PumpUntil(const std::function<bool(MSG&)>& preTranslate, const std::function<bool()>& done,
               DWORD milliseconds) {
  const DWORD until = ::GetTickCount() + milliseconds;
  // The condition is asked before the deadline, so one that came to hold during the last slice
  // still counts.
  while (!done()) {
    if (static_cast<LONG>(::GetTickCount() - until) >= 0)
      return false;
    Pump(preTranslate, 10);
  }
  return true;
}

bool RunPostDialog(const TVolumeSizes& volume, TFilesizeType unit, TPostSettings& settings,
                   DWORD milliseconds) {
  HWND dialog = TFmPost::ShowFormPost(nullptr, 0, volume, unit, settings);
  const bool closed =
      PumpUntil([dialog](MSG& message) { return TFmPost::PreTranslateMessage(dialog, message); },
                [dialog] { return ::IsWindow(dialog) == FALSE; }, milliseconds);
  // Sent rather than posted, as no loop runs here any more to fetch a posted message.
  if (!closed)
    ::SendMessageW(dialog, WM_CLOSE, 0, 0);
  return closed;
}

namespace {

void SendKey(WORD key, bool up) {
  INPUT input{};
  input.type = INPUT_KEYBOARD;
  input.ki.wVk = key;
  input.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
  ::SendInput(1, &input, sizeof input);
}

} // namespace

void PressKey(WORD key, std::vector<WORD> modifiers) {
  // Modifiers are released in reverse order: Ctrl and Shift with C give Ctrl down, Shift down, C
  // down, C up, Shift up, Ctrl up.
  for (WORD modifier : modifiers)
    SendKey(modifier, false);
  SendKey(key, false);
  SendKey(key, true);
  for (auto it = modifiers.rbegin(); it != modifiers.rend(); ++it)
    SendKey(*it, true);
}

void TypeText(const std::wstring& text) {
  for (wchar_t c : text) {
    INPUT input[2]{};
    input[0].type = input[1].type = INPUT_KEYBOARD;
    // With KEYEVENTF_UNICODE the UTF-16 unit travels in wScan and wVk stays 0. A character outside
    // the basic plane goes out as its two surrogates, one after the other.
    input[0].ki.wScan = input[1].ki.wScan = c;
    input[0].ki.dwFlags = KEYEVENTF_UNICODE;
    input[1].ki.dwFlags = KEYEVENTF_UNICODE | KEYEVENTF_KEYUP;
    ::SendInput(2, input, sizeof input[0]);
  }
}

void Click(HWND window, int x, int y) {
  POINT point{x, y};
  ::ClientToScreen(window, &point);
  ::SetCursorPos(point.x, point.y);
  // One SendInput call for both events, so that no other input gets between press and release.
  // Neither event moves the mouse; they act where SetCursorPos put it.
  INPUT input[2]{};
  input[0].type = input[1].type = INPUT_MOUSE;
  input[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
  input[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
  ::SendInput(2, input, sizeof input[0]);
}

std::wstring Text(HWND window) { return WindowText(window); }

bool CaptionFits(HWND control, HFONT font) {
  const std::wstring caption = Text(control);
  HDC dc = ::GetDC(control);
  HGDIOBJ old = ::SelectObject(dc, font);
  SIZE extent{};
  ::GetTextExtentPoint32W(dc, caption.c_str(), static_cast<int>(caption.size()), &extent);
  ::SelectObject(dc, old);
  ::ReleaseDC(control, dc);
  RECT rect;
  ::GetClientRect(control, &rect);
  return rect.right >= extent.cx && rect.bottom >= extent.cy;
}

TModalWatcher::TModalWatcher(std::wstring className, std::wstring caption, WORD closeKey,
                             std::function<void(HWND)> whileOpen)
    : FClassName(std::move(className)), FCaption(std::move(caption)), FCloseKey(closeKey),
      FWhileOpen(std::move(whileOpen)), FThread(::GetCurrentThreadId()),
      FStop(::CreateEventW(nullptr, TRUE, FALSE, nullptr)) {
  // Started in the body, once the members the thread reads are initialised.
  FWatcher = std::thread([this] {
    // The wait is also the polling interval: a timeout means look again, the event means stop. The
    // event is manual-reset, so it stays set for both Found and the destructor.
    while (::WaitForSingleObject(FStop, 20) == WAIT_TIMEOUT) {
      struct Search {
        const std::wstring* ClassName;
        const std::wstring* Caption;
        HWND Found;
      } search{&FClassName, &FCaption, nullptr};
      ::EnumThreadWindows(
          FThread,
          [](HWND window, LPARAM data) -> BOOL {
            auto* s = reinterpret_cast<Search*>(data);
            // Read without sending the window a message: its thread may be busy waiting for us.
            wchar_t text[256] = L"";
            ::InternalGetWindowText(window, text, 256);
            wchar_t className[256] = L"";
            ::GetClassNameW(window, className, 256);
            // Both names must match exactly.
            if (::IsWindowVisible(window) && ::IsWindowEnabled(window) &&
                *s->ClassName == className && *s->Caption == text) {
              s->Found = window;
              return FALSE;
            }
            return TRUE;
          },
          reinterpret_cast<LPARAM>(&search));
      HWND found = search.Found;
      if (found == nullptr)
        continue;
      TModal modal;
      modal.Caption = WindowText(found);
      modal.Message = WindowText(::GetDlgItem(found, 0xFFFF));
      for (HWND child = ::GetWindow(found, GW_CHILD); child != nullptr;
           child = ::GetWindow(child, GW_HWNDNEXT))
        modal.Texts.push_back(WindowText(child));
      // Runs on the watcher's thread, not on the window's.
      if (FWhileOpen)
        FWhileOpen(found);
      // Written without a lock: Found reads the list only after joining this thread.
      FFound.push_back(modal);
      ::SetForegroundWindow(found);
      // The key goes to whichever window is in the foreground, hence the call before it.
      PressKey(FCloseKey);
      // Until it has gone, so that it is not found twice.
      for (int i = 0; i < 200 && ::IsWindow(found) && ::IsWindowVisible(found); ++i)
        ::Sleep(10);
      // Counted last, so a caller that sees the new count knows the wait for the window is over.
      ++FClosed;
    }
  });
}

TModalWatcher::~TModalWatcher() {
  ::SetEvent(FStop);
  // The thread must have ended before its event is closed, and destroying a joinable std::thread
  // would terminate the process.
  if (FWatcher.joinable())
    FWatcher.join();
  ::CloseHandle(FStop);
}

// Ends the watching for good: later windows are not answered, and a second call returns the same
// list.
const std::vector<TModal>& TModalWatcher::Found() {
  ::SetEvent(FStop);
  if (FWatcher.joinable())
    FWatcher.join();
  return FFound;
}

} // namespace korvanta::test
