#pragma once
// The entry of each window test executable: the program's own application object (its font and
// its last line of defence), its title, and the C locale, so numbers read and print alike
// everywhere.
#include "Application.h"

#include <QLocale>
#include <QTest>

#include <clocale>

#define KORVANTA_TEST_MAIN(TestClass)                                                          \
  int main(int argc, char** argv) {                                                            \
    std::setlocale(LC_ALL, "C");                                                               \
    QLocale::setDefault(QLocale::c());                                                         \
    korvanta::TApplication application(argc, argv);                                           \
    application.SetTitle(QStringLiteral("Korvanta"));                                          \
    TestClass test;                                                                            \
    return QTest::qExec(&test, argc, argv);                                                    \
  }
