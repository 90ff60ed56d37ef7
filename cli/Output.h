#pragma once
// korvanta-calc's answer as one ordered list of fields, printed either as NAME=VALUE lines for a
// shell's eval or as one JSON object: both from the same list, so every field is in both.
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

// A word for a POSIX shell: as it is when it holds only characters no shell treats specially,
// else in single quotes, each single quote written '\''.
std::string ShellQuoted(std::string_view word);

// The shells whose command lines korvanta-calc writes: a POSIX shell, Windows' cmd, PowerShell.
enum class TShell { Posix, Cmd, PowerShell };

// The first character that cmd cannot take literally in a command, quoted or not: % (a variable
// even between quotes), " and the control characters; 0 when there is none.
char CharacterCmdCannotQuote(std::string_view word);

// A word for the shell, taken literally, as it is where the shell needs no quotes: for a POSIX
// shell ShellQuoted; for cmd in double quotes (a word with a CharacterCmdCannotQuote cannot be
// written); for PowerShell in single quotes, each of its single quotes doubled.
std::string ShellWord(std::string_view word, TShell shell);

// A file name of a literal part and a suffix of plain characters and wildcards, for a program
// that expands the wildcards itself (par2 does, on every platform): a POSIX shell expands them
// first and leaves the suffix unquoted; cmd and PowerShell leave them to the program, within the
// quotes.
std::string ShellPattern(std::string_view literal, std::string_view suffix, TShell shell);

// Whether the text is well-formed UTF-8: no stray, overlong or surrogate sequences.
bool IsUtf8(std::string_view text);

} // namespace korvanta
