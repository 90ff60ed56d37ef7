#pragma once
// The application's error box: every error that leaves an event handler ends here, and the
// program runs on.
#include <exception>
#include <string>

namespace korvanta {

// A message box captioned with the application's title, the message with the shared "." rule
// (core/ErrorBoxText.h), one OK button and the critical icon, modal for the whole application;
// afterwards the control that had the focus has it again.
void ShowErrorBox(const std::string& message);

// The error box for an exception caught at a handler's boundary.
void ShowException(const std::exception& error);

// Runs a handler and hands any exception that leaves it to the error box.
template <class Handler> void Guarded(Handler&& handler) {
  try {
    handler();
  } catch (const std::exception& error) {
    ShowException(error);
  }
}

} // namespace korvanta
