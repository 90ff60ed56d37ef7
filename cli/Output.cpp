/*
 * Formats results and arguments as text for a terminal, a shell or a JSON reader. PlainText and
 * JsonText walk the same fields in order and visit each value by its type, and differ in how they
 * show null and quote strings. Each kind of quoting has its own rules, so the three functions for
 * it are not interchangeable.
 */
#include "Output.h"

#include "CalcErrors.h"

#include <algorithm>
#include <cstdio>

namespace korvanta {

namespace {

// Joins the lambdas' call operators into one overload set, from which std::visit picks by the type
// held.
template <class... Visitors> struct TOverloaded : Visitors... { using Visitors::operator()...; };

std::string JsonString(std::string_view text) {
  std::string json = "\"";
  for (const char c : text) {
    // Where char is signed, UTF-8 bytes from 0x80 up would compare below 0x20 and be escaped.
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
  // An empty word needs its quotes to remain a word.
  if (!word.empty() && std::all_of(word.begin(), word.end(), plain) && word.front() != '=')
    return std::string(word);
  std::string quoted = "'";
  // Nothing can be escaped inside single quotes, so a quote closes them, adds an escaped one and
  // reopens them: it's becomes 'it'\''s'.
  for (const char c : word)
    quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + '\'';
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
      // Two hex digits, so escape (27) becomes \x1b.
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
    // Null leaves nothing after the equals sign, while an empty string gives name=''.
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
    // The size is 1 only while the brace stands alone, before the first field.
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
