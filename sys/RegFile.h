#pragma once
// The text format of the registry editor's exports (.reg files), which holds the per-user
// settings outside Windows so that a user can carry them to and from the registry with the
// registry editor. Plain C++; the file handling around it lives in RegistryFile.cpp.
//
// Read: the header "REGEDIT4" or "Windows Registry Editor Version 5.00"; UTF-8 with or without
// a byte-order mark, or UTF-16LE with its mark; LF or CRLF; "[key]" sections; "Name"= or @=
// values as "text" (REG_SZ, escapes \\ and \"), dword:1-8 hex digits, hex: or hex(N): byte
// lists continued over lines that end in a backslash; ";" comment lines. Hex digits in either
// case. Anything else makes the whole text unreadable.
// Written: UTF-8, LF, "REGEDIT4", a blank line before each section, one line a value (hex
// lists wrapped as the registry editor wraps them); every value keeps the form it was read in.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace korvanta {

// Registry value types that the format writes in a form of their own.
inline constexpr std::uint32_t RegTypeString = 1; // REG_SZ
inline constexpr std::uint32_t RegTypeBinary = 3; // REG_BINARY, written as hex:
inline constexpr std::uint32_t RegTypeDword = 4;  // REG_DWORD, little-endian

struct TRegValue {
  enum class TForm { String, Dword, Hex };
  std::string Name; // unescaped; empty for the key's default value, written as @
  TForm Form = TForm::Dword;
  std::uint32_t Type = RegTypeDword; // String: 1, Dword: 4, Hex: as written (hex: is 3)
  std::string Text;                  // String form: the UTF-8 text
  std::vector<std::uint8_t> Data;    // Dword form: four bytes, little-endian; Hex form: raw

  static TRegValue Dword(std::string name, std::uint32_t value);
  // The size of the data as the registry reports it: a REG_SZ counts its UTF-16 code units and
  // the terminating zero, two bytes each.
  std::size_t DataSize() const;
  bool operator==(const TRegValue&) const = default;
};

struct TRegSection {
  std::string Name; // the full key name, e.g. HKEY_CURRENT_USER\Software\...
  std::vector<TRegValue> Values;

  // Value names, like key names, compare without regard to ASCII letter case.
  TRegValue* Find(std::string_view name);
  const TRegValue* Find(std::string_view name) const;
  void Set(TRegValue value); // replaces a value of that name in its place, else appends
  bool operator==(const TRegSection&) const = default;
};

struct TRegDocument {
  std::vector<TRegSection> Sections;

  TRegSection* Find(std::string_view key);
  const TRegSection* Find(std::string_view key) const;
  TRegSection& FindOrAdd(std::string_view key);
  // A key exists when it has a section of its own or one of the keys below it does.
  bool HasKey(std::string_view key) const;
  bool operator==(const TRegDocument&) const = default;
};

// The document in the file's bytes, or nothing when they are not in this format. Sections and
// values that occur twice are merged as the registry editor merges them on import: the later
// value of a name wins, in the place of the first.
std::optional<TRegDocument> ParseRegFile(std::string_view bytes);

std::string FormatRegFile(const TRegDocument& document);

bool SameKeyName(std::string_view a, std::string_view b);

} // namespace korvanta
