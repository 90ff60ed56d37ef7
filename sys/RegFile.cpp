/*
 * Turns the bytes of a registry export into a document of sections and values, and a document back
 * into bytes. ParseRegFile picks the encoding from the byte-order mark and hands UTF-8 text to
 * TParser, which goes line by line and puts values into the section opened last. Sections and
 * values lie in vectors in file order, with maps from lower-case names to positions beside them,
 * so vector and map have to change together. FormatRegFile repeats the source lines a value still
 * carries and composes a line for a value without them. All text in between is UTF-8; UTF-16
 * exists just at the two ends.
 */
#include "RegFile.h"

#include <algorithm>

namespace korvanta {

namespace {

constexpr std::string_view Header4 = "REGEDIT4";
constexpr std::string_view Header5 = "Windows Registry Editor Version 5.00";

// Changes A to Z alone, so the bytes of multi-byte UTF-8 characters stay as they are and a text
// keeps its length.
char LowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() && SameKeyName(text.substr(0, prefix.size()), prefix);
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9')
    return c - '0';
  c = LowerAscii(c);
  if (c >= 'a' && c <= 'f')
    return c - 'a' + 10;
  return -1;
}

// Expects a code up to 0x10FFFF that is no surrogate, which Utf16LeToUtf8 has checked. U+20AC
// takes the three-byte branch and gives E2 82 AC.
void AppendUtf8(std::string& out, std::uint32_t code) {
  if (code < 0x80) {
    out += static_cast<char>(code);
  } else if (code < 0x800) {
    out += static_cast<char>(0xC0 | (code >> 6));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    out += static_cast<char>(0xE0 | (code >> 12));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (code >> 18));
    out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  }
}

// UTF-16LE (after its byte-order mark) to UTF-8; nothing for an odd length or a lone surrogate.
std::optional<std::string> Utf16LeToUtf8(std::string_view bytes) {
  if (bytes.size() % 2 != 0)
    return std::nullopt;
  std::string out;
  out.reserve(bytes.size() / 2);
  auto unit = [&](std::size_t i) {
    // Without the casts to unsigned char, a byte from 0x80 up could be sign-extended where char is
    // signed and fill the upper bits of the unit.
    return static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[i]) |
                                      static_cast<unsigned char>(bytes[i + 1]) << 8);
  };
  for (std::size_t i = 0; i < bytes.size(); i += 2) {
    std::uint32_t code = unit(i);
    if (code >= 0xDC00 && code <= 0xDFFF)
      return std::nullopt;
    if (code >= 0xD800 && code <= 0xDBFF) {
      if (i + 2 >= bytes.size())
        return std::nullopt;
      std::uint32_t low = unit(i + 2);
      if (low < 0xDC00 || low > 0xDFFF)
        return std::nullopt;
      // Each surrogate carries ten bits: D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
      // The low unit is used up here, hence the extra step of i.
      code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
      i += 2;
    }
    AppendUtf8(out, code);
  }
  return out;
}

// UTF-8 to UTF-16LE. A byte that is no part of valid UTF-8 stands for the character of its code,
// as in Latin-1, so that nothing is lost.
std::string Utf8ToUtf16Le(std::string_view text) {
  std::string out;
  out.reserve(text.size() * 2);
  auto put = [&](std::uint32_t unit) {
    out += static_cast<char>(unit & 0xFF);
    out += static_cast<char>(unit >> 8);
  };
  for (std::size_t i = 0; i < text.size();) {
    auto lead = static_cast<unsigned char>(text[i]);
    // Length 0 marks a byte that cannot start a character: 80 to BF continue one, C0 and C1 would
    // start overlong forms, and F5 up would lie beyond U+10FFFF.
    std::size_t length = lead < 0x80                    ? 1
                         : lead >= 0xC2 && lead <= 0xDF ? 2
                         : lead >= 0xE0 && lead <= 0xEF ? 3
                         : lead >= 0xF0 && lead <= 0xF4 ? 4
                                                        : 0;
    std::uint32_t code = length == 1   ? lead
                         : length == 2 ? lead & 0x1F
                         : length == 3 ? lead & 0x0F
                                       : lead & 0x07;
    // The length is checked against the end of the text first, so the loop below cannot read past
    // a character that is cut off.
    bool valid = length != 0 && i + length <= text.size();
    for (std::size_t k = 1; valid && k < length; ++k) {
      auto next = static_cast<unsigned char>(text[i + k]);
      valid = (next & 0xC0) == 0x80;
      code = code << 6 | (next & 0x3F);
    }
    // Overlong forms, surrogates and codes beyond U+10FFFF are not valid UTF-8 either.
    valid = valid && !(length == 3 && code < 0x800) &&
            !(length == 4 && (code < 0x10000 || code > 0x10FFFF)) &&
            !(code >= 0xD800 && code <= 0xDFFF);
    // Just the lead byte is consumed, and the bytes after it are tried afresh: C3 28 becomes
    // U+00C3 followed by an ordinary "(".
    if (!valid) {
      put(lead);
      ++i;
      continue;
    }
    if (code >= 0x10000) {
      put(0xD800 + ((code - 0x10000) >> 10));
      put(0xDC00 + ((code - 0x10000) & 0x3FF));
    } else {
      put(code);
    }
    i += length;
  }
  return out;
}

// Makes the keys of both name indexes. Insertions, lookups and erasures all have to go through it,
// or names that differ in case would miss each other.
std::string Lower(std::string_view text) {
  std::string lower(text);
  for (char& c : lower)
    c = LowerAscii(c);
  return lower;
}

// UTF-16 code units of a UTF-8 text; a byte that is no part of valid UTF-8 counts as one unit,
// as the registry editor would store it after conversion from the ANSI code page.
std::size_t Utf16Length(std::string_view text) {
  std::size_t units = 0;
  for (char byte : text) {
    auto c = static_cast<unsigned char>(byte);
    if (c >= 0x80 && c <= 0xBF)
      continue;
    units += c >= 0xF0 && c <= 0xF7 ? 2 : 1;
  }
  return units;
}

std::string_view TrimLeft(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
    s.remove_prefix(1);
  return s;
}

std::string_view TrimRight(std::string_view s) {
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t'))
    s.remove_suffix(1);
  return s;
}

// A quoted text at the front of s, with \\ and \" as its only escapes; s is left after it.
std::optional<std::string> TakeQuoted(std::string_view& s) {
  // The caller's view moves on success alone; each failure returns with s untouched.
  if (s.empty() || s.front() != '"')
    return std::nullopt;
  std::string text;
  for (std::size_t i = 1; i < s.size(); ++i) {
    char c = s[i];
    if (c == '"') {
      s.remove_prefix(i + 1);
      return text;
    }
    if (c == '\\') {
      // The increment steps onto the escaped character, and the size test has to come before
      // reading it, since the backslash may be the last character.
      if (++i == s.size() || (s[i] != '\\' && s[i] != '"'))
        return std::nullopt;
      c = s[i];
    }
    text += c;
  }
  return std::nullopt;
}

// "aa,bb,..." with one or two hex digits an item and blanks around them; an empty list is
// allowed, an empty item is not.
std::optional<std::vector<std::uint8_t>> ParseHexList(std::string_view s) {
  std::vector<std::uint8_t> data;
  s = TrimLeft(TrimRight(s));
  if (s.empty())
    return data;
  while (true) {
    std::size_t comma = s.find(',');
    // Without a further comma the count is npos and substr takes the rest. "1, fF" gives the bytes
    // 1 and 255, while "01," fails because an empty item follows its comma.
    std::string_view item = TrimLeft(TrimRight(s.substr(0, comma)));
    if (item.empty() || item.size() > 2)
      return std::nullopt;
    int value = 0;
    for (char c : item) {
      int digit = HexDigit(c);
      if (digit < 0)
        return std::nullopt;
      value = value * 16 + digit;
    }
    data.push_back(static_cast<std::uint8_t>(value));
    if (comma == std::string_view::npos)
      return data;
    s.remove_prefix(comma + 1);
  }
}

// 1 to 8 hex digits and nothing else.
std::optional<std::uint32_t> ParseHexNumber(std::string_view s) {
  // Eight digits fill 32 bits exactly, so this limit also keeps the multiplication below from
  // overflowing.
  if (s.empty() || s.size() > 8)
    return std::nullopt;
  std::uint32_t value = 0;
  for (char c : s) {
    int digit = HexDigit(c);
    if (digit < 0)
      return std::nullopt;
    value = value * 16 + static_cast<std::uint32_t>(digit);
  }
  return value;
}

class TParser {
public:
  explicit TParser(std::string_view text) : FText(text) {}

  // The document comes in with its encoding already set; header, line end, sections and final
  // blank line are filled in here. A failure at any line drops all that was read before it.
  std::optional<TRegDocument> Parse(TRegDocument document) {
    std::optional<std::string_view> header = NextLine();
    if (!header || (TrimRight(*header) != Header4 && TrimRight(*header) != Header5))
      return std::nullopt;
    document.Header = TrimRight(*header);
    // The first line decides for the whole text. After "REGEDIT4\r\n" FPos is 10 and FText[8] is
    // the CR; with no line feed at all FPos lies one past the size, and the bounds test leads to
    // "\n".
    document.LineEnd = FPos >= 2 && FPos <= FText.size() && FText[FPos - 2] == '\r' ? "\r\n" : "\n";
    // Points into the document's vector of sections, which may move when a section is added. That
    // is harmless because each bracket line sets the pointer anew.
    TRegSection* section = nullptr;
    bool lastLineBlank = false;
    while (std::optional<std::string_view> raw = NextLine()) {
      std::string_view line = TrimRight(TrimLeft(*raw));
      lastLineBlank = line.empty();
      if (line.empty() || line.front() == ';')
        continue;
      if (line.front() == '[') {
        bool deleted = line.size() > 1 && line[1] == '-';
        std::size_t nameStart = deleted ? 2 : 1;
        // Asks for at least one character of name plus the closing bracket, so "[]" and "[-]" are
        // refused and the subtraction below cannot wrap around.
        if (line.size() < nameStart + 2 || line.back() != ']')
          return std::nullopt;
        std::string_view name = line.substr(nameStart, line.size() - nameStart - 1);
        if (deleted) {
          section = &document.AddDeletion(name);
        } else {
          section = &document.FindOrAdd(name);
        }
        continue;
      }
      // Kept before ParseValue runs, because a continued hex list calls NextLine and moves
      // FLineStart on. FLineEnd then belongs to the last line taken, so the source spans them all,
      // with the blanks and line ends between.
      std::size_t start = FLineStart;
      std::optional<TRegValue> value = ParseValue(line);
      // A value line ahead of the first section has no key to belong to and fails the text.
      if (!section || !value)
        return std::nullopt;
      value->Source = FText.substr(start, FLineEnd - start);
      section->Set(std::move(*value));
    }
    document.FinalBlankLine = lastLineBlank;
    return document;
  }

private:
  // The next line without its LF or CRLF; nothing at the end of the text.
  std::optional<std::string_view> NextLine() {
    // FPos may be one past the size after a last line without a line feed, so the test is not for
    // equality. A closing line feed adds no empty line of its own: "a\n" is one line, "a\n\n" two.
    if (FPos >= FText.size())
      return std::nullopt;
    std::size_t end = FText.find('\n', FPos);
    if (end == std::string_view::npos)
      end = FText.size();
    std::string_view line = FText.substr(FPos, end - FPos);
    FLineStart = FPos;
    FPos = end + 1;
    if (!line.empty() && line.back() == '\r')
      line.remove_suffix(1);
    FLineEnd = FLineStart + line.size();
    return line;
  }

  // Takes a trimmed line that is not empty, as Parse passes it. For a hex list it also reads the
  // following lines through NextLine, so Parse goes on after them.
  std::optional<TRegValue> ParseValue(std::string_view line) {
    TRegValue value;
    if (line.front() == '@') {
      line.remove_prefix(1);
    } else {
      std::optional<std::string> name = TakeQuoted(line);
      if (!name)
        return std::nullopt;
      value.Name = std::move(*name);
    }
    line = TrimLeft(line);
    if (line.empty() || line.front() != '=')
      return std::nullopt;
    line = TrimLeft(line.substr(1));

    if (line == "-") {
      value.Form = TRegValue::TForm::Deleted;
      value.Type = 0;
      return value;
    }
    if (!line.empty() && line.front() == '"') {
      std::optional<std::string> text = TakeQuoted(line);
      // TakeQuoted leaves what follows the closing quote, and there must be nothing, not even a
      // comment.
      if (!text || !line.empty())
        return std::nullopt;
      value.Form = TRegValue::TForm::String;
      value.Type = RegTypeString;
      value.Text = std::move(*text);
      return value;
    }
    if (StartsWithNoCase(line, "dword:")) {
      std::optional<std::uint32_t> number = ParseHexNumber(line.substr(6));
      if (!number)
        return std::nullopt;
      return TRegValue::Dword(std::move(value.Name), *number);
    }
    if (StartsWithNoCase(line, "hex:")) {
      value.Type = RegTypeBinary;
      line.remove_prefix(4);
    } else if (StartsWithNoCase(line, "hex(")) {
      std::size_t close = line.find("):");
      if (close == std::string_view::npos)
        return std::nullopt;
      // In "hex(2):" the bracket closes at 5, so one character from 4 on is the type; "hex():"
      // yields an empty text, which ParseHexNumber refuses.
      std::optional<std::uint32_t> type = ParseHexNumber(line.substr(4, close - 4));
      if (!type)
        return std::nullopt;
      value.Type = *type;
      line.remove_prefix(close + 2);
    } else {
      return std::nullopt;
    }
    std::string list(line);
    // The joined line may end in a backslash itself, so the loop goes on until one does not. A
    // backslash on the last line of the text fails, as there is nothing to join.
    while (!list.empty() && list.back() == '\\') {
      list.pop_back();
      std::optional<std::string_view> next = NextLine();
      if (!next)
        return std::nullopt;
      list += TrimRight(TrimLeft(*next));
    }
    std::optional<std::vector<std::uint8_t>> data = ParseHexList(list);
    if (!data)
      return std::nullopt;
    value.Form = TRegValue::TForm::Hex;
    value.Data = std::move(*data);
    return value;
  }

  // A view of the caller's text, which must outlive the parser. The document holds strings of its
  // own and does not depend on it afterwards.
  std::string_view FText;
  std::size_t FPos = 0;
  std::size_t FLineStart = 0; // of the line NextLine gave last
  std::size_t FLineEnd = 0;   // where its line end begins
};

// The reverse of TakeQuoted: the same two characters get a backslash. A line break would go out as
// it is and split the line.
void AppendQuoted(std::string& out, std::string_view text) {
  out += '"';
  for (char c : text) {
    if (c == '\\' || c == '"')
      out += '\\';
    out += c;
  }
  out += '"';
}

// Lower-case hex digits, at least the given number of them.
void AppendHex(std::string& out, std::uint32_t value, int minDigits) {
  // Digits are gathered lowest first and written backwards: 0x1A with a minimum of 8 is held as
  // "a1000000" and comes out as "0000001a". The minimum must not exceed the 8 places.
  char digits[8];
  int count = 0;
  do {
    digits[count++] = "0123456789abcdef"[value & 0xF];
    value >>= 4;
  } while (value != 0);
  for (; count < minDigits; ++count)
    digits[count] = '0';
  while (count > 0)
    out += digits[--count];
}

void AppendValue(std::string& out, const TRegValue& value, std::string_view lineEnd) {
  // The source wins over the other fields, so a changed value has to come without one. Dword and
  // String leave it empty, and Set replaces the whole value.
  if (!value.Source.empty()) {
    out += value.Source;
    out += lineEnd;
    return;
  }
  std::size_t lineStart = out.size();
  if (value.Name.empty())
    out += '@';
  else
    AppendQuoted(out, value.Name);
  out += '=';
  switch (value.Form) {
  case TRegValue::TForm::String: AppendQuoted(out, value.Text); break;
  case TRegValue::TForm::Deleted: out += '-'; break;
  case TRegValue::TForm::Dword:
    out += "dword:";
    AppendHex(out, value.Number(), 8);
    break;
  case TRegValue::TForm::Hex:
    if (value.Type == RegTypeBinary)
      out += "hex:";
    else {
      out += "hex(";
      AppendHex(out, value.Type, 1);
      out += "):";
    }
    // Wrapped like the registry editor's exports: lines of at most about 80 characters.
    for (std::size_t i = 0; i < value.Data.size(); ++i) {
      AppendHex(out, value.Data[i], 2);
      if (i + 1 == value.Data.size())
        break;
      out += ',';
      // An item with its comma takes 3 characters, so a line that passed at 76 grows to 79 and the
      // backslash makes 80. A long value name can push the first line further.
      if (out.size() - lineStart > 76) {
        out += '\\';
        out += lineEnd;
        out += "  ";
        // Counts the two blanks just written as part of the new line.
        lineStart = out.size() - 2;
      }
    }
    break;
  }
  out += lineEnd;
}

} // namespace

bool SameKeyName(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return LowerAscii(x) == LowerAscii(y);
         });
}

TRegValue TRegValue::Dword(std::string name, std::uint32_t value) {
  TRegValue result;
  result.Name = std::move(name);
  result.Form = TForm::Dword;
  result.Type = RegTypeDword;
  // Lowest byte first: 0x12345678 is stored as 78 56 34 12, which Number reads from the back.
  for (int shift = 0; shift < 32; shift += 8)
    result.Data.push_back(static_cast<std::uint8_t>(value >> shift));
  return result;
}

TRegValue TRegValue::String(std::string name, std::string text) {
  TRegValue result;
  result.Name = std::move(name);
  result.Form = TForm::String;
  result.Type = RegTypeString;
  result.Text = std::move(text);
  return result;
}

std::uint32_t TRegValue::Number() const {
  std::uint32_t number = 0;
  for (std::size_t i = Data.size(); i-- > 0;)
    number = number << 8 | Data[i];
  return number;
}

std::size_t TRegValue::DataSize() const {
  // "abc" has 3 units and a terminating zero, so 8 bytes; an empty string still has 2.
  return Form == TForm::String ? (Utf16Length(Text) + 1) * 2 : Data.size();
}

// The pointer goes into the vector of values, so a later Set may leave it dangling.
const TRegValue* TRegSection::Find(std::string_view name) const {
  auto it = FIndex.find(Lower(name));
  return it == FIndex.end() ? nullptr : &FValues[it->second];
}

void TRegSection::Set(TRegValue value) {
  // The current size is the position a new value will get. When the name is known, the stored
  // position stays and the value there is overwritten, which keeps the order of the file.
  auto [it, added] = FIndex.try_emplace(Lower(value.Name), FValues.size());
  if (added)
    FValues.push_back(std::move(value));
  else
    FValues[it->second] = std::move(value);
}

TRegSection* TRegDocument::Find(std::string_view key) {
  auto it = FIndex.find(Lower(key));
  return it == FIndex.end() ? nullptr : &FSections[it->second];
}

const TRegSection* TRegDocument::Find(std::string_view key) const {
  return const_cast<TRegDocument*>(this)->Find(key);
}

// Finds just sections still in the index, so after a deletion of the key it starts a new one at
// the end. The reference holds until the next section is added.
TRegSection& TRegDocument::FindOrAdd(std::string_view key) {
  auto [it, added] = FIndex.try_emplace(Lower(key), FSections.size());
  if (added)
    FSections.emplace_back(std::string(key));
  return FSections[it->second];
}

TRegSection& TRegDocument::AddDeletion(std::string_view key) {
  // The key and every key below it end here; a later section of one of them starts afresh.
  std::string lower = Lower(key);
  FIndex.erase(lower);
  // Erases the range from "key\" up to "key]", the bracket being the character after the
  // backslash. With "a\b" deleted, "a\b\x" goes and "a\bc" stays. This needs an ordered map.
  FIndex.erase(FIndex.lower_bound(lower + '\\'), FIndex.lower_bound(lower + char('\\' + 1)));
  // The deletion goes into the list but not into the index, so Find does not return it. Earlier
  // sections of the key stay in the list and are still written.
  FSections.emplace_back(std::string(key), true);
  return FSections.back();
}

bool TRegDocument::HasKey(std::string_view key) const {
  std::string lower = Lower(key);
  if (FIndex.contains(lower))
    return true;
  // The first name not below "key\" starts with it if any name does, so one look is enough. The
  // backslash keeps "software" from counting as a key below "soft".
  auto below = FIndex.lower_bound(lower + '\\');
  return below != FIndex.end() && below->first.starts_with(lower + '\\');
}

std::optional<TRegDocument> ParseRegFile(std::string_view bytes) {
  TRegDocument document;
  if (bytes.starts_with("\xFF\xFE")) {
    std::optional<std::string> text = Utf16LeToUtf8(bytes.substr(2));
    if (!text)
      return std::nullopt;
    document.Encoding = TRegDocument::TEncoding::Utf16Le;
    // The converted text lives until this function returns, long enough for the parser's view of
    // it.
    return TParser(*text).Parse(std::move(document));
  }
  if (bytes.starts_with("\xEF\xBB\xBF")) {
    // The mark has to go before parsing, as the header is compared from the first character on.
    bytes.remove_prefix(3);
    document.Encoding = TRegDocument::TEncoding::Utf8WithMark;
  }
  return TParser(bytes).Parse(std::move(document));
}

std::string FormatRegFile(const TRegDocument& document) {
  const std::string& lineEnd = document.LineEnd;
  std::string out(document.Header);
  out += lineEnd;
  for (const TRegSection& section : document.Sections()) {
    out += lineEnd;
    out += section.Deleted ? "[-" : "[";
    out += section.Name;
    out += ']';
    out += lineEnd;
    for (const TRegValue& value : section.Values())
      AppendValue(out, value, lineEnd);
  }
  // The last line already has its line end, so one more makes the empty line that Parse noticed.
  if (document.FinalBlankLine)
    out += lineEnd;
  switch (document.Encoding) {
  case TRegDocument::TEncoding::Utf8: return out;
  case TRegDocument::TEncoding::Utf8WithMark: return "\xEF\xBB\xBF" + out;
  // The text is converted as a whole at the end, so source lines kept as UTF-8 turn back into
  // UTF-16 with the rest.
  case TRegDocument::TEncoding::Utf16Le: return "\xFF\xFE" + Utf8ToUtf16Le(out);
  }
  return out;
}

} // namespace korvanta
