#include "Settings.h"

#include "Conversions.h"
#include "Exception.h"
#include "Registry.h"
#include "Texts.h"

#include <exception>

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

// The store names a value that it failed to write in English; the window says it in its own
// language.
template <class TWrite> void WriteValue(const char* name, TWrite write) {
  try {
    write();
  } catch (const ERegistryException&) {
    throw ERegistryException(Substitute(Text(TTextId::StoreWriteFailed), {name}));
  }
}

// A stored text that the store would refuse to write back (a control character in it) reads as
// missing, so that the close writes the default in its place rather than fail on it forever.
std::string ReadStorableString(TRegistry& registry, const char* name) {
  std::string text = registry.ReadString(name);
  if (!IsStorableText(text))
    throw ERegistryException("Failed to get data for '" + std::string(name) + "'");
  return text;
}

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
  const auto write = [&](const char* name, std::int32_t value) {
    WriteValue(name, [&] { registry.WriteInteger(name, value); });
  };
  write(RarFilesize, StrToInt(settings.GewensteRar));
  write(YEncLines, settings.YEncLines);
  write(RarFilesizeType, TCalcRarPar::FilesizeTypeToInt(settings.FilesizeType));
  if (withPosition == TWithPosition::Yes) {
    write(MainWindowPosTop, settings.Top);
    write(MainWindowPosLeft, settings.Left);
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
  read([&] { return ReadStorableString(registry, PostSize); },
       [](const std::string&) { return true; }, settings.PostSize);
  read([&] { return registry.ReadInteger(PostSizeType); },
       [](std::int32_t unit) { return unit >= 0 && unit < PostSizeTypeCount; },
       settings.PostSizeType);
  read([&] { return ReadStorableString(registry, PostName); },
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
  // Every value is tried: one that fails leaves the others to be written, and the first
  // failure is raised at the end. A text that the store cannot hold is left out, keeping what
  // is stored, as no later close could write it either.
  std::exception_ptr failure;
  const auto write = [&](const char* name, auto writeValue) {
    try {
      WriteValue(name, writeValue);
    } catch (const ERegistryException&) {
      if (!failure)
        failure = std::current_exception();
    }
  };
  const auto writeText = [&](const char* name, const std::string& text) {
    if (IsStorableText(text))
      write(name, [&] { registry.WriteString(name, text); });
  };
  const auto writeNumber = [&](const char* name, std::int32_t value) {
    write(name, [&] { registry.WriteInteger(name, value); });
  };
  writeText(PostSize, settings.PostSize);
  writeNumber(PostSizeType, settings.PostSizeType);
  writeText(PostName, settings.PostName);
  writeNumber(Redundancy, settings.Redundancy);
  writeNumber(RecoveryTool, settings.RecoveryTool);
  if (failure)
    std::rethrow_exception(failure);
}

std::optional<TSettings> LoadInputSettings() { return Load(TWithPosition::No); }

void SaveInputSettings(const TSettings& settings) { Save(settings, TWithPosition::No); }

} // namespace korvanta
