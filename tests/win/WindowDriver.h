#pragma once
// Drives the real Win32 windows of this process as a user would: messages through the same loop
// as the program's (shortcuts, mnemonics, dialog keys), real keyboard and mouse input through
// SendInput, and a watcher on a second thread that answers the modal boxes the windows open.
#include <windows.h>

// The class of message boxes and of the system's own dialogs.
inline constexpr wchar_t MessageBoxClass[] = L"#32770";

#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace korvanta::test {

// Runs the message loop for the given time, each message first offered to preTranslate.
void Pump(const std::function<bool(MSG&)>& preTranslate, DWORD milliseconds = 100);

// Real input, into the foreground window's focus.
void PressKey(WORD key, std::vector<WORD> modifiers = {});
void TypeText(const std::wstring& text);
// A left click at a point of the window, in client coordinates.
void Click(HWND window, int x, int y);

// The text of a window or control.
std::wstring Text(HWND window);

// Whether a control's caption, drawn in the font, lies wholly inside its client area.
bool CaptionFits(HWND control, HFONT font);

// A modal window of this thread (a message box or a dialog) as the watcher found it.
struct TModal {
  std::wstring Caption;
  std::wstring Message;            // a message box's text; empty for other windows
  std::vector<std::wstring> Texts; // every child's text, in z order
};

// Watches this thread for a top-level window of the class and caption, records it, lets
// `whileOpen` look at it, then closes it with the key (VK_RETURN, VK_ESCAPE) as a user would.
class TModalWatcher {
public:
  TModalWatcher(std::wstring className, std::wstring caption, WORD closeKey,
                std::function<void(HWND)> whileOpen = {});
  ~TModalWatcher();
  TModalWatcher(const TModalWatcher&) = delete;
  TModalWatcher& operator=(const TModalWatcher&) = delete;

  // Waits for the watcher; the windows it found, in order.
  const std::vector<TModal>& Found();

private:
  std::wstring FClassName;
  std::wstring FCaption;
  WORD FCloseKey;
  std::function<void(HWND)> FWhileOpen;
  DWORD FThread;
  std::vector<TModal> FFound;
  HANDLE FStop;
  std::thread FWatcher;
};

} // namespace korvanta::test
