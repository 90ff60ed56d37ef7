// A stand-in for par2.exe that prints the arguments it was given, one a line in brackets, as
// Windows hands them to a program: what a batch file's %par2_command% gives the real par2.
#include <windows.h>

#include <shellapi.h>

#include <cstdio>
#include <string>

int main() {
  int count = 0;
  wchar_t** arguments = ::CommandLineToArgvW(::GetCommandLineW(), &count);
  for (int i = 1; i < count; ++i) {
    const int size =
        ::WideCharToMultiByte(CP_UTF8, 0, arguments[i], -1, nullptr, 0, nullptr, nullptr);
    std::string utf8(static_cast<std::size_t>(size > 0 ? size - 1 : 0), '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, arguments[i], -1, utf8.data(), size, nullptr, nullptr);
    std::printf("[%s]\n", utf8.c_str());
  }
  ::LocalFree(arguments);
  return 0;
}
