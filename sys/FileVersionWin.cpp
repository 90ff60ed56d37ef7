// Windows: the version is the fixed file version of the file's version resource, read through
// the version API. File names are UTF-8 and go to the wide-character API.
#include "Exception.h"
#include "FileVersion.h"
#include "SysStuff.h"
#include "WideText.h"

#include <windows.h>

#include <vector>

namespace korvanta {

std::optional<TFileVersion> ReadFileVersion(const std::string& fileName) {
  const std::wstring name = Wide(fileName);
  DWORD unused = 0;
  const DWORD size = GetFileVersionInfoSizeW(name.c_str(), &unused);
  if (size == 0)
    return std::nullopt;
  // Freed on every path, also when an exception leaves.
  std::vector<BYTE> buffer(size);
  VS_FIXEDFILEINFO* fixed = nullptr;
  UINT fixedLength = 0;
  // Information that cannot be read, or has no fixed part, counts as no version at all.
  if (!GetFileVersionInfoW(name.c_str(), 0, size, buffer.data()) ||
      !VerQueryValueW(buffer.data(), L"\\", reinterpret_cast<void**>(&fixed), &fixedLength) ||
      !fixed || fixedLength < sizeof(VS_FIXEDFILEINFO))
    return std::nullopt;
  return TFileVersion{HIWORD(fixed->dwFileVersionMS), LOWORD(fixed->dwFileVersionMS),
                      HIWORD(fixed->dwFileVersionLS), LOWORD(fixed->dwFileVersionLS)};
}

std::string ExeName() {
  std::wstring path(MAX_PATH, L'\0');
  while (true) {
    const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (length == 0)
      throw Exception("Cannot find the running executable");
    if (length < path.size()) {
      path.resize(length);
      return Utf8(path);
    }
    path.resize(path.size() * 2);
  }
}

} // namespace korvanta
