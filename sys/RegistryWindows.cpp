// The per-user store on Windows: the registry itself, through the Win32 API.
#include "Registry.h"

#include "Exception.h"
#include "WideText.h"

#include <cwchar>
#include <string>
#include <windows.h>

namespace korvanta {

namespace {

HKEY RootHandle(TRootKey root) {
  return reinterpret_cast<HKEY>(static_cast<ULONG_PTR>(static_cast<std::uint32_t>(root)));
}

} // namespace

// Owns one open registry handle: the destructor closes it, so resetting FImpl is all that closing
// takes, and a null FImpl means that no key is open.
struct TRegistry::TImpl {
  HKEY Key = nullptr;
  ~TImpl() { ::RegCloseKey(Key); }
};

TRegistry::TRegistry(std::uint32_t access) : FAccess(access) {}

TRegistry::~TRegistry() { CloseKey(); }

// The old key is closed before anything else, so after a failed open the object holds no key at
// all, not the previous one.
bool TRegistry::OpenKey(std::string_view key, bool canCreate) {
  CloseKey();
  // Win32 takes the path relative to the root key, without a leading backslash: "\Software\X" is
  // opened as "Software\X".
  while (!key.empty() && key.front() == '\\')
    key.remove_prefix(1);
  std::wstring path = Wide(key);
  HKEY handle = nullptr;
  // RegCreateKeyExW opens the key when it exists and makes it when it does not; RegOpenKeyExW
  // fails on a missing key.
  LONG result = canCreate
                    ? ::RegCreateKeyExW(RootHandle(FRootKey), path.c_str(), 0, nullptr,
                                        REG_OPTION_NON_VOLATILE, FAccess, nullptr, &handle, nullptr)
                    : ::RegOpenKeyExW(RootHandle(FRootKey), path.c_str(), 0, FAccess, &handle);
  if (result != ERROR_SUCCESS)
    return false;
  // Made only after a successful open, so that a non-null FImpl is the sign of an open key which
  // each read and write tests first.
  FImpl = std::make_unique<TImpl>();
  FImpl->Key = handle;
  return true;
}

std::int32_t TRegistry::ReadInteger(std::string_view name) {
  DWORD type = REG_NONE;
  DWORD number = 0;
  DWORD size = sizeof number;
  std::wstring wideName = Wide(name);
  // The buffer takes 4 bytes. A longer value, such as most texts, already fails here for want of
  // room; only one that fits gets as far as the type check below.
  if (!FImpl || ::RegQueryValueExW(FImpl->Key, wideName.c_str(), nullptr, &type,
                                   reinterpret_cast<BYTE*>(&number), &size) != ERROR_SUCCESS)
    throw ERegistryException("Failed to get data for '" + std::string(name) + "'");
  if (type != REG_DWORD)
    throw ERegistryException("Invalid data type for '" + std::string(name) + "'");
  // The bits are kept as they are, the reverse of WriteInteger: 0xFFFFFFFF reads as -1.
  return static_cast<std::int32_t>(number);
}

void TRegistry::WriteInteger(std::string_view name, std::int32_t value) {
  DWORD number = static_cast<DWORD>(value);
  std::wstring wideName = Wide(name);
  if (!FImpl ||
      ::RegSetValueExW(FImpl->Key, wideName.c_str(), 0, REG_DWORD,
                       reinterpret_cast<const BYTE*>(&number), sizeof number) != ERROR_SUCCESS)
    throw ERegistryException("Failed to set data for '" + std::string(name) + "'");
}

// Asks twice: first without a buffer, for the type and the size in bytes, then for the data
// itself.
std::string TRegistry::ReadString(std::string_view name) {
  const std::wstring wideName = Wide(name);
  DWORD type = REG_NONE;
  DWORD size = 0;
  auto fail = [&] {
    throw ERegistryException("Failed to get data for '" + std::string(name) + "'");
  };
  if (!FImpl || ::RegQueryValueExW(FImpl->Key, wideName.c_str(), nullptr, &type, nullptr, &size) !=
                    ERROR_SUCCESS)
    fail();
  if (type != REG_SZ)
    throw ERegistryException("Invalid data type for '" + std::string(name) + "'");
  // The data need not end in a zero: room for one more, and the text up to the first zero.
  std::wstring text(size / sizeof(wchar_t) + 1, L'\0');
  size = static_cast<DWORD>(text.size() * sizeof(wchar_t));
  // The value may change between the two queries: one that has outgrown the buffer fails with an
  // error, and one of another type is caught by the second look at type.
  if (::RegQueryValueExW(FImpl->Key, wideName.c_str(), nullptr, &type,
                         reinterpret_cast<BYTE*>(text.data()), &size) != ERROR_SUCCESS ||
      type != REG_SZ)
    fail();
  text.resize(std::wcslen(text.c_str()));
  return Utf8(text);
}

void TRegistry::WriteString(std::string_view name, std::string_view text) {
  const std::wstring wideName = Wide(name);
  const std::wstring wideText = Wide(text);
  // The size is in bytes and counts the closing zero: "abc" is stored as (3 + 1) * 2 = 8 bytes.
  if (!FImpl || !IsStorableText(text) ||
      ::RegSetValueExW(
          FImpl->Key, wideName.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(wideText.c_str()),
          static_cast<DWORD>((wideText.size() + 1) * sizeof(wchar_t))) != ERROR_SUCCESS)
    throw ERegistryException("Failed to set data for '" + std::string(name) + "'");
}

void TRegistry::CloseKey() { FImpl.reset(); }

} // namespace korvanta
