#include "Output.h"

#include "CalcErrors.h"
#include "Texts.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>

namespace korvanta {

namespace {

template <class... Visitors> struct TOverloaded : Visitors... { using Visitors::operator()...; };

std::string JsonString(std::string_view text) {
  std::string json = "\"";
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      json += '\\';
      json += c;
    } else if (byte < 0x20) {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\u%04x", byte);
      json += escaped;
    } else {
      json += c;
    }
  }
  return json + '"';
}

} // namespace

std::string ShellQuoted(std::string_view word) {
  const auto plain = [](unsigned char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
           std::string_view("_-+./:,@%=").find(static_cast<char>(c)) != std::string_view::npos;
  };
  if (!word.empty() && std::all_of(word.begin(), word.end(), plain) && word.front() != '=')
    return std::string(word);
  std::string quoted = "'";
  for (const char c : word)
    quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + '\'';
}

char CharacterCmdCannotQuote(std::string_view word) {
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
  if (shell == TShell::Posix)
    return ShellQuoted(literal) + std::string(suffix);
  return ShellWord(std::string(literal) + std::string(suffix), shell);
}

bool IsUtf8(std::string_view text) {
  for (std::size_t at = 0; at < text.size();) {
    const auto byte = static_cast<unsigned char>(text[at]);
    std::size_t length = 0;
    char32_t point = 0, least = 0;
    if (byte < 0x80) {
      ++at;
      continue;
    }
    if (byte >= 0xc2 && byte <= 0xdf)
      length = 2, point = byte & 0x1f, least = 0x80;
    else if (byte >= 0xe0 && byte <= 0xef)
      length = 3, point = byte & 0x0f, least = 0x800;
    else if (byte >= 0xf0 && byte <= 0xf4)
      length = 4, point = byte & 0x07, least = 0x10000;
    else
      return false;
    if (at + length > text.size())
      return false;
    for (std::size_t i = 1; i < length; ++i) {
      const auto next = static_cast<unsigned char>(text[at + i]);
      if ((next & 0xc0) != 0x80)
        return false;
      point = point << 6 | (next & 0x3f);
    }
    if (point < least || point > 0x10ffff || (point >= 0xd800 && point <= 0xdfff))
      return false;
    at += length;
  }
  return true;
}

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
      std::snprintf(escaped, sizeof escaped, "\\x%02x", byte);
      quoted += escaped;
    } else {
      quoted += c;
    }
  }
  return quoted + '\'';
}

std::string PlainText(const TFields& fields) {
  std::string text;
  for (const TField& field : fields) {
    text += field.name + '=';
    std::visit(TOverloaded{[](TNull) {}, [&text](std::int64_t n) { text += std::to_string(n); },
                           [&text](bool b) { text += b ? "true" : "false"; },
                           [&text](const std::string& s) { text += ShellQuoted(s); }},
               field.value);
    text += '\n';
  }
  return text;
}

std::string JsonText(const TFields& fields) {
  std::string text = "{";
  for (const TField& field : fields) {
    if (text.size() > 1)
      text += ", ";
    text += JsonString(field.name) + ": ";
    std::visit(TOverloaded{[&text](TNull) { text += "null"; },
                           [&text](std::int64_t n) { text += std::to_string(n); },
                           [&text](bool b) { text += b ? "true" : "false"; },
                           [&text](const std::string& s) { text += JsonString(s); }},
               field.value);
  }
  return text + "}\n";
}

} // namespace korvanta
