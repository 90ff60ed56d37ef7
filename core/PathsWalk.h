#pragma once
// The walk behind PostFiles.h, one file per platform: on Linux relative to open folders
// (PathsWalkLinux.cpp), on Windows through folder handles and long paths (PathsWalkWindows.cpp),
// elsewhere over std::filesystem (PathsWalkPortable.cpp). All keep the same rules and raise the
// same errors, through the pieces below.
#include "PostFiles.h"

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <limits>
#include <string>
#include <system_error>
#include <vector>

namespace korvanta {

// What the caller of a walk wants besides the sum: each file (a path built only when asked
// for), a way to stop, and the count now and then.
struct TWalkHooks {
  const TFileVisitor* visit = nullptr;
  std::function<bool()> stopped;
  const TWalkProgress* progress = nullptr;
};

TPathsSize WalkPaths(const std::vector<std::string>& paths, const TWalkHooks& hooks);

// The errors of a walk, each naming the entry (as PostFiles.h says).
[[noreturn]] void RaiseUnreadable(const std::string& name, const std::error_code& error);
[[noreturn]] void RaiseNotFileOrFolder(const std::string& name);
[[noreturn]] void RaiseTooLarge(const std::string& name);
// A file that states 0 bytes but gives more (those of /proc).
[[noreturn]] void RaiseSizeUnknown(const std::string& name);

// The running count: checks the stop and hands on the progress every few entries, and adds
// a file's bytes, refusing a sum beyond 2^63 - 1.
class TWalkCount {
public:
  explicit TWalkCount(const TWalkHooks& hooks) : FHooks(hooks) {}

  // Between two entries; cheap enough for each.
  void Step() {
    if (--FUntilCheck > 0)
      return;
    FUntilCheck = EntriesPerCheck;
    Check();
  }

  // name() is called only for the message.
  template <typename TName> void Add(std::int64_t bytes, const TName& name) {
    if (bytes > std::numeric_limits<std::int64_t>::max() - FSize.Bytes)
      RaiseTooLarge(name());
    FSize.Bytes += bytes;
    ++FSize.Files;
  }

  const TPathsSize& Size() const { return FSize; }

private:
  // A stop is seen within some microseconds on a local disk; the clock costs some nanoseconds.
  static constexpr int EntriesPerCheck = 16;
  static constexpr std::chrono::milliseconds ProgressEvery{25};

  void Check();

  const TWalkHooks& FHooks;
  int FUntilCheck = EntriesPerCheck;
  TPathsSize FSize;
  // The first check reports, so that a walk of more than a few entries always shows its count.
  std::chrono::steady_clock::time_point FLastProgress{};
};

} // namespace korvanta
