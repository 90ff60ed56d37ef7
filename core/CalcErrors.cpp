/*
 * Turns system error codes and arguments into pieces of message text. The error_code overload
 * reduces its code to an errno number where it can and hands that to the int overload, which picks
 * the words.
 */
#include "CalcErrors.h"

#include "Texts.h"

#include <cerrno>
#include <cstdio>

namespace korvanta {

std::string SystemErrorText(int code) {
  switch (code) {
  case ENOSPC: return Text(TTextId::CalcNoSpace);
  case ELOOP: return Text(TTextId::CalcLinkLoop);
  case ENAMETOOLONG: return Text(TTextId::CalcNameTooLong);
  default: return Substitute(Text(TTextId::CalcSystemError), {std::to_string(code)});
  }
}

std::string SystemErrorText(const std::error_code& error) {
  // On Windows the system's codes are not errno values; those that have one are mapped to it.
  const std::error_condition condition = error.default_error_condition();
  return SystemErrorText(condition.category() == std::generic_category() ? condition.value()
                                                                         : error.value());
}

std::string Quoted(std::string_view argument) {
  std::string quoted = "'";
  for (const char c : argument) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '\'' || c == '\\') {
      quoted += '\\';
      quoted += c;
    } else if (c == '\n') {
      quoted += "\\n";
    } else if (c == '\t') {
      quoted += "\\t";
    } else if (c == '\r') {
      quoted += "\\r";
    } else if (byte < 0x20 || byte == 0x7f) {
      char escaped[8];
      // The byte is unsigned, so two hex digits are enough: 0x1b becomes \x1b, four characters and
      // a terminator in the eight.
      std::snprintf(escaped, sizeof escaped, "\\x%02x", byte);
      quoted += escaped;
    } else {
      // Bytes from 0x80 up come here unchanged, so UTF-8 text stays readable.
      quoted += c;
    }
  }
  return quoted + '\'';
}

} // namespace korvanta
