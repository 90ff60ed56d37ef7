#pragma once
// The boundary of every event handler in both front-ends: what a handler raises goes to the
// application's error box and the program runs on; nothing unwinds into the toolkit's event loop
// or into Windows. The error box itself is each front-end's own (ui/ErrorBox.cpp,
// win/ErrorBox.cpp); the text it shows is the shared one (ErrorBoxText.h).
#include <exception>
#include <string>

namespace korvanta {

// A message box captioned with the application's title, the message with the shared "." rule,
// one OK button and the error icon, modal for the whole application; afterwards the control
// that had the focus has it again.
void ShowErrorBox(const std::string& message);

// The error box for an exception caught at a handler's boundary.
void ShowException(const std::exception& error);

// Runs a handler and hands any exception that leaves it to the error box; one that is no
// std::exception shows the box without a message.
template <class Handler> void Guarded(Handler&& handler) noexcept {
  try {
    handler();
  } catch (const std::exception& error) {
    ShowException(error);
  } catch (...) {
    ShowErrorBox("");
  }
}

} // namespace korvanta
