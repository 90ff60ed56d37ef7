// What loading and saving the settings costs: a save per close writes five values, each
// replacing the file durably (a new file flushed to disk, renamed, the directory flushed); a load
// per start reads the file once. Run it on the disk the settings live on: the store is put in a
// temporary directory below KORVANTA_BENCH_DIR, or below the current directory. The same again
// with a file that holds 40,000 values of others, and reading and writing that file's text alone.
#include "RegFile.h"
#include "Settings.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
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
  std::string FilePath() const { return FPath + "/Huvelstam/Korvanta.reg"; }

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

// 40,000 values of others: half of them in the program's own key, the rest in 2,000 keys beside
// it, as strings and dwords.
std::string ManyForeignValues() {
  std::string text = "REGEDIT4\n\n[HKEY_CURRENT_USER\\Software\\Huvelstam\\Korvanta]\n";
  for (int i = 0; i < 20000; ++i)
    text += "\"Foreign" + std::to_string(i) + "\"=\"value " + std::to_string(i) + "\"\n";
  for (int key = 0; key < 2000; ++key) {
    text += "\n[HKEY_CURRENT_USER\\Software\\Huvelstam\\Other" + std::to_string(key) + "]\n";
    for (int i = 0; i < 10; ++i)
      text += "\"Value" + std::to_string(i) + "\"=dword:0000000" + std::to_string(i) + "\n";
  }
  return text;
}

void WriteManyForeignValues(const TConfigHome& home) {
  std::filesystem::create_directories(std::filesystem::path(home.FilePath()).parent_path());
  std::ofstream(home.FilePath(), std::ios::binary) << ManyForeignValues();
}

void SaveSettings40000ForeignValues(benchmark::State& state) {
  TConfigHome home;
  WriteManyForeignValues(home);
  TBenchWindow window;
  for (auto _ : state)
    SaveSettings(window);
}
BENCHMARK(SaveSettings40000ForeignValues)->Unit(benchmark::kMillisecond)->UseRealTime();

void LoadSettings40000ForeignValues(benchmark::State& state) {
  TConfigHome home;
  WriteManyForeignValues(home);
  TBenchWindow window;
  SaveSettings(window);
  for (auto _ : state)
    LoadSettings(window);
}
BENCHMARK(LoadSettings40000ForeignValues)->Unit(benchmark::kMillisecond)->UseRealTime();

void Parse40000ForeignValues(benchmark::State& state) {
  const std::string text = ManyForeignValues();
  for (auto _ : state)
    benchmark::DoNotOptimize(ParseRegFile(text));
}
BENCHMARK(Parse40000ForeignValues)->Unit(benchmark::kMillisecond)->UseRealTime();

void Format40000ForeignValues(benchmark::State& state) {
  const TRegDocument document = *ParseRegFile(ManyForeignValues());
  for (auto _ : state)
    benchmark::DoNotOptimize(FormatRegFile(document));
}
BENCHMARK(Format40000ForeignValues)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
