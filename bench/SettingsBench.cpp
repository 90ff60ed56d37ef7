// What loading and saving the settings costs: a save per close writes five values, each
// replacing the file durably (a new file flushed to disk, renamed, the directory flushed); a load
// per start reads the file once. Run it on the disk the settings live on: the store is put in a
// temporary directory below KORVANTA_BENCH_DIR, or below the current directory.
#include "Settings.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

using namespace korvanta;

class TBenchWindow final : public TSettingsWindow {
public:
  void SetGewensteRar(std::int32_t) override {}
  std::int32_t GetGewensteRar() override { return 15; }
  void SetYEncLines(std::int32_t) override {}
  std::int32_t GetYEncLines() override { return 3000; }
  void SetFilesizeTypeIndex(TFilesizeType) override {}
  TFilesizeType GetFilesizeTypeIndex() override { return TFilesizeType::fstMB; }
  std::int32_t Top() override { return 360; }
  void SetTop(std::int32_t) override {}
  std::int32_t Left() override { return 473; }
  void SetLeft(std::int32_t) override {}
  std::int32_t Width() override { return 334; }
  std::int32_t Height() override { return 305; }
  std::int32_t ScreenWidth() override { return 1280; }
  std::int32_t ScreenHeight() override { return 1024; }
};

// A configuration directory of its own for one benchmark, removed afterwards.
class TConfigHome {
public:
  TConfigHome() {
    const char* base = std::getenv("KORVANTA_BENCH_DIR");
    std::string pattern = std::string(base ? base : ".") + "/korvanta-bench-XXXXXX";
    FPath = ::mkdtemp(pattern.data()) ? pattern : std::string();
    ::setenv("XDG_CONFIG_HOME", std::filesystem::absolute(FPath).c_str(), 1);
  }
  ~TConfigHome() {
    std::error_code ignored;
    std::filesystem::remove_all(FPath, ignored);
  }

private:
  std::string FPath;
};

void SaveSettingsPerClose(benchmark::State& state) {
  TConfigHome home;
  TBenchWindow window;
  for (auto _ : state)
    SaveSettings(window);
}
BENCHMARK(SaveSettingsPerClose)->Unit(benchmark::kMillisecond)->UseRealTime();

void LoadSettingsPerStart(benchmark::State& state) {
  TConfigHome home;
  TBenchWindow window;
  SaveSettings(window);
  for (auto _ : state)
    LoadSettings(window);
}
BENCHMARK(LoadSettingsPerStart)->Unit(benchmark::kMicrosecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
