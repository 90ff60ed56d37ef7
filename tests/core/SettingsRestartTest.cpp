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

class TShownWindow final : public TSettingsWindow {
public:
  std::int32_t Size = 0, Lines = 0, TopPos = 0, LeftPos = 0;
  TFilesizeType Unit = TFilesizeType::fstBytes;
  void SetGewensteRar(std::int32_t value) override { Size = value; }
  std::int32_t GetGewensteRar() override { return Size; }
  void SetYEncLines(std::int32_t value) override { Lines = value; }
  std::int32_t GetYEncLines() override { return Lines; }
  void SetFilesizeTypeIndex(TFilesizeType value) override { Unit = value; }
  TFilesizeType GetFilesizeTypeIndex() override { return Unit; }
  std::int32_t Top() override { return TopPos; }
  void SetTop(std::int32_t value) override { TopPos = value; }
  std::int32_t Left() override { return LeftPos; }
  void SetLeft(std::int32_t value) override { LeftPos = value; }
  std::int32_t Width() override { return 334; }
  std::int32_t Height() override { return 305; }
  std::int32_t ScreenWidth() override { return 1280; }
  std::int32_t ScreenHeight() override { return 1024; }
};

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
  TShownWindow window;
  LoadSettings(window);
  EXPECT_EQ(window.Size, 5000);
  EXPECT_EQ(window.Lines, 4000);
  EXPECT_EQ(window.Unit, TFilesizeType::fstKB);
  EXPECT_EQ(window.TopPos, 150);
  EXPECT_EQ(window.LeftPos, -100);
}

} // namespace
