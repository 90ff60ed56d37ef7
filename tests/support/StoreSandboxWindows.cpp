// The sandbox on Windows: the real registry of the test's Wine prefix (or of the user running
// the tests), reached through the Win32 API directly.
#include "StoreSandbox.h"

#include <sstream>
#include <windows.h>

namespace korvanta::test {

namespace {

// Widens each char by itself, which is right for ASCII only.
std::wstring Wide(std::string_view ascii) { return std::wstring(ascii.begin(), ascii.end()); }

// Removes the key with all its subkeys. The result is ignored, as there may be nothing to delete.
void DeleteMakerKey() { ::RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\Huvelstam"); }

} // namespace

// All sandboxes share this one key, so creating a second while the first is alive wipes what the
// first has stored.
TStoreSandbox::TStoreSandbox() { DeleteMakerKey(); }

TStoreSandbox::~TStoreSandbox() { DeleteMakerKey(); }

void TStoreSandbox::Put(std::string_view key, std::string_view name, const TStored& value) {
  HKEY handle = nullptr;
  // Opens the key if it is there and otherwise creates it, missing parents included.
  if (::RegCreateKeyExW(HKEY_CURRENT_USER, Wide(key).c_str(), 0, nullptr, 0, KEY_ALL_ACCESS,
                        nullptr, &handle, nullptr) != ERROR_SUCCESS)
    return;
  ::RegSetValueExW(handle, Wide(name).c_str(), 0, value.Type, value.Data.data(),
                   static_cast<DWORD>(value.Data.size()));
  ::RegCloseKey(handle);
}

std::optional<TStored> TStoreSandbox::Get(std::string_view key, std::string_view name) const {
  TStored stored;
  // Room for 1024 bytes; a larger value makes RegGetValueW fail and so reads as absent.
  stored.Data.resize(1024);
  DWORD type = 0;
  DWORD size = static_cast<DWORD>(stored.Data.size());
  // Accepts every type, and RRF_NOEXPAND returns REG_EXPAND_SZ text with its variables as stored.
  if (::RegGetValueW(HKEY_CURRENT_USER, Wide(key).c_str(), Wide(name).c_str(),
                     RRF_RT_ANY | RRF_NOEXPAND, &type, stored.Data.data(), &size) != ERROR_SUCCESS)
    return std::nullopt;
  stored.Type = type;
  // size now holds the number of bytes delivered, so the unused rest is cut off.
  stored.Data.resize(size);
  return stored;
}

bool TStoreSandbox::KeyExists(std::string_view key) const {
  HKEY handle = nullptr;
  if (::RegOpenKeyExW(HKEY_CURRENT_USER, Wide(key).c_str(), 0, KEY_READ, &handle) != ERROR_SUCCESS)
    return false;
  ::RegCloseKey(handle);
  return true;
}

std::string TStoreSandbox::Snapshot() const {
  HKEY handle = nullptr;
  if (::RegOpenKeyExW(HKEY_CURRENT_USER, Wide(ProgramKey).c_str(), 0, KEY_READ, &handle) !=
      ERROR_SUCCESS)
    return "<no key>";
  std::ostringstream out;
  // Lists the values directly under ProgramKey, not those of subkeys, until RegEnumValueW reports
  // anything but success.
  for (DWORD index = 0;; ++index) {
    wchar_t name[256];
    // The call overwrites both sizes with the actual lengths, so they must be set to the full
    // capacity again for each value.
    DWORD nameSize = 256;
    DWORD type = 0;
    BYTE data[1024];
    DWORD dataSize = sizeof data;
    if (::RegEnumValueW(handle, index, name, &nameSize, nullptr, &type, data, &dataSize) !=
        ERROR_SUCCESS)
      break;
    for (DWORD i = 0; i < nameSize; ++i)
      out << static_cast<char>(name[i]);
    out << TStored{type, std::vector<std::uint8_t>(data, data + dataSize)} << '\n';
  }
  ::RegCloseKey(handle);
  return out.str();
}

} // namespace korvanta::test
