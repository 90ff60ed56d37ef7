// A slow folder for the end-to-end walks, as on a busy network share: a read-only file system
// (FUSE) whose root holds WIDTH folders of WIDTH folders ... DEPTH levels deep, the last level's
// each holding WIDTH files of a MiB, and whose every look-up of an entry waits DELAY
// microseconds. Nothing is kept on disk or in memory; the kernel caches nothing of it, so that
// each walk meets every delay again. It serves one request at a time until it is unmounted or
// its parent ends (the test that started it), then removes its mount point:
//   slow-folder MOUNTPOINT WIDTH DEPTH DELAY
// Built by the end-to-end step that drops it: c++ -std=c++20 SlowFolder.cpp $(pkg-config
// --cflags --libs fuse3)
#define FUSE_USE_VERSION 31
#include <fuse.h>
#include <sys/prctl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>

namespace {

std::uint64_t width = 0, depth = 0;
useconds_t delay = 0;

// An entry by its place in the tree: its level (0 for the root) and its number, each entry's
// children numbered after it as in a heap, so that each has an inode of its own.
struct TEntry {
  std::uint64_t level = 0, number = 0;
};

bool Parse(std::string_view path, TEntry& entry) {
  entry = {};
  while (!path.empty()) {
    const std::size_t end = std::min(path.find('/'), path.size());
    const std::string_view name = path.substr(0, end);
    path.remove_prefix(std::min(end + 1, path.size()));
    if (name.empty())
      continue;
    // A file has no entries; a name is a number below WIDTH, written as to_string writes it.
    if (entry.level > depth || name.size() > 4 || (name.size() > 1 && name.front() == '0'))
      return false;
    std::uint64_t index = 0;
    for (const char c : name) {
      if (c < '0' || c > '9')
        return false;
      index = index * 10 + static_cast<std::uint64_t>(c - '0');
    }
    if (index >= width)
      return false;
    entry.number = entry.number * width + index + 1;
    ++entry.level;
  }
  return true;
}

bool IsFile(const TEntry& entry) { return entry.level == depth + 1; }

int GetAttr(const char* path, struct stat* status, fuse_file_info*) {
  usleep(delay);
  TEntry entry;
  if (!Parse(path, entry))
    return -ENOENT;
  *status = {};
  status->st_ino = entry.number + 1;
  if (IsFile(entry)) {
    status->st_mode = S_IFREG | 0444;
    status->st_nlink = 1;
    status->st_size = 1 << 20;
  } else {
    status->st_mode = S_IFDIR | 0555;
    status->st_nlink = 2;
  }
  return 0;
}

int ReadDir(const char* path, void* buffer, fuse_fill_dir_t fill, off_t, fuse_file_info*,
            fuse_readdir_flags) {
  TEntry entry;
  if (!Parse(path, entry))
    return -ENOENT;
  if (IsFile(entry))
    return -ENOTDIR;
  fill(buffer, ".", nullptr, 0, static_cast<fuse_fill_dir_flags>(0));
  fill(buffer, "..", nullptr, 0, static_cast<fuse_fill_dir_flags>(0));
  for (std::uint64_t index = 0; index < width; ++index)
    fill(buffer, std::to_string(index).c_str(), nullptr, 0, static_cast<fuse_fill_dir_flags>(0));
  return 0;
}

int Open(const char* path, fuse_file_info*) {
  TEntry entry;
  return Parse(path, entry) ? 0 : -ENOENT;
}

// Every file reads as zeros.
int Read(const char*, char* buffer, std::size_t size, off_t offset, fuse_file_info*) {
  if (offset >= (1 << 20))
    return 0;
  const std::size_t count = std::min(size, static_cast<std::size_t>((1 << 20) - offset));
  std::memset(buffer, 0, count);
  return static_cast<int>(count);
}

void* Init(fuse_conn_info*, fuse_config* config) {
  config->use_ino = 1;
  config->entry_timeout = 0;
  config->attr_timeout = 0;
  config->negative_timeout = 0;
  return nullptr;
}

} // namespace

int main(int argc, char** argv) {
  if (argc != 5) {
    std::fprintf(stderr, "usage: slow-folder MOUNTPOINT WIDTH DEPTH DELAY\n");
    return 2;
  }
  width = std::strtoull(argv[2], nullptr, 10);
  depth = std::strtoull(argv[3], nullptr, 10);
  delay = static_cast<useconds_t>(std::strtoul(argv[4], nullptr, 10));
  if (width == 0 || width > 1000 || depth > 4) {
    std::fprintf(stderr, "slow-folder: WIDTH from 1 to 1000, DEPTH up to 4\n");
    return 2;
  }
  // The parent's end is the test's: FUSE takes SIGTERM as the signal to unmount.
  const pid_t parent = getppid();
  prctl(PR_SET_PDEATHSIG, SIGTERM);
  if (getppid() != parent)
    return 1;
  fuse_operations operations{};
  operations.getattr = GetAttr;
  operations.readdir = ReadDir;
  operations.open = Open;
  operations.read = Read;
  operations.init = Init;
  char options[] = "-oro,fsname=slow-folder";
  char foreground[] = "-f", single[] = "-s";
  char* arguments[] = {argv[0], foreground, single, options, argv[1], nullptr};
  const int status = fuse_main(5, arguments, &operations, nullptr);
  rmdir(argv[1]);
  return status;
}
