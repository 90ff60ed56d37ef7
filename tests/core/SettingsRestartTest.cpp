// A restart: what one process saves, the next process loads. The saving process is a program of
// its own, started through the system's command interpreter (cmd under Wine).
#include "Settings.h"

#include "StoreSandbox.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

using namespace korvanta;
using namespace korvanta::test;

namespace {

std::string SaveOnceCommand() {
  std::string path = KORVANTA_SAVE_ONCE;
#ifdef _WIN32
  // The build tree's path as Wine's Z: drive shows it.
  for (char& c : path)
    if (c == '/')
      c = '\\';
  path = "Z:" + path;
#endif
  return '"' + path + '"';
}

TEST(SettingsRestart, WhatOneProcessSavesTheNextLoads) {
  TStoreSandbox store; // outside Windows the saving process inherits its XDG_CONFIG_HOME
  ASSERT_EQ(std::system((SaveOnceCommand() + " 5000 4000 1 150 -100").c_str()), 0);
  EXPECT_EQ(LoadSettings(), (TSettings{"5000", 4000, TFilesizeType::fstKB, 150, -100}));
}

} // namespace
