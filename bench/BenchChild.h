#pragma once
// What the benchmarks that time other programs share: a child run by fork (not posix_spawn, so
// that its peak memory is its own: a child that shares the bench's memory until its exec inherits
// the bench's peak RSS), the machine's load as they print it, the median of their rounds, and the
// order of a round's two runs.
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace korvanta::bench {

struct TChildRun {
  double seconds = 0;
  long maxRssKiB = 0;
  std::string out; // when kept
};

// Runs args[0] (found on PATH) with its standard error to /dev/null, and its standard output
// kept or to /dev/null too; a failure ends the bench.
inline TChildRun RunChild(const std::vector<std::string>& args, bool keepOut = false) {
  std::vector<char*> argv;
  for (const std::string& arg : args)
    argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);
  int pipeFds[2];
  if (::pipe2(pipeFds, O_CLOEXEC) != 0) {
    std::perror("pipe");
    std::exit(1);
  }
  std::fflush(stdout);
  const auto start = std::chrono::steady_clock::now();
  const pid_t pid = ::fork();
  if (pid == 0) {
    const int null = ::open("/dev/null", O_WRONLY);
    if (::dup2(keepOut ? pipeFds[1] : null, 1) < 0 || ::dup2(null, 2) < 0)
      ::_exit(126);
    ::execvp(argv[0], argv.data());
    ::_exit(127);
  }
  ::close(pipeFds[1]);
  TChildRun run;
  char buffer[4096];
  for (ssize_t got; (got = ::read(pipeFds[0], buffer, sizeof buffer)) > 0;)
    run.out.append(buffer, static_cast<std::size_t>(got));
  ::close(pipeFds[0]);
  int status = 0;
  struct rusage usage {};
  if (pid < 0 || ::wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) ||
      WEXITSTATUS(status) != 0) {
    std::fprintf(stderr, "%s failed\n", args[0].c_str());
    std::exit(1);
  }
  run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  run.maxRssKiB = usage.ru_maxrss;
  return run;
}

// The load average over 1 and 5 minutes.
inline std::string LoadAverage() {
  std::ifstream in("/proc/loadavg");
  std::string one, five;
  in >> one >> five;
  return one + " " + five;
}

// Round `run` of two programs timed against each other: each goes first every other round, so that
// neither is always the one that finds the caches warm.
template <typename A, typename B> void InTurn(long run, A&& first, B&& second) {
  if (run % 2 == 0) {
    first();
    second();
  } else {
    second();
    first();
  }
}

template <typename T> T Median(std::vector<T> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

} // namespace korvanta::bench
