// The sandbox outside Windows: a temporary XDG_CONFIG_HOME and the store's file in it, whose
// lines are written and read here as plain text, without the store's own reader and writer, so
// that a fault that both of them share cannot hide.
#include "StoreSandbox.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace korvanta::test {

namespace {

// The key keeps the case it was given, which is how Put writes a new section; comparisons lower
// the result first. A key Software\Huvelstam gives [HKEY_CURRENT_USER\Software\Huvelstam].
std::string SectionLine(std::string_view key) {
  return "[HKEY_CURRENT_USER\\" + std::string(key) + "]";
}

// Folds ASCII letters only and leaves other bytes alone, so the result has the length of the
// input. Get relies on that when it cuts a lowered prefix's length off the original line.
std::string Lower(std::string_view text) {
  std::string lower(text);
  for (char& c : lower)
    if (c >= 'A' && c <= 'Z')
      c = static_cast<char>(c - 'A' + 'a');
  return lower;
}

// A missing file gives no lines at all, which Put takes as the sign to start a new one. Binary
// mode keeps a '\r' at a line's end, and a final '\n' adds no empty last line.
std::vector<std::string> Lines(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);)
    lines.push_back(line);
  return lines;
}

// A REG_SZ's UTF-16LE data (up to its terminating zero) as the UTF-8 text of the file, and back.
std::string Utf8OfUtf16(const std::vector<std::uint8_t>& data) {
  std::string text;
  // Stops before the last unit, taken to be the terminating zero: for "A", stored as 41 00 00 00,
  // i = 0 passes (3 < 4) and i = 2 does not (5 < 4). Data without a terminator would lose its last
  // character, and empty data gives an empty text.
  for (std::size_t i = 0; i + 3 < data.size(); i += 2) {
    const auto at = [&](std::size_t k) {
      return static_cast<char32_t>(data[k] | data[k + 1] << 8);
    };
    char32_t point = at(i);
    // A high surrogate is joined with the unit after it only if that unit lies before the
    // terminator. D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
    if (point >= 0xD800 && point < 0xDC00 && i + 5 < data.size()) {
      point = 0x10000 + ((point - 0xD800) << 10) + (at(i + 2) - 0xDC00);
      // Skips the second half of the pair; the loop's own step skips the first.
      i += 2;
    }
    if (point < 0x80) {
      text += static_cast<char>(point);
    } else if (point < 0x800) {
      text += static_cast<char>(0xC0 | point >> 6);
      text += static_cast<char>(0x80 | (point & 0x3F));
    } else if (point < 0x10000) {
      // U+20AC, for example, becomes E2 82 AC: the top 4 bits go into the first byte, then 6 bits
      // into each of the other two.
      text += static_cast<char>(0xE0 | point >> 12);
      text += static_cast<char>(0x80 | (point >> 6 & 0x3F));
      text += static_cast<char>(0x80 | (point & 0x3F));
    } else {
      text += static_cast<char>(0xF0 | point >> 18);
      text += static_cast<char>(0x80 | (point >> 12 & 0x3F));
      text += static_cast<char>(0x80 | (point >> 6 & 0x3F));
      text += static_cast<char>(0x80 | (point & 0x3F));
    }
  }
  return text;
}

TStored Utf16OfUtf8(std::string_view text) {
  // Type 1 is the string type that ValueLine writes between quotes.
  TStored stored{1, {}};
  const auto unit = [&](char32_t u) {
    stored.Data.push_back(static_cast<std::uint8_t>(u & 0xFF));
    stored.Data.push_back(static_cast<std::uint8_t>(u >> 8));
  };
  // The step is in the body, because a character takes one to four bytes.
  for (std::size_t i = 0; i < text.size();) {
    const auto byte = static_cast<unsigned char>(text[i]);
    const std::size_t length = byte < 0x80 ? 1 : byte < 0xE0 ? 2 : byte < 0xF0 ? 3 : 4;
    // The shift leaves the payload bits of the first byte: 0x1F for two bytes, 0x0F for three,
    // 0x07 for four. For E2 82 AC that gives 2, and the two continuation bytes make it 0x20AC.
    char32_t point = length == 1 ? char32_t{byte} : char32_t{byte} & (0x3Fu >> (length - 1));
    // The second condition keeps a sequence cut off at the end of the text from being read past
    // it.
    for (std::size_t k = 1; k < length && i + k < text.size(); ++k)
      point = point << 6 | (static_cast<unsigned char>(text[i + k]) & 0x3F);
    i += length;
    // Beyond 16 bits a surrogate pair is needed: 0x1F600 less 0x10000 is 0xF600, whose upper bits
    // 0x3D give D83D and whose lower ten bits 0x200 give DE00.
    if (point >= 0x10000) {
      unit(0xD800 + ((point - 0x10000) >> 10));
      unit(0xDC00 + ((point - 0x10000) & 0x3FF));
    } else {
      unit(point);
    }
  }
  // The terminating zero is part of the stored data, so an empty string has two bytes; Utf8OfUtf16
  // leaves it out again.
  unit(0);
  return stored;
}

// The value line as the registry editor writes it: dword:, a quoted string (in UTF-8, with
// backslashes before quotes and backslashes), hex: for REG_BINARY, hex(type): for the rest.
std::string ValueLine(std::string_view name, const TStored& value) {
  std::string line = "\"" + std::string(name) + "\"=";
  // Both longest texts, dword: with eight digits and hex(ffffffff):, take 14 characters and the
  // terminating zero.
  char hex[16];
  // The data is little-endian and the text starts with the highest byte: 0f 00 00 00 becomes
  // dword:0000000f. A type 4 value of another size falls through to hex(4):.
  if (value.Type == 4 && value.Data.size() == 4) {
    std::snprintf(hex, sizeof hex, "dword:%02x%02x%02x%02x", value.Data[3], value.Data[2],
                  value.Data[1], value.Data[0]);
    return line + hex;
  }
  if (value.Type == 1) {
    line += '"';
    for (const char c : Utf8OfUtf16(value.Data)) {
      if (c == '"' || c == '\\')
        line += '\\';
      line += c;
    }
    return line + '"';
  }
  if (value.Type == 3) {
    line += "hex:";
  } else {
    std::snprintf(hex, sizeof hex, "hex(%x):", static_cast<unsigned>(value.Type));
    line += hex;
  }
  // All bytes go on one line, without the continuation lines that Get can read. Empty data leaves
  // just the prefix.
  for (std::size_t i = 0; i < value.Data.size(); ++i) {
    std::snprintf(hex, sizeof hex, i == 0 ? "%02x" : ",%02x", value.Data[i]);
    line += hex;
  }
  return line;
}

// Takes what follows the equals sign, with continued lines already joined. A lone "-" marks a
// deleted value and gives the same answer as an absent one; a form it does not know throws, so
// that a test fails rather than goes on with a wrong value.
std::optional<TStored> ParseValue(std::string_view data) {
  if (data == "-")
    return std::nullopt;
  if (data.starts_with("\"") && data.ends_with("\"") && data.size() >= 2) {
    std::string text;
    // Runs between the outer quotes; a backslash is dropped and the character after it taken as it
    // is, which undoes the escaping in ValueLine.
    for (std::size_t i = 1; i + 1 < data.size(); ++i)
      text += data[i] == '\\' ? data[++i] : data[i];
    return Utf16OfUtf8(text);
  }
  if (data.starts_with("dword:"))
    return TStored::Dword(
        static_cast<std::uint32_t>(std::stoul(std::string(data.substr(6)), nullptr, 16)));
  TStored stored{3, {}};
  if (data.starts_with("hex(")) {
    // The conversion stops at the closing bracket: "2):25,00" gives 2. The next line then drops
    // everything through "):".
    stored.Type = static_cast<std::uint32_t>(std::stoul(std::string(data.substr(4)), nullptr, 16));
    data.remove_prefix(data.find("):") + 2);
  } else if (data.starts_with("hex:")) {
    data.remove_prefix(4);
  } else {
    throw std::runtime_error("the sandbox cannot read " + std::string(data));
  }
  // With nothing after the colon the loop does not run, and the value has a type but no data.
  std::istringstream bytes{std::string(data)};
  for (std::string item; std::getline(bytes, item, ',');)
    stored.Data.push_back(static_cast<std::uint8_t>(std::stoul(item, nullptr, 16)));
  return stored;
}

} // namespace

TStoreSandbox::TStoreSandbox() {
  // The variable is noted before it is changed; if making the directory then throws, the
  // environment is still as it was.
  if (const char* old = std::getenv("XDG_CONFIG_HOME"))
    FSavedConfigHome = old;
  // An array and not a pointer to a literal, because mkdtemp writes the chosen name over the X's.
  char pattern[] = "/tmp/korvanta-store-XXXXXX";
  if (!::mkdtemp(pattern))
    throw std::runtime_error("cannot make a temporary directory");
  FConfigHome = pattern;
  ::setenv("XDG_CONFIG_HOME", FConfigHome.c_str(), 1);
}

TStoreSandbox::~TStoreSandbox() {
  // An empty optional means that the variable was not set, which differs from its being set to an
  // empty text.
  if (FSavedConfigHome)
    ::setenv("XDG_CONFIG_HOME", FSavedConfigHome->c_str(), 1);
  else
    ::unsetenv("XDG_CONFIG_HOME");
  // With an error code remove_all reports failure without throwing, which a destructor must not
  // do.
  std::error_code ignored;
  std::filesystem::remove_all(FConfigHome, ignored);
}

// The value's line replaces one of that name in the key's section, or follows the section's
// first line; a missing section is appended.
void TStoreSandbox::Put(std::string_view key, std::string_view name, const TStored& value) {
  std::vector<std::string> lines = Lines(FilePath());
  // A missing or empty file starts with the header of the registry editor's older format.
  if (lines.empty())
    lines = {"REGEDIT4"};
  const std::string section = Lower(SectionLine(key));
  const std::string prefix = Lower("\"" + std::string(name) + "\"=");
  std::optional<std::size_t> at;
  // The loop ends at the first section of that name, once a place for the line is known.
  for (std::size_t i = 0; i < lines.size() && !at; ++i) {
    if (Lower(lines[i]) != section)
      continue;
    std::size_t line = i + 1;
    // Stops at the value, at the next section or at the end of the file, so that a value of the
    // same name under another key is not taken for this one.
    while (line < lines.size() && !lines[line].starts_with("[") &&
           !Lower(lines[line]).starts_with(prefix))
      ++line;
    if (line < lines.size() && !lines[line].starts_with("[")) {
      // The new line goes in where the old one was, so the order of the values stays the same.
      lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(line));
      at = line;
    } else {
      at = i + 1;
    }
  }
  if (!at) {
    lines.insert(lines.end(), {"", SectionLine(key)});
    at = lines.size();
  }
  lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(*at), ValueLine(name, value));
  std::filesystem::create_directories(FConfigHome + "/Huvelstam");
  std::ofstream out(FilePath(), std::ios::binary);
  for (const std::string& line : lines)
    out << line << '\n';
}

// The value of that name in the key's last section, continued lines joined.
std::optional<TStored> TStoreSandbox::Get(std::string_view key, std::string_view name) const {
  const std::string section = Lower(SectionLine(key));
  const std::string prefix = Lower("\"" + std::string(name) + "\"=");
  // A later line of the same name overwrites this, so the last one counts; if that is a deletion,
  // the result is empty again.
  std::optional<TStored> found;
  bool inSection = false;
  const std::vector<std::string> lines = Lines(FilePath());
  for (std::size_t i = 0; i < lines.size(); ++i) {
    std::string line = lines[i];
    if (!line.empty() && line.back() == '\r')
      line.pop_back();
    if (line.starts_with("[")) {
      // A line that opens another section, or deletes a key with "[-", also ends the current one.
      inSection = Lower(line) == section;
      continue;
    }
    if (!inSection || !Lower(line).starts_with(prefix))
      continue;
    std::string data = line.substr(prefix.size());
    // Only a continued line ends in a backslash, since a string ends in its quote. "00,\" followed
    // by "  00,00" becomes "00,00,00".
    while (data.ends_with("\\") && i + 1 < lines.size()) {
      data.pop_back();
      std::string next = lines[++i];
      next.erase(0, next.find_first_not_of(' '));
      data += next;
    }
    found = ParseValue(data);
  }
  return found;
}

bool TStoreSandbox::KeyExists(std::string_view key) const {
  const std::string section = Lower(SectionLine(key));
  // Swaps the closing bracket for a backslash, so that a section of a subkey also proves the key,
  // while a key whose name merely begins the same does not match.
  const std::string below = section.substr(0, section.size() - 1) + "\\";
  for (const std::string& line : Lines(FilePath()))
    if (Lower(line) == section || Lower(line).starts_with(below))
      return true;
  return false;
}

// The raw bytes, for comparing the file before and after; a missing file gives a text of its own,
// so that it differs from an empty one.
std::string TStoreSandbox::Snapshot() const {
  std::ifstream in(FilePath(), std::ios::binary);
  if (!in)
    return "<no file>";
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

} // namespace korvanta::test
