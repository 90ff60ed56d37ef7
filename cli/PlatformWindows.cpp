/*
 * Fetches the command line from Windows itself, ignoring main's arguments, and converts it word by
 * word to UTF-8.
 */
#include "Platform.h"

#include "CalcErrors.h"
#include "Texts.h"

#include <windows.h>

#include <shellapi.h>

namespace korvanta {

namespace {

std::string Utf8OrFail(const wchar_t* wide, int position) {
  const int length = static_cast<int>(wcslen(wide));
  // WideCharToMultiByte fails on a length of zero, so without this an empty argument would be
  // refused as invalid.
  if (length == 0)
    return {};
  // This call only measures. The explicit length keeps the terminator out of the count, and the
  // flag makes a lone surrogate fail instead of being replaced.
  const int size = ::WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, wide, length, nullptr, 0,
                                         nullptr, nullptr);
  if (size <= 0)
    throw ECalcError(Substitute(Text(TTextId::CalcArgumentNotText), {std::to_string(position)}));
  std::string utf8(static_cast<std::size_t>(size), '\0');
  ::WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, wide, length, utf8.data(), size, nullptr,
                        nullptr);
  return utf8;
}

} // namespace

std::vector<std::string> ProgramArguments(int, char*[]) {
  // A console shows the UTF-8 the program writes as text, not in its OEM code page.
  ::SetConsoleOutputCP(CP_UTF8);
  int count = 0;
  wchar_t** wide = ::CommandLineToArgvW(::GetCommandLineW(), &count);
  if (wide == nullptr)
    return {};
  std::vector<std::string> arguments;
  try {
    for (int i = 1; i < count; ++i)
      arguments.push_back(Utf8OrFail(wide[i], i));
  } catch (...) {
    ::LocalFree(wide);
    // The array belongs to this function, so it is freed on this path too.
    throw;
  }
  ::LocalFree(wide);
  return arguments;
}

TShell PlatformShell() { return TShell::Cmd; }

bool FileNamesInUtf16() { return true; }

} // namespace korvanta
