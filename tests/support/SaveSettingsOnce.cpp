// A program that saves the settings once and ends, for the restart test: its arguments are the
// size text, the line count, the unit code, top and left.
#include "Conversions.h"
#include "Settings.h"

#include <exception>
#include <iostream>

namespace {

class TArgumentsWindow final : public korvanta::TSettingsWindow {
public:
  explicit TArgumentsWindow(char** argv) : FArgv(argv) {}
  void SetGewensteRar(std::int32_t) override {}
  std::int32_t GetGewensteRar() override { return korvanta::StrToInt(FArgv[1]); }
  void SetYEncLines(std::int32_t) override {}
  std::int32_t GetYEncLines() override { return korvanta::StrToInt(FArgv[2]); }
  void SetFilesizeTypeIndex(korvanta::TFilesizeType) override {}
  korvanta::TFilesizeType GetFilesizeTypeIndex() override {
    return korvanta::TCalcRarPar::IntToFilesizeType(korvanta::StrToInt(FArgv[3]));
  }
  std::int32_t Top() override { return korvanta::StrToInt(FArgv[4]); }
  void SetTop(std::int32_t) override {}
  std::int32_t Left() override { return korvanta::StrToInt(FArgv[5]); }
  void SetLeft(std::int32_t) override {}
  std::int32_t Width() override { return 0; }
  std::int32_t Height() override { return 0; }
  std::int32_t ScreenWidth() override { return 0; }
  std::int32_t ScreenHeight() override { return 0; }

private:
  char** FArgv;
};

} // namespace

int main(int argc, char** argv) {
  if (argc != 6) {
    std::cerr << "usage: save-settings-once SIZE LINES UNIT TOP LEFT\n";
    return 2;
  }
  try {
    TArgumentsWindow window(argv);
    korvanta::SaveSettings(window);
  } catch (const std::exception& error) {
    std::cerr << error.what() << '\n';
    return 1;
  }
  return 0;
}
