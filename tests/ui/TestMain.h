#pragma once
// The entry of each window test executable: the program's own application object (its font and
// its last line of defence), the C locale, so numbers read and print alike everywhere, and an
// empty per-user configuration of its own, so that no settings of the user running the tests
// are read or overwritten.
#include "Application.h"

#include <QLocale>
#include <QTemporaryDir>
#include <QTest>

#include <clocale>

#define KORVANTA_TEST_MAIN(TestClass)                                                              \
  int main(int argc, char** argv) {                                                                \
    std::setlocale(LC_ALL, "C");                                                                   \
    QLocale::setDefault(QLocale::c());                                                             \
    QTemporaryDir configHome;                                                                      \
    qputenv("XDG_CONFIG_HOME", configHome.path().toLocal8Bit());                                   \
    korvanta::TApplication application(argc, argv);                                                \
    TestClass test;                                                                                \
    return QTest::qExec(&test, argc, argv);                                                        \
  }
