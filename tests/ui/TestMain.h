#pragma once
// The window tests share one program (TestMain.cpp): each test file registers its test class
// with KORVANTA_TEST_MAIN under the file's name, and the program runs the one class named on
// its command line, `ui_tests UpDownTest [QtTest's options]`, each in a process of its own as
// ctest starts it.
#include "Application.h"

#include <QLocale>
#include <QObject>
#include <QTemporaryDir>
#include <QTest>

#include <clocale>
#include <memory>

namespace korvanta::test {

using TestFactory = std::unique_ptr<QObject> (*)();

// Registers the test class of the source file `file` (its name without folder and extension).
bool RegisterTest(const char* file, TestFactory make);

} // namespace korvanta::test

#define KORVANTA_TEST_MAIN(TestClass)                                                              \
  [[maybe_unused]] static const bool korvantaTestRegistered = korvanta::test::RegisterTest(        \
      __FILE__, +[]() -> std::unique_ptr<QObject> { return std::make_unique<TestClass>(); });
