#include "ErrorBox.h"

#include "ErrorBoxText.h"
#include "Wide.h"

#include <windows.h>

namespace korvanta {

void ShowErrorBox(const std::string& message) {
  HWND owner = ::GetActiveWindow();
  // Without an active window of ours, task-modal disables every window of the thread instead.
  const UINT modality = owner != nullptr ? MB_APPLMODAL : MB_TASKMODAL;
  ::MessageBoxW(owner, Wide(ErrorBoxText(message)).c_str(), Wide(ApplicationTitle).c_str(),
                MB_OK | MB_ICONERROR | modality);
}

void ShowException(const std::exception& error) { ShowErrorBox(error.what()); }

} // namespace korvanta
