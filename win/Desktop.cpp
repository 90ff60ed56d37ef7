#include "Desktop.h"

#include "Exception.h"
#include "Wide.h"

#include <cstring>
#include <objbase.h>
#include <shellapi.h>

namespace korvanta {

namespace {

// Closes the clipboard on every path out of a copy.
struct TClipboardCloser {
  ~TClipboardCloser() { ::CloseClipboard(); }
};

} // namespace

void SetClipboardText(HWND owner, const std::string& text) {
  const std::wstring wide = Wide(text);
  const std::size_t bytes = (wide.size() + 1) * sizeof(wchar_t);
  HGLOBAL memory = ::GlobalAlloc(GMEM_MOVEABLE, bytes);
  if (memory == nullptr)
    throw Exception("Out of memory");
  std::memcpy(::GlobalLock(memory), wide.c_str(), bytes);
  ::GlobalUnlock(memory);
  if (!::OpenClipboard(owner)) {
    ::GlobalFree(memory);
    throw Exception("Cannot open clipboard");
  }
  TClipboardCloser closer;
  ::EmptyClipboard();
  // Windows makes the CF_TEXT and CF_OEMTEXT forms from this one on request.
  if (::SetClipboardData(CF_UNICODETEXT, memory) == nullptr)
    ::GlobalFree(memory);
}

namespace {

void OpenWithShell(HWND owner, const std::string& address, const std::wstring& directory) {
  // The shell is loaded when an address is first opened, not at start-up: it is the largest
  // library the program uses and most runs never need it.
  static const auto shellExecute =
      reinterpret_cast<decltype(&::ShellExecuteW)>(reinterpret_cast<void (*)()>(
          ::GetProcAddress(::LoadLibraryW(L"shell32.dll"), "ShellExecuteW")));
  if (shellExecute != nullptr)
    shellExecute(owner, L"open", Wide(address).c_str(), L"", directory.c_str(), SW_SHOWNORMAL);
}

} // namespace

std::function<void(HWND, const std::string&, const std::wstring&)> UrlOpener = &OpenWithShell;

void OpenUrl(HWND owner, const std::string& address, const std::wstring& directory) {
  EnterComApartment();
  UrlOpener(owner, address, directory);
}

bool EnterComApartment() {
  static const auto coInitializeEx =
      reinterpret_cast<decltype(&::CoInitializeEx)>(reinterpret_cast<void (*)()>(
          ::GetProcAddress(::LoadLibraryW(L"ole32.dll"), "CoInitializeEx")));
  // Without DDE, as the shell's documentation asks of its callers.
  thread_local const bool entered =
      coInitializeEx != nullptr &&
      SUCCEEDED(coInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE));
  return entered;
}

void AcceptDroppedFiles(HWND window) {
  ::SetWindowLongPtrW(window, GWL_EXSTYLE,
                      ::GetWindowLongPtrW(window, GWL_EXSTYLE) | WS_EX_ACCEPTFILES);
}

std::vector<std::string> DroppedFiles(HDROP drop) {
  // The shell is loaded at the first drop, as for the addresses above.
  static HMODULE shell = ::LoadLibraryW(L"shell32.dll");
  static const auto dragQueryFile = reinterpret_cast<decltype(&::DragQueryFileW)>(
      reinterpret_cast<void (*)()>(::GetProcAddress(shell, "DragQueryFileW")));
  static const auto dragFinish = reinterpret_cast<decltype(&::DragFinish)>(
      reinterpret_cast<void (*)()>(::GetProcAddress(shell, "DragFinish")));
  std::vector<std::string> paths;
  if (dragQueryFile == nullptr || dragFinish == nullptr)
    return paths;
  const UINT count = dragQueryFile(drop, 0xFFFFFFFF, nullptr, 0);
  for (UINT i = 0; i < count; ++i) {
    std::wstring path(dragQueryFile(drop, i, nullptr, 0), L'\0');
    dragQueryFile(drop, i, path.data(), static_cast<UINT>(path.size() + 1));
    if (!path.empty())
      paths.push_back(Utf8(path));
  }
  dragFinish(drop);
  return paths;
}

void Beep() { ::MessageBeep(0); }

} // namespace korvanta
