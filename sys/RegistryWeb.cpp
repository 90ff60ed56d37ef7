// The per-user store in the page (WebAssembly): the browser's localStorage. A key is one item,
// named by its path ("Software\Huvelstam\Korvanta"), holding a JSON object of its values; a
// REG_DWORD is a whole number within the 32-bit signed range. An item that is no JSON object
// (damaged, or written by someone else) is a key without values: reading finds nothing, and the
// next write starts a fresh object. Storage that the browser refuses to the page (site data
// blocked, a private window's quirks) is a key that can be neither opened nor created; storage
// that is full refuses the write.
#include "Registry.h"

#include "Exception.h"

#include <emscripten/emscripten.h>

#include <cstdlib>
#include <string>

namespace korvanta {

namespace {

// clang-format off
// 1 when the item exists, or when it may be made (canCreate) and the browser lets the page use
// its storage; 0 otherwise. A key to be made is made by its first value: a save that ends before
// any write (a size that is no number) leaves nothing behind, as the desktop store does.
EM_JS(int, StoreOpenKey, (const char* key, int canCreate), {
  try {
    return localStorage.getItem(UTF8ToString(key)) !== null || canCreate ? 1 : 0;
  } catch (error) {
    return 0;
  }
});

// 0: the value is in *value (a whole number within the 32-bit signed range) or in *text (a copy,
// which the caller frees, its length in bytes in *value: the text may hold a zero), as asked for
// by wantText; 1: there is no such value; 2: it is of the other kind.
EM_JS(int, StoreReadValue, (const char* key, const char* name, int wantText, int* value,
                            char** text), {
  let values;
  try {
    values = JSON.parse(localStorage.getItem(UTF8ToString(key)));
  } catch (error) {
    return 1;
  }
  if (values === null || typeof values !== "object" || Array.isArray(values))
    return 1;
  const valueName = UTF8ToString(name);
  if (!Object.prototype.hasOwnProperty.call(values, valueName))
    return 1;
  const data = values[valueName];
  if (wantText) {
    if (typeof data !== "string")
      return 2;
    const size = lengthBytesUTF8(data) + 1;
    const copy = _malloc(size);
    stringToUTF8(data, copy, size);
    HEAPU32[text >> 2] = copy;
    HEAP32[value >> 2] = size - 1;
    return 0;
  }
  if (!Number.isInteger(data) || data < -2147483648 || data > 2147483647)
    return 2;
  HEAP32[value >> 2] = data;
  return 0;
});

// Stores the text when one is given, else the number; 1 when stored, 0 when the browser refused.
EM_JS(int, StoreWriteValue, (const char* key, const char* name, int value, const char* text), {
  try {
    const keyName = UTF8ToString(key);
    let values;
    try {
      values = JSON.parse(localStorage.getItem(keyName));
    } catch (error) {
      values = null;
    }
    if (values === null || typeof values !== "object" || Array.isArray(values))
      values = {};
    values[UTF8ToString(name)] = text ? UTF8ToString(text) : value;
    localStorage.setItem(keyName, JSON.stringify(values));
    return 1;
  } catch (error) {
    return 0;
  }
});

// clang-format on

} // namespace

struct TRegistry::TImpl {
  std::string Key;
};

TRegistry::TRegistry(std::uint32_t access) : FAccess(access) {}

TRegistry::~TRegistry() { CloseKey(); }

bool TRegistry::OpenKey(std::string_view key, bool canCreate) {
  CloseKey();
  while (!key.empty() && key.front() == '\\')
    key.remove_prefix(1);
  std::string path(key);
  if (!StoreOpenKey(path.c_str(), canCreate ? 1 : 0))
    return false;
  FImpl = std::make_unique<TImpl>();
  FImpl->Key = std::move(path);
  return true;
}

namespace {

[[noreturn]] void FailToGet(const std::string& name, int result) {
  throw ERegistryException((result == 2 ? "Invalid data type for '" : "Failed to get data for '") +
                           name + "'");
}

} // namespace

std::int32_t TRegistry::ReadInteger(std::string_view name) {
  const std::string valueName(name);
  int value = 0;
  const int result =
      FImpl ? StoreReadValue(FImpl->Key.c_str(), valueName.c_str(), 0, &value, nullptr) : 1;
  if (result != 0)
    FailToGet(valueName, result);
  return value;
}

void TRegistry::WriteInteger(std::string_view name, std::int32_t value) {
  const std::string valueName(name);
  if (!FImpl || !StoreWriteValue(FImpl->Key.c_str(), valueName.c_str(), value, nullptr))
    throw ERegistryException("Failed to set data for '" + valueName + "'");
}

std::string TRegistry::ReadString(std::string_view name) {
  const std::string valueName(name);
  char* text = nullptr;
  int size = 0;
  const int result =
      FImpl ? StoreReadValue(FImpl->Key.c_str(), valueName.c_str(), 1, &size, &text) : 1;
  if (result != 0)
    FailToGet(valueName, result);
  std::string copy(text, static_cast<std::size_t>(size));
  std::free(text);
  return copy;
}

void TRegistry::WriteString(std::string_view name, std::string_view text) {
  const std::string valueName(name);
  const std::string value(text);
  if (!FImpl || !IsStorableText(text) ||
      !StoreWriteValue(FImpl->Key.c_str(), valueName.c_str(), 0, value.c_str()))
    throw ERegistryException("Failed to set data for '" + valueName + "'");
}

void TRegistry::CloseKey() { FImpl.reset(); }

} // namespace korvanta
