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

const TSettings Saved{"15", 3000, TFilesizeType::fstMB, 360, 473};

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
  for (auto _ : state)
    SaveSettings(Saved);
}
BENCHMARK(SaveSettingsPerClose)->Unit(benchmark::kMillisecond)->UseRealTime();

void LoadSettingsPerStart(benchmark::State& state) {
  TConfigHome home;
  SaveSettings(Saved);
  for (auto _ : state)
    benchmark::DoNotOptimize(LoadSettings());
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
  for (auto _ : state)
    SaveSettings(Saved);
}
BENCHMARK(SaveSettings40000ForeignValues)->Unit(benchmark::kMillisecond)->UseRealTime();

void LoadSettings40000ForeignValues(benchmark::State& state) {
  TConfigHome home;
  WriteManyForeignValues(home);
  SaveSettings(Saved);
  for (auto _ : state)
    benchmark::DoNotOptimize(LoadSettings());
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
