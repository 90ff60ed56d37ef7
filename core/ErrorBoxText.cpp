/*
 * Adds the closing full stop; the unsigned comparison lets non-ASCII endings get one.
 */
#include "ErrorBoxText.h"

namespace korvanta {

std::string ErrorBoxText(std::string message) {
  if (!message.empty() && static_cast<unsigned char>(message.back()) > '.')
    message += '.';
  return message;
}

} // namespace korvanta
