// The entry of the window test program: the program's own application object (its font and its
// last line of defence), the C locale, so numbers read and print alike everywhere, and an empty
// per-user configuration of its own, so that no settings of the user running the tests are read
// or overwritten. Then the one test class named by the first argument runs.
#include "TestMain.h"

#include "Application.h"

#include <QLocale>
#include <QTemporaryDir>
#include <QTest>

#include <clocale>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace korvanta::test {
namespace {

std::map<std::string, TestFactory>& Tests() {
  static std::map<std::string, TestFactory> tests;
  return tests;
}

} // namespace

bool RegisterTest(const char* file, TestFactory make) {
  std::string name = file;
  if (const auto slash = name.find_last_of("/\\"); slash != std::string::npos)
    name.erase(0, slash + 1);
  if (const auto dot = name.find('.'); dot != std::string::npos)
    name.erase(dot);
  return Tests().emplace(name, make).second;
}

} // namespace korvanta::test

int main(int argc, char** argv) {
  const auto& tests = korvanta::test::Tests();
  const auto found = argc > 1 ? tests.find(argv[1]) : tests.end();
  if (found == tests.end()) {
    std::fprintf(stderr, "usage: %s TEST [QtTest options]; the tests:\n", argv[0]);
    for (const auto& [name, make] : tests)
      std::fprintf(stderr, "  %s\n", name.c_str());
    return 2;
  }
  // QtTest and the application see the command line without the test's name.
  std::vector<char*> args{argv[0]};
  args.insert(args.end(), argv + 2, argv + argc);
  args.push_back(nullptr);
  int count = argc - 1;

  std::setlocale(LC_ALL, "C");
  QLocale::setDefault(QLocale::c());
  QTemporaryDir configHome;
  qputenv("XDG_CONFIG_HOME", configHome.path().toLocal8Bit());
  korvanta::TApplication application(count, args.data());
  const auto test = found->second();
  return QTest::qExec(test.get(), count, args.data());
}
