// A program that saves the settings once and ends, for the restart test: its arguments are the
// size text, the line count, the unit code, top and left.
#include "Conversions.h"
#include "Settings.h"

#include <exception>
#include <iostream>

int main(int argc, char** argv) {
  if (argc != 6) {
    std::cerr << "usage: save-settings-once SIZE LINES UNIT TOP LEFT\n";
    return 2;
  }
  using namespace korvanta;
  try {
    SaveSettings({argv[1], StrToInt(argv[2]), TCalcRarPar::IntToFilesizeType(StrToInt(argv[3])),
                  StrToInt(argv[4]), StrToInt(argv[5])});
  } catch (const std::exception& error) {
    std::cerr << error.what() << '\n';
    return 1;
  }
  return 0;
}
