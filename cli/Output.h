#pragma once
// korvanta-calc's answer as one ordered list of fields, printed either as NAME=VALUE lines for a
// shell's eval or as one JSON object: both from the same list, so every field is in both.
#include "ShellWords.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace korvanta {

struct TNull {};

struct TField {
  std::string name; // a shell variable's name and the JSON key alike
  std::variant<TNull, std::int64_t, bool, std::string> value;
};

using TFields = std::vector<TField>;

// Lines "name=value", null empty. For a POSIX shell's eval a text is quoted where it needs it;
// for cmd and PowerShell it is as it is, as a batch file's "for /f" and "set" take it (raises
// ECalcError for a text with a line break, which no such line can carry).
std::string PlainText(const TFields& fields, TShell shell = TShell::Posix);

// {"name": value, ...} on one line; texts escaped as JSON strings.
std::string JsonText(const TFields& fields);

// Whether the text is well-formed UTF-8: no stray, overlong or surrogate sequences.
bool IsUtf8(std::string_view text);

} // namespace korvanta
