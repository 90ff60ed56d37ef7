// The exact yEnc count (korvanta-calc --raw reads every byte) against reading the same bytes
// from the page cache with cat, on 1, 2 and all the processors this process may run on (run it
// under taskset to choose them): one large file, and many small ones, which only a count spread
// over the files gets through faster on more processors. Each run times cat and the count one
// right after the other on the same processors, in turn first; the ratio of each such pair is
// what counts on a shared machine, and the bench prints their median, least and most, with the
// load average. The goal is at least 0.5 on two processors.
//   yenc_scan_bench [--mib N] [--files N] [--runs N] [--dir DIR]
#include "BenchChild.h"
#include "YEnc.h"

#include <sched.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using namespace korvanta::bench;

double Seconds(Clock::time_point since) {
  return std::chrono::duration<double>(Clock::now() - since).count();
}

// Random bytes in large writes, as a copy or a download leaves a file in the page cache.
void Write(const fs::path& path, std::int64_t bytes, std::mt19937_64& random) {
  std::vector<std::uint64_t> block(1 << 17); // 1 MiB
  std::ofstream out(path, std::ios::binary);
  for (std::int64_t left = bytes; left > 0;) {
    const auto piece = std::min<std::int64_t>(left, 1 << 20);
    std::generate_n(block.begin(), (piece + 7) / 8, std::ref(random));
    out.write(reinterpret_cast<const char*>(block.data()), static_cast<std::streamsize>(piece));
    left -= piece;
  }
}

// cat's time to read the files to /dev/null.
double Cat(const std::vector<fs::path>& files) {
  std::vector<std::string> args{"cat"};
  for (const fs::path& file : files)
    args.push_back(file.string());
  return RunChild(args).seconds;
}

struct TCase {
  const char* name;
  std::vector<fs::path> files;
  double bytes = 0;
};

} // namespace

int main(int argc, char* argv[]) {
  long mib = 1024, files = 10000, runs = 7;
  fs::path dir = fs::temp_directory_path();
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string option = argv[i];
    if (option == "--mib")
      mib = std::atol(argv[i + 1]);
    else if (option == "--files")
      files = std::atol(argv[i + 1]);
    else if (option == "--runs")
      runs = std::atol(argv[i + 1]);
    else if (option == "--dir")
      dir = argv[i + 1];
  }
  cpu_set_t allowed;
  if (sched_getaffinity(0, sizeof allowed, &allowed) != 0)
    return 1;
  std::vector<std::size_t> cpus;
  for (std::size_t cpu = 0; cpu < CPU_SETSIZE; ++cpu)
    if (CPU_ISSET(cpu, &allowed))
      cpus.push_back(cpu);
  std::vector<std::size_t> counts{1};
  if (cpus.size() >= 2)
    counts.push_back(2);
  if (cpus.size() > 2)
    counts.push_back(cpus.size());

  // The same bytes twice: one file, and as many small files (at least one byte each).
  const fs::path root = dir / ("korvanta-yenc-scan-bench-" + std::to_string(::getpid()));
  fs::create_directories(root);
  const std::int64_t total = std::int64_t{mib} << 20;
  std::mt19937_64 random(1);
  TCase large{"1 file", {root / "large.bin"}, static_cast<double>(total)};
  Write(large.files.front(), total, random);
  TCase small{"files", {}, 0};
  const std::int64_t each = std::max<std::int64_t>(1, total / std::max(files, 1L));
  for (long i = 0; i < files; ++i) {
    small.files.push_back(root / ("small-" + std::to_string(i) + ".bin"));
    Write(small.files.back(), each, random);
  }
  small.bytes = static_cast<double>(each) * static_cast<double>(files);
  std::vector<TCase> cases{large};
  if (files > 0)
    cases.push_back(small);

  std::printf("%ld MiB in 1 file and in %ld files of %lld bytes, articles of 384000 bytes,\n"
              "from the page cache; %ld runs; processors allowed: %zu; load %s\n",
              mib, files, static_cast<long long>(each), runs, cpus.size(), LoadAverage().c_str());
  std::printf("%-7s %5s  %9s %9s  %6s %6s %6s\n", "case", "cpus", "cat MB/s", "count MB/s", "ratio",
              "least", "most");
  bool met = true;
  for (const TCase& c : cases) {
    // Warm the cache and check that both read it all.
    Cat(c.files);
    korvanta::ScanFilesYEnc(c.files, 384000);
    for (const std::size_t count : counts) {
      cpu_set_t set;
      CPU_ZERO(&set);
      for (std::size_t i = 0; i < count; ++i)
        CPU_SET(cpus[i], &set);
      if (sched_setaffinity(0, sizeof set, &set) != 0)
        return 1;
      std::vector<double> ratios, catTimes, scanTimes;
      for (long run = 0; run < runs; ++run) {
        double catTime = 0, scanTime = 0;
        const auto cat = [&] { catTime = Cat(c.files); };
        const auto scan = [&] {
          const auto start = Clock::now();
          korvanta::ScanFilesYEnc(c.files, 384000);
          scanTime = Seconds(start);
        };
        InTurn(run, cat, scan);
        ratios.push_back(catTime / scanTime);
        catTimes.push_back(catTime);
        scanTimes.push_back(scanTime);
      }
      const double ratio = Median(ratios);
      std::printf("%-7s %5zu  %9.0f %9.0f  %6.2f %6.2f %6.2f\n", c.name, count,
                  c.bytes / Median(catTimes) / 1e6, c.bytes / Median(scanTimes) / 1e6, ratio,
                  *std::min_element(ratios.begin(), ratios.end()),
                  *std::max_element(ratios.begin(), ratios.end()));
      std::fflush(stdout);
      if (count == 2)
        met = met && ratio >= 0.5;
    }
    if (sched_setaffinity(0, sizeof allowed, &allowed) != 0)
      return 1;
  }
  fs::remove_all(root);
  std::printf("goal: count / cat 0.50 or more on 2 processors: %s; load %s\n",
              counts.size() < 2 ? "not measured"
              : met             ? "met"
                                : "NOT met",
              LoadAverage().c_str());
  return 0;
}
