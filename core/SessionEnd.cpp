#include "SessionEnd.h"

#include <exception>

namespace korvanta {

std::optional<std::string> CloseAtSessionEnd(bool& closed, const std::function<void()>& formClose) {
  if (closed)
    return std::nullopt;
  // Marked first: whatever the handler does, it runs once.
  closed = true;
  try {
    formClose();
  } catch (const std::exception& error) {
    return std::string(error.what());
  } catch (...) {
    return std::string();
  }
  return std::nullopt;
}

} // namespace korvanta
