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

// Lines "name=value"; a text is quoted for the shell where it needs it, null is empty.
std::string PlainText(const TFields& fields);

// {"name": value, ...} on one line; texts escaped as JSON strings.
std::string JsonText(const TFields& fields);

// Whether the text is well-formed UTF-8: no stray, overlong or surrogate sequences.
bool IsUtf8(std::string_view text);

} // namespace korvanta
