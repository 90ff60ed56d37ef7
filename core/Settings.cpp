/*
 * Reads and writes the window's inputs and position as integers under one key. Load and Save do
 * the work for the two public pairs of functions, and TWithPosition tells them whether the
 * position takes part. Value names and conversions in the two must match, or what one writes the
 * other cannot read back.
 */
#include "Settings.h"

#include "Conversions.h"
#include "Registry.h"

namespace korvanta {

namespace {

constexpr const char* KeyPath = "Software\\Huvelstam\\Korvanta";
constexpr const char* RarFilesize = "RarFilesize";
constexpr const char* YEncLines = "yEncLines";
constexpr const char* RarFilesizeType = "RarFilesizeType";
constexpr const char* MainWindowPosTop = "MainWindowPosTop";
constexpr const char* MainWindowPosLeft = "MainWindowPosLeft";

} // namespace

TSettings DefaultSettings(std::int32_t screenWidth, std::int32_t screenHeight,
                          std::int32_t windowWidth, std::int32_t windowHeight) {
  // In the order of TSettings' fields, Top before Left; both are std::int32_t, so a swap would
  // compile unnoticed. A window larger than the screen gets a negative place: 600 / 2 - 800 / 2 is
  // -100.
  return {"15", 3000, TFilesizeType::fstMB, screenHeight / 2 - windowHeight / 2,
          screenWidth / 2 - windowWidth / 2};
}

namespace {

enum class TWithPosition : bool { No, Yes };

std::optional<TSettings> Load(TWithPosition withPosition) {
  TRegistry registry;
  if (!registry.OpenKey(KeyPath, false))
    return std::nullopt;
  try {
    // A braced list is evaluated in order: the values are read in the order of the table.
    TSettings settings{IntToStr(registry.ReadInteger(RarFilesize)), registry.ReadInteger(YEncLines),
                       TCalcRarPar::IntToFilesizeType(registry.ReadInteger(RarFilesizeType))};
    if (withPosition == TWithPosition::Yes) {
      settings.Top = registry.ReadInteger(MainWindowPosTop);
      settings.Left = registry.ReadInteger(MainWindowPosLeft);
    }
    return settings;
  } catch (...) {
    // Values read before the failure are dropped with it, so no caller sees half-filled settings.
    return std::nullopt;
  }
}

void Save(const TSettings& settings, TWithPosition withPosition) {
  TRegistry registry;
  if (!registry.OpenKey(KeyPath, true))
    return;
  // StrToInt runs before WriteInteger is entered, so a text that is no number leaves the stored
  // size as it was.
  registry.WriteInteger(RarFilesize, StrToInt(settings.GewensteRar));
  registry.WriteInteger(YEncLines, settings.YEncLines);
  registry.WriteInteger(RarFilesizeType, TCalcRarPar::FilesizeTypeToInt(settings.FilesizeType));
  if (withPosition == TWithPosition::Yes) {
    registry.WriteInteger(MainWindowPosTop, settings.Top);
    registry.WriteInteger(MainWindowPosLeft, settings.Left);
  }
}

} // namespace

std::optional<TSettings> LoadSettings() { return Load(TWithPosition::Yes); }

void SaveSettings(const TSettings& settings) { Save(settings, TWithPosition::Yes); }

std::optional<TSettings> LoadInputSettings() { return Load(TWithPosition::No); }

void SaveInputSettings(const TSettings& settings) { Save(settings, TWithPosition::No); }

} // namespace korvanta
