#pragma once
// korvanta-calc's one kind of failure: a message for standard error, in the user's language.
#include "Exception.h"

#include <string>
#include <string_view>

namespace korvanta {

class ECalcError : public Exception {
  using Exception::Exception;
};

// An argument as the messages show it: in single quotes, with a backslash before each quote
// and backslash and the control characters escaped (\n, \t, \xHH), so that whatever the
// argument holds the message stays one line.
std::string Quoted(std::string_view argument);

} // namespace korvanta
