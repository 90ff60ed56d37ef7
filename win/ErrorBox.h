#pragma once
// The application's error box as a message box: captioned "Korvanta", the message with the
// shared "." rule, the error icon and one OK button, modal for the whole application. Every
// window procedure and callback of the program hands what it catches to it, so no exception
// unwinds into Windows.
#include <exception>
#include <string>

namespace korvanta {

// Owned by the active window of this program, which Windows disables meanwhile and activates
// again afterwards, with the focus back on the control that had it.
void ShowErrorBox(const std::string& message);

void ShowException(const std::exception& error);

// Runs a handler and hands any exception that leaves it to the error box.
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
