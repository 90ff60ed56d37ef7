#pragma once
// The per-user store, shaped after the class library's registry wrapper: one key below
// HKEY_CURRENT_USER open at a time, 32-bit integers read and written by value name. On Windows it
// is the registry itself (RegistryWindows.cpp); elsewhere it is one file per user in the
// registry editor's export format, $XDG_CONFIG_HOME/Huvelstam/Korvanta.reg (RegistryFile.cpp).
// Key paths are relative to the root ("Software\\Maker\\Program"); names and paths are UTF-8.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace korvanta {

// The only root the program uses; the number is the Windows handle value of HKEY_CURRENT_USER.
enum class TRootKey : std::uint32_t { CurrentUser = 0x80000001 };
// KEY_ALL_ACCESS: full read and write access.
inline constexpr std::uint32_t KeyAllAccess = 0xF003F;

// Whether WriteString takes the text: it holds no line break or other control character.
inline bool IsStorableText(std::string_view text) {
  for (const char c : text)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
      return false;
  return true;
}

class TRegistry {
public:
  explicit TRegistry(std::uint32_t access = KeyAllAccess);
  ~TRegistry(); // closes the key when it is still open
  TRegistry(const TRegistry&) = delete;
  TRegistry& operator=(const TRegistry&) = delete;

  TRootKey RootKey() const { return FRootKey; }
  void SetRootKey(TRootKey root) { FRootKey = root; }
  std::uint32_t Access() const { return FAccess; }

  // Opens the key, closing one that is open. Creating off: true when the key exists and can be
  // opened, false otherwise; creates nothing. Creating on: creates the key and every missing key
  // above it first; false when that is impossible. Never raises.
  bool OpenKey(std::string_view key, bool canCreate);

  // The value's 32-bit integer. Raises ERegistryException "Failed to get data for '<name>'" when
  // the value is missing or its data is longer than four bytes, and "Invalid data type for
  // '<name>'" when it fits but is not a REG_DWORD.
  std::int32_t ReadInteger(std::string_view name);

  // Stores the integer as a REG_DWORD, replacing a value of that name of any type; it is on disk
  // when this returns. Raises ERegistryException "Failed to set data for '<name>'" on failure.
  void WriteInteger(std::string_view name, std::int32_t value);

  // The same for a REG_SZ text (UTF-8 here): ReadString raises "Invalid data type" for a value of
  // another type. A text with a line break or another control character is not written (the
  // file's format holds a text on one line): "Failed to set data".
  std::string ReadString(std::string_view name);
  void WriteString(std::string_view name, std::string_view text);

  void CloseKey();

private:
  struct TImpl; // the open key, per platform
  std::unique_ptr<TImpl> FImpl;
  TRootKey FRootKey = TRootKey::CurrentUser;
  std::uint32_t FAccess;
};

} // namespace korvanta
