#pragma once
// The root of every error this program raises: an exception that carries a message text for
// the application's error box. Each kind of failure is a class of its own so that callers and
// tests can tell them apart; none adds anything but its name.
#include <exception>
#include <string>

namespace korvanta {

class Exception : public std::exception {
public:
  explicit Exception(std::string message) : FMessage(std::move(message)) {}
  const std::string& Message() const noexcept { return FMessage; }
  const char* what() const noexcept override { return FMessage.c_str(); }

private:
  std::string FMessage;
};

// A text that should hold a whole number does not.
class EConvertError : public Exception {
  using Exception::Exception;
};

// Floating-point style failures of a division, kept for the messages users know from them.
class EZeroDivide : public Exception {
  using Exception::Exception;
};
class EInvalidOp : public Exception {
  using Exception::Exception;
};

// The per-user settings store could not read or write a value.
class ERegistryException : public Exception {
  using Exception::Exception;
};

} // namespace korvanta
