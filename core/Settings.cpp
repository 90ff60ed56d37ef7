#include "Settings.h"

#include "Registry.h"

#include <functional>

namespace korvanta {

namespace {

constexpr const char* KeyPath = "Software\\Huvelstam\\Korvanta";
constexpr const char* RarFilesize = "RarFilesize";
constexpr const char* YEncLines = "yEncLines";
constexpr const char* RarFilesizeType = "RarFilesizeType";
constexpr const char* MainWindowPosTop = "MainWindowPosTop";
constexpr const char* MainWindowPosLeft = "MainWindowPosLeft";

// Closes the key on every path out of a load or a save.
class TKeyCloser {
public:
  explicit TKeyCloser(TRegistry& registry) : FRegistry(registry) {}
  ~TKeyCloser() { FRegistry.CloseKey(); }
  TKeyCloser(const TKeyCloser&) = delete;
  TKeyCloser& operator=(const TKeyCloser&) = delete;

private:
  TRegistry& FRegistry;
};

} // namespace

void LoadSettings(TSettingsWindow& window) {
  bool loaded = false;
  {
    TRegistry registry(KeyAllAccess);
    registry.SetRootKey(TRootKey::CurrentUser);
    if (registry.OpenKey(KeyPath, false)) {
      TKeyCloser closer(registry);
      loaded = true;
      // Each value under its own guard: a failure drops that value and the flag, and the next
      // value is read all the same.
      auto guarded = [&](const std::function<void()>& apply) {
        try {
          apply();
        } catch (...) {
          loaded = false;
        }
      };
      guarded([&] { window.SetGewensteRar(registry.ReadInteger(RarFilesize)); });
      guarded([&] { window.SetYEncLines(registry.ReadInteger(YEncLines)); });
      guarded([&] {
        window.SetFilesizeTypeIndex(TCalcRarPar::IntToFilesizeType(registry.ReadInteger(RarFilesizeType)));
      });
      guarded([&] { window.SetTop(registry.ReadInteger(MainWindowPosTop)); });
      guarded([&] { window.SetLeft(registry.ReadInteger(MainWindowPosLeft)); });
    }
  }
  if (!loaded) {
    window.SetGewensteRar(15);
    window.SetYEncLines(3000);
    window.SetFilesizeTypeIndex(TFilesizeType::fstMB);
    // Each half truncated toward zero on its own, so 1024 / 2 - 305 / 2 is 360, not 359.
    window.SetTop(window.ScreenHeight() / 2 - window.Height() / 2);
    window.SetLeft(window.ScreenWidth() / 2 - window.Width() / 2);
  }
}

void SaveSettings(TSettingsWindow& window) {
  TRegistry registry(KeyAllAccess);
  registry.SetRootKey(TRootKey::CurrentUser);
  if (!registry.OpenKey(KeyPath, true))
    return;
  TKeyCloser closer(registry);
  registry.WriteInteger(RarFilesize, window.GetGewensteRar());
  registry.WriteInteger(YEncLines, window.GetYEncLines());
  registry.WriteInteger(RarFilesizeType, TCalcRarPar::FilesizeTypeToInt(window.GetFilesizeTypeIndex()));
  registry.WriteInteger(MainWindowPosTop, window.Top());
  registry.WriteInteger(MainWindowPosLeft, window.Left());
}

} // namespace korvanta
