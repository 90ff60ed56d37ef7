#pragma once
// Drives the real Win32 windows of this process as a user would: messages through the same loop
// as the program's (shortcuts, mnemonics, dialog keys), real keyboard and mouse input through
// SendInput, and a watcher on a second thread that answers the modal boxes the windows open.
#include "PostPresenter.h"

#include <windows.h>

// The class of message boxes and of the system's own dialogs.
inline constexpr wchar_t MessageBoxClass[] = L"#32770";

#include <atomic>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace korvanta::test {

// Runs the message loop for the given time, each message first offered to preTranslate.
void Pump(const std::function<bool(MSG&)>& preTranslate, DWORD milliseconds = 100);
// The same until done() holds, for at most the given time; whether it came to hold.
bool PumpUntil(const std::function<bool(MSG&)>& preTranslate, const std::function<bool()>& done,
               DWORD milliseconds = 60000);

// Opens the post dialog on its own, without a main window, and runs the message loop as the
// program's runs it (the dialog's keys first) until it has closed; one still open after the
// given time is closed. Whether it closed by itself.
bool RunPostDialog(const TVolumeSizes& volume, TFilesizeType unit, TPostSettings& settings,
                   DWORD milliseconds = 200000);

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
  // How many it has found and seen closed so far, while it watches.
  std::size_t Closed() const { return FClosed.load(); }

private:
  std::wstring FClassName;
  std::wstring FCaption;
  WORD FCloseKey;
  std::function<void(HWND)> FWhileOpen;
  DWORD FThread;
  std::vector<TModal> FFound;
  std::atomic<std::size_t> FClosed = 0;
  HANDLE FStop;
  std::thread FWatcher;
};

} // namespace korvanta::test
