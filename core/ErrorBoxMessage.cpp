/*
 * Appends a full stop unless the message is empty or its last byte is at most ".".
 */
#include "ErrorBoxMessage.h"

namespace korvanta {

std::string ErrorBoxMessage(std::string message) {
  if (!message.empty() && static_cast<unsigned char>(message.back()) > '.')
    message += '.';
  return message;
}

} // namespace korvanta
