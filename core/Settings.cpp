#include "Settings.h"

#include "Conversions.h"
#include "Exception.h"
#include "Registry.h"

namespace korvanta {

namespace {

constexpr const char* KeyPath = "Software\\Huvelstam\\Korvanta";
constexpr const char* RarFilesize = "RarFilesize";
constexpr const char* YEncLines = "yEncLines";
constexpr const char* RarFilesizeType = "RarFilesizeType";
constexpr const char* MainWindowPosTop = "MainWindowPosTop";
constexpr const char* MainWindowPosLeft = "MainWindowPosLeft";

constexpr const char* PostSize = "PostSize";
constexpr const char* PostSizeType = "PostSizeType";
constexpr const char* PostName = "PostName";
constexpr const char* Redundancy = "Redundancy";
constexpr const char* RecoveryTool = "RecoveryTool";
constexpr std::int32_t RecoveryToolCount = 3;

// The post size units Bytes to TB and the redundancy's percentages.
constexpr std::int32_t PostSizeTypeCount = 5;
constexpr std::int32_t MaxRedundancy = 100;

} // namespace

TSettings DefaultSettings(std::int32_t screenWidth, std::int32_t screenHeight,
                          std::int32_t windowWidth, std::int32_t windowHeight) {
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
    return std::nullopt;
  }
}

void Save(const TSettings& settings, TWithPosition withPosition) {
  TRegistry registry;
  if (!registry.OpenKey(KeyPath, true))
    return;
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

TPostSettings LoadPostSettings() {
  TPostSettings settings;
  TRegistry registry;
  if (!registry.OpenKey(KeyPath, false))
    return settings;
  // Each value on its own: one that does not read keeps its default.
  const auto read = [](auto readValue, auto isValid, auto& target) {
    try {
      auto value = readValue();
      if (isValid(value))
        target = std::move(value);
    } catch (const Exception&) {
    }
  };
  read([&] { return registry.ReadString(PostSize); }, [](const std::string&) { return true; },
       settings.PostSize);
  read([&] { return registry.ReadInteger(PostSizeType); },
       [](std::int32_t unit) { return unit >= 0 && unit < PostSizeTypeCount; },
       settings.PostSizeType);
  read([&] { return registry.ReadString(PostName); },
       [](const std::string& name) { return !name.empty(); }, settings.PostName);
  read([&] { return registry.ReadInteger(Redundancy); },
       [](std::int32_t percent) { return percent >= 0 && percent <= MaxRedundancy; },
       settings.Redundancy);
  read([&] { return registry.ReadInteger(RecoveryTool); },
       [](std::int32_t tool) { return tool >= 0 && tool < RecoveryToolCount; },
       settings.RecoveryTool);
  return settings;
}

void SavePostSettings(const TPostSettings& settings) {
  TRegistry registry;
  if (!registry.OpenKey(KeyPath, true))
    return;
  registry.WriteString(PostSize, settings.PostSize);
  registry.WriteInteger(PostSizeType, settings.PostSizeType);
  registry.WriteString(PostName, settings.PostName);
  registry.WriteInteger(Redundancy, settings.Redundancy);
  registry.WriteInteger(RecoveryTool, settings.RecoveryTool);
}

std::optional<TSettings> LoadInputSettings() { return Load(TWithPosition::No); }

void SaveInputSettings(const TSettings& settings) { Save(settings, TWithPosition::No); }

} // namespace korvanta
