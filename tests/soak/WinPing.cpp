// Asks a Windows window whether its thread still handles its messages, as Windows itself tells a
// program that is not responding: a message that does nothing (WM_NULL), sent with a time limit.
// A thread inside a modal loop (the error box, the Info dialog) still answers.
//
//   soak-win-ping TITLE [TIMEOUT_MS]
//
// Exit status 0: answered; 5: no answer within TIMEOUT_MS (default 30000); 2: no top-level
// window titled TITLE.
#include <cstdlib>
#include <string>
#include <windows.h>

int wmain(int argc, wchar_t** argv) {
  if (argc < 2 || argc > 3)
    return 2;
  const UINT timeoutMs = argc == 3 ? static_cast<UINT>(std::wcstoul(argv[2], nullptr, 10)) : 30000;
  HWND window = ::FindWindowW(nullptr, argv[1]);
  if (window == nullptr)
    return 2;
  DWORD_PTR result = 0;
  return ::SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_BLOCK, timeoutMs, &result) != 0 ? 0 : 5;
}
