/*
 * Turns a field list into shell lines or a JSON object, and checks bytes for well-formed UTF-8.
 * Both printers walk the list in order and let std::visit choose the lambda for the type a value
 * holds. JsonString escapes but does not check the encoding, and neither printer calls IsUtf8, so
 * bytes that are not UTF-8 reach the JSON as they are.
 */
#include "Output.h"

#include "CalcErrors.h"
#include "Texts.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>

namespace korvanta {

namespace {

template <class... Visitors> struct TOverloaded : Visitors... { using Visitors::operator()...; };
// Spelled out for compilers without C++20's deduction for aggregates (clang before 17).
template <class... Visitors> TOverloaded(Visitors...) -> TOverloaded<Visitors...>;

std::string JsonString(std::string_view text) {
  std::string json = "\"";
  for (const char c : text) {
    // Where char is signed, a byte from 0x80 up would be negative, pass for less than 0x20 and be
    // escaped as a control character.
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

bool IsUtf8(std::string_view text) {
  for (std::size_t at = 0; at < text.size();) {
    const auto byte = static_cast<unsigned char>(text[at]);
    std::size_t length = 0;
    char32_t point = 0, least = 0;
    if (byte < 0x80) {
      ++at;
      continue;
    }
    // 0xc0 and 0xc1 could only start overlong forms, and lead bytes above 0xf4 only points past
    // 0x10ffff.
    if (byte >= 0xc2 && byte <= 0xdf)
      length = 2, point = byte & 0x1f, least = 0x80;
    else if (byte >= 0xe0 && byte <= 0xef)
      length = 3, point = byte & 0x0f, least = 0x800;
    else if (byte >= 0xf0 && byte <= 0xf4)
      length = 4, point = byte & 0x07, least = 0x10000;
    else
      return false;
    // Checked before the loop below, which would otherwise read past the end of a sequence cut
    // short.
    if (at + length > text.size())
      return false;
    for (std::size_t i = 1; i < length; ++i) {
      const auto next = static_cast<unsigned char>(text[at + i]);
      if ((next & 0xc0) != 0x80)
        return false;
      point = point << 6 | (next & 0x3f);
    }
    // Catches what the lead byte lets through: e0 80 80 decodes to 0, below its least of 0x800,
    // and ed a0 80 to the surrogate 0xd800.
    if (point < least || point > 0x10ffff || (point >= 0xd800 && point <= 0xdfff))
      return false;
    at += length;
  }
  return true;
}

std::string PlainText(const TFields& fields, TShell shell) {
  std::string text;
  for (const TField& field : fields) {
    text += field.name + '=';
    const auto plain = [&text, &field, shell](const std::string& s) {
      if (shell == TShell::Posix) {
        text += ShellQuoted(s);
        return;
      }
      if (s.find_first_of("\r\n") != std::string::npos)
        throw ECalcError(Substitute(Text(TTextId::CalcValueLineBreak), {field.name}));
      text += s;
    };
    std::visit(TOverloaded{[](TNull) {}, [&text](std::int64_t n) { text += std::to_string(n); },
                           [&text](bool b) { text += b ? "true" : "false"; }, plain},
               field.value);
    text += '\n';
  }
  return text;
}

std::string JsonText(const TFields& fields) {
  std::string text = "{";
  for (const TField& field : fields) {
    // Anything beyond the opening brace means a field came before, so the first gets no comma.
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
