#pragma once
// The text format of the registry editor's exports (.reg files), which holds the per-user
// settings outside Windows so that a user can carry them to and from the registry with the
// registry editor. Plain C++; the file handling around it lives in RegistryFile.cpp.
//
// Read: the header "REGEDIT4" or "Windows Registry Editor Version 5.00"; UTF-8 with or without
// a byte-order mark, or UTF-16LE with its mark; LF or CRLF; "[key]" sections and "[-key]"
// deletions of a key with the keys below it; "Name"= or @= values as "text" (REG_SZ, escapes
// \\ and \"), dword:1-8 hex digits, hex: or hex(N): byte lists continued over lines that end in
// a backslash, or - (the value's deletion); ";" comment lines. Hex digits in either case.
// Anything else makes the whole text unreadable.
// Written: the header, encoding and line ends the text was read with (a new document: UTF-8,
// LF, "REGEDIT4"), a blank line before each section, each value as the very text it was read
// from; a value set since is written in one line (hex lists wrapped as the registry editor
// wraps them). Comments are not kept.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace korvanta {

// Registry value types that the format writes in a form of their own.
inline constexpr std::uint32_t RegTypeString = 1; // REG_SZ
inline constexpr std::uint32_t RegTypeBinary = 3; // REG_BINARY, written as hex:
inline constexpr std::uint32_t RegTypeDword = 4;  // REG_DWORD, little-endian

struct TRegValue {
  // Deleted: the line "Name"=-, which removes the value when the registry editor imports it.
  enum class TForm { String, Dword, Hex, Deleted };
  std::string Name; // unescaped; empty for the key's default value, written as @
  TForm Form = TForm::Dword;
  std::uint32_t Type = RegTypeDword; // String: 1, Dword: 4, Hex: as written (hex: is 3)
  std::string Text;                  // String form: the UTF-8 text
  std::vector<std::uint8_t> Data;    // Dword form: four bytes, little-endian; Hex form: raw
  // The line (or lines, for a continued hex list) it was read from, without the final line
  // end; written back unchanged. Empty for a value made by the program.
  std::string Source;

  static TRegValue Dword(std::string name, std::uint32_t value);
  static TRegValue String(std::string name, std::string text);
  // The data read as a little-endian number, as the registry reads a REG_DWORD: data shorter
  // than four bytes is zero-extended. Meaningful for at most four bytes.
  std::uint32_t Number() const;
  // The size of the data as the registry reports it: a REG_SZ counts its UTF-16 code units and
  // the terminating zero, two bytes each.
  std::size_t DataSize() const;
  bool operator==(const TRegValue&) const = default;
};

class TRegSection {
public:
  std::string Name;     // the full key name, e.g. HKEY_CURRENT_USER\Software\...
  bool Deleted = false; // "[-Name]": the key and the keys below it are removed on import

  TRegSection() = default;
  explicit TRegSection(std::string name, bool deleted = false)
      : Name(std::move(name)), Deleted(deleted) {}

  // In the order of the file; changed only through Set, which keeps the index by name.
  const std::vector<TRegValue>& Values() const { return FValues; }
  // Value names, like key names, compare without regard to ASCII letter case.
  const TRegValue* Find(std::string_view name) const;
  void Set(TRegValue value); // replaces a value of that name in its place, else appends
  bool operator==(const TRegSection&) const = default;

private:
  std::vector<TRegValue> FValues;
  std::unordered_map<std::string, std::size_t> FIndex; // lower-case name -> position in FValues
};

class TRegDocument {
public:
  enum class TEncoding { Utf8, Utf8WithMark, Utf16Le };
  std::string Header = "REGEDIT4";
  TEncoding Encoding = TEncoding::Utf8;
  std::string LineEnd = "\n";
  bool FinalBlankLine =
      false; // the text ended in an empty line, as the registry editor's exports do

  // In the order of the file; a key's section appears again only after a deletion of it.
  const std::vector<TRegSection>& Sections() const { return FSections; }
  // The section that holds the key's values now, nothing when the key has none or was deleted
  // after its last section.
  TRegSection* Find(std::string_view key);
  const TRegSection* Find(std::string_view key) const;
  TRegSection& FindOrAdd(std::string_view key);
  TRegSection& AddDeletion(std::string_view key); // "[-key]", at the end
  // A key exists when it has a section of its own or one of the keys below it does.
  bool HasKey(std::string_view key) const;
  bool operator==(const TRegDocument&) const = default;

private:
  std::vector<TRegSection> FSections;
  std::map<std::string, std::size_t> FIndex; // lower-case key name -> its section now
};

// The document in the file's bytes, or nothing when they are not in this format. Sections and
// values that occur twice are merged as the registry editor merges them on import: the later
// value of a name wins, in the place of the first.
std::optional<TRegDocument> ParseRegFile(std::string_view bytes);

std::string FormatRegFile(const TRegDocument& document);

bool SameKeyName(std::string_view a, std::string_view b);

} // namespace korvanta
