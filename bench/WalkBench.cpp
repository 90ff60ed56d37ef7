// korvanta-calc --post FOLDER against du -sb FOLDER on the same trees: wall time and peak
// memory (the children's maximum RSS), each pair run one after the other, several rounds,
// medians. The trees are made on a tmpfs, so that the disk plays no part: flat (every file in
// one folder) and nested (ten files and up to ten subfolders in each folder) from 10^3 to 10^6
// files, and one chain of folders deeper than PATH_MAX. The goal: at most 1.5 times du's time
// and 3 times its memory. With --wine, korvanta-calc.exe runs under Wine in the prefix instead
// (its start alone is printed first; no chain unless --depth asks, as Wine resolves each path of
// the chain whole while it is shorter than PATH_MAX).
//   walk_bench [--dir DIR] [--largest FILES] [--depth LEVELS] [--runs N] [--wine PREFIX EXE]
#include "BenchChild.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace korvanta::bench;

// Every file holds this many bytes, without a page of them: tmpfs keeps holes as holes.
constexpr off_t FileBytes = 1000;

void Fail(const std::string& what) {
  std::perror(what.c_str());
  std::exit(1);
}

void MakeFile(int folder, const std::string& name) {
  const int fd = ::openat(folder, name.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0 || ::ftruncate(fd, FileBytes) != 0)
    Fail("making " + name);
  ::close(fd);
}

int MakeFolder(int parent, const std::string& name) {
  if (::mkdirat(parent, name.c_str(), 0755) != 0)
    Fail("making " + name);
  const int fd = ::openat(parent, name.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0)
    Fail("opening " + name);
  return fd;
}

void MakeFlat(const fs::path& root, long files) {
  const int fd = MakeFolder(AT_FDCWD, root.string());
  for (long i = 0; i < files; ++i)
    MakeFile(fd, "file-" + std::to_string(i) + ".bin");
  ::close(fd);
}

// Breadth first, so that the tree is as shallow as ten per folder allows.
void MakeNested(const fs::path& root, long files) {
  std::vector<fs::path> queue{root};
  ::close(MakeFolder(AT_FDCWD, root.string()));
  long made = 0;
  for (std::size_t next = 0; made < files; ++next) {
    const int fd = ::open(queue[next].c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    for (int i = 0; i < 10 && made < files; ++i, ++made)
      MakeFile(fd, "file-" + std::to_string(i) + ".bin");
    for (int i = 0; i < 10 && static_cast<long>(queue.size()) * 10 < files; ++i) {
      ::close(MakeFolder(fd, "sub-" + std::to_string(i)));
      queue.push_back(queue[next] / ("sub-" + std::to_string(i)));
    }
    ::close(fd);
  }
}

// One file at each level, the levels through descriptors: the path is far past PATH_MAX.
void MakeDeep(const fs::path& root, long levels) {
  int fd = MakeFolder(AT_FDCWD, root.string());
  for (long level = 0; level < levels; ++level) {
    MakeFile(fd, "f");
    const int sub = MakeFolder(fd, "d");
    ::close(fd);
    fd = sub;
  }
  ::close(fd);
}

// rm -rf handles any depth; std::filesystem::remove_all would need the long paths.
void Remove(const fs::path& root) {
  const std::string command = "rm -rf '" + root.string() + "'";
  if (std::system(command.c_str()) != 0)
    Fail("removing " + root.string());
}

// Makes a tree in a child, so that this process's heap does not grow with it.
template <typename TMake> void MakeApart(const TMake& make) {
  std::fflush(stdout);
  const pid_t pid = ::fork();
  if (pid < 0)
    Fail("fork");
  if (pid == 0) {
    make();
    ::_exit(0);
  }
  int status = 0;
  if (::waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
    std::exit(1);
}

struct TRatios {
  double time = 0, memory = 0;
};

// The program that walks: korvanta-calc, or korvanta-calc.exe under Wine.
std::vector<std::string> Calc{KORVANTA_CALC};

TRatios Measure(const char* shape, long files, const fs::path& root, long runs) {
  const bool wine = Calc.size() > 1;
  std::vector<double> duTimes, calcTimes;
  std::vector<long> duRss, calcRss;
  for (long run = 0; run < runs; ++run) {
    // Alternating which goes first, so that neither always finds the caches as the other left them.
    const auto du = [&] {
      const TChildRun r = RunChild({"du", "-sb", root.string()});
      duTimes.push_back(r.seconds);
      duRss.push_back(r.maxRssKiB);
    };
    const auto calc = [&] {
      std::vector<std::string> args = Calc;
      args.insert(args.end(), {"--post", root.string(), "15", "MB", "3000"});
      const TChildRun r = RunChild(args, true);
      // The line ends in CR LF under Wine.
      const std::string expected = "post_size=" + std::to_string(files * FileBytes);
      const std::size_t at = r.out.find(expected + (wine ? "\r\n" : "\n"));
      if (at == std::string::npos) {
        std::fprintf(stderr, "korvanta-calc counted otherwise:\n%s", r.out.c_str());
        std::exit(1);
      }
      calcTimes.push_back(r.seconds);
      calcRss.push_back(r.maxRssKiB);
    };
    InTurn(run, du, calc);
  }
  const double duTime = Median(duTimes), calcTime = Median(calcTimes);
  const long duMem = Median(duRss), calcMem = Median(calcRss);
  const TRatios ratios{calcTime / duTime,
                       static_cast<double>(calcMem) / static_cast<double>(duMem)};
  std::printf("%-7s %8ld  %9.3f %9.3f %6.2f   %8ld %8ld %6.2f\n", shape, files, duTime, calcTime,
              ratios.time, duMem, calcMem, ratios.memory);
  std::fflush(stdout);
  return ratios;
}

} // namespace

int main(int argc, char* argv[]) {
  fs::path dir = fs::exists("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
  long largest = 1000000, depth = -1, runs = 5;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string option = argv[i];
    if (option == "--wine" && i + 2 < argc) {
      Calc = {WINE_RUN, "--no-display", fs::absolute(argv[i + 1]).string(), argv[i + 2]};
      ++i;
    } else if (option == "--dir") {
      dir = argv[i + 1];
    } else if (option == "--largest") {
      largest = std::atol(argv[i + 1]);
    } else if (option == "--depth") {
      depth = std::atol(argv[i + 1]);
    } else if (option == "--runs") {
      runs = std::atol(argv[i + 1]);
    }
  }
  const fs::path root = dir / ("korvanta-walk-bench-" + std::to_string(::getpid()));
  const bool wine = Calc.size() > 1;
  if (depth < 0)
    depth = wine ? 0 : 3000;
  std::printf("%s --post against du -sb in %s, median of %ld runs, load %s\n",
              wine ? "korvanta-calc.exe under Wine" : "korvanta-calc", dir.c_str(), runs,
              LoadAverage().c_str());
  if (wine) {
    std::vector<std::string> args = Calc;
    args.push_back("--version");
    std::vector<double> times;
    std::vector<long> rss;
    for (long run = 0; run <= runs; ++run) {
      const TChildRun r = RunChild(args);
      if (run > 0) { // the first starts the prefix's wineserver
        times.push_back(r.seconds);
        rss.push_back(r.maxRssKiB);
      }
    }
    std::printf("its start alone (--version): %.3f s, %ld KiB\n", Median(times), Median(rss));
  }
  std::printf("%-7s %8s  %9s %9s %6s   %8s %8s %6s\n", "tree", "files", "du s", "calc s", "time",
              "du KiB", "calc KiB", "memory");
  TRatios worst;
  const auto keep = [&worst](const TRatios& r) {
    worst.time = std::max(worst.time, r.time);
    worst.memory = std::max(worst.memory, r.memory);
  };
  for (long files = 1000; files <= largest; files *= 10) {
    MakeApart([&] { MakeFlat(root, files); });
    keep(Measure("flat", files, root, runs));
    Remove(root);
    MakeApart([&] { MakeNested(root, files); });
    keep(Measure("nested", files, root, runs));
    Remove(root);
  }
  if (depth > 0) {
    MakeApart([&] { MakeDeep(root, depth); });
    char shape[32];
    std::snprintf(shape, sizeof shape, "deep%ld", depth);
    keep(Measure(shape, depth, root, runs));
    Remove(root);
  }
  std::printf("worst   time %.2f (goal: 1.5 or less), memory %.2f (goal: 3 or less); load %s\n",
              worst.time, worst.memory, LoadAverage().c_str());
  return 0;
}
