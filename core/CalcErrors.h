#pragma once
// korvanta-calc's one kind of failure: a message for standard error, in the user's language.
#include "Exception.h"

#include <string>
#include <system_error>
#include <string_view>

namespace korvanta {

class ECalcError : public Exception {
  using Exception::Exception;
};

// An argument as the messages show it: in single quotes, with a backslash before each quote
// and backslash and the control characters escaped (\n, \t, \xHH), so that whatever the
// argument holds the message stays one line.
std::string Quoted(std::string_view argument);

// Why a system call failed, in the user's language as every message is: the common causes in
// words, any other by its number (the system's own text would be in another language).
std::string SystemErrorText(int code);
std::string SystemErrorText(const std::error_code& error);

} // namespace korvanta
