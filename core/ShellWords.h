#pragma once
// Words for the command lines that korvanta-calc prints and the windows show: quoted for a POSIX
// shell, Windows' cmd or PowerShell, so that a name with a blank or a quote can be pasted.
#include <string>
#include <string_view>

namespace korvanta {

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

} // namespace korvanta
