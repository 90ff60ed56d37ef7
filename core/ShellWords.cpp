/*
 * Writes a word for a shell's command line, bare where its characters allow it and quoted
 * otherwise. ShellWord picks the rules by shell and hands POSIX words to ShellQuoted; ShellPattern
 * builds on both. The cmd branch does not check the word, so a caller has to ask
 * CharacterCmdCannotQuote first.
 */
#include "ShellWords.h"

#include <algorithm>

namespace korvanta {

std::string ShellQuoted(std::string_view word) {
  const auto plain = [](unsigned char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
           std::string_view("_-+./:,@%=").find(static_cast<char>(c)) != std::string_view::npos;
  };
  // An empty word needs its quotes or the argument would vanish, and zsh expands a leading =name
  // to a command's path.
  if (!word.empty() && std::all_of(word.begin(), word.end(), plain) && word.front() != '=')
    return std::string(word);
  std::string quoted = "'";
  for (const char c : word)
    quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + '\'';
}

char CharacterCmdCannotQuote(std::string_view word) {
  // Without the cast, UTF-8 bytes would be negative where char is signed and count as control
  // characters.
  for (const char c : word)
    if (c == '%' || c == '"' || static_cast<unsigned char>(c) < 0x20 || c == 0x7f)
      return c;
  return 0;
}

namespace {

bool IsPlainForWindowsShells(std::string_view word) {
  // Wildcards are plain here: neither cmd nor PowerShell on Windows expands them.
  return !word.empty() && word.front() != '-' && word.front() != '@' &&
         std::all_of(word.begin(), word.end(), [](char c) {
           return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                  std::string_view("_+./:\\*?").find(c) != std::string_view::npos;
         });
}

// PowerShell takes the typographic single quotes for quotes as well.
bool IsPowerShellQuote(std::string_view rest) {
  return rest.starts_with('\'') || rest.starts_with("\u2018") || rest.starts_with("\u2019") ||
         rest.starts_with("\u201a") || rest.starts_with("\u201b");
}

} // namespace

std::string ShellWord(std::string_view word, TShell shell) {
  switch (shell) {
  case TShell::Posix: return ShellQuoted(word);
  case TShell::Cmd:
    return IsPlainForWindowsShells(word) ? std::string(word) : '"' + std::string(word) + '"';
  case TShell::PowerShell: break;
  }
  if (IsPlainForWindowsShells(word))
    return std::string(word);
  std::string quoted = "'";
  for (std::size_t at = 0; at < word.size(); ++at) {
    if (IsPowerShellQuote(word.substr(at))) {
      // A typographic quote takes three bytes in UTF-8; all three are doubled together and then
      // skipped, less the one that the loop adds.
      const std::size_t length = word[at] == '\'' ? 1 : 3;
      quoted.append(word.substr(at, length)).append(word.substr(at, length));
      at += length - 1;
    } else {
      quoted += word[at];
    }
  }
  return quoted + '\'';
}

std::string ShellPattern(std::string_view literal, std::string_view suffix, TShell shell) {
  // For "my post" and ".vol*.par2" this gives 'my post'.vol*.par2, the wildcard outside the
  // quotes.
  if (shell == TShell::Posix)
    return ShellQuoted(literal) + std::string(suffix);
  return ShellWord(std::string(literal) + std::string(suffix), shell);
}

} // namespace korvanta
