// The exact yEnc count of a file (korvanta-calc --raw reads every byte) against reading the same
// file from the page cache with cat: both from a warm cache, best of several runs each. The goal
// is at least half of cat's speed.
//   yenc_scan_bench [--mib N] [--runs N] [--dir DIR]
#include "YEnc.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point since) {
  return std::chrono::duration<double>(Clock::now() - since).count();
}

} // namespace

int main(int argc, char* argv[]) {
  long mib = 512, runs = 5;
  std::filesystem::path dir = std::filesystem::temp_directory_path();
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string option = argv[i];
    if (option == "--mib")
      mib = std::atol(argv[i + 1]);
    else if (option == "--runs")
      runs = std::atol(argv[i + 1]);
    else if (option == "--dir")
      dir = argv[i + 1];
  }
  const std::filesystem::path file = dir / "korvanta-yenc-scan-bench.bin";
  {
    std::mt19937_64 random(1);
    std::vector<std::uint64_t> block(1 << 17); // 1 MiB
    std::ofstream out(file, std::ios::binary);
    for (long m = 0; m < mib; ++m) {
      for (auto& word : block)
        word = random();
      out.write(reinterpret_cast<const char*>(block.data()),
                static_cast<std::streamsize>(block.size() * sizeof block[0]));
    }
  }
  const double bytes = static_cast<double>(mib) * 1048576;
  const std::string cat = "cat '" + file.string() + "' > /dev/null";
  double bestCat = 1e9, bestScan = 1e9;
  korvanta::TYEncBody body;
  for (long run = 0; run <= runs; ++run) { // the first run of each warms the cache
    auto start = Clock::now();
    if (std::system(cat.c_str()) != 0)
      return 1;
    if (run > 0 || runs == 0)
      bestCat = std::min(bestCat, Seconds(start));
    start = Clock::now();
    body = korvanta::ScanFileYEnc(file, 384000);
    if (run > 0 || runs == 0)
      bestScan = std::min(bestScan, Seconds(start));
  }
  std::filesystem::remove(file);
  std::printf("file            %ld MiB of random bytes, articles of 384000 bytes\n", mib);
  std::printf("cat             %8.0f MB/s\n", bytes / bestCat / 1e6);
  std::printf("yEnc count      %8.0f MB/s  (%lld lines, %lld bytes of body)\n",
              bytes / bestScan / 1e6, static_cast<long long>(body.lines),
              static_cast<long long>(body.bytes));
  std::printf("count / cat     %8.2f  (goal: 0.50 or more)\n", bestCat / bestScan);
  return 0;
}
