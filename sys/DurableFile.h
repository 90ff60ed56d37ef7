#pragma once
// Whole-file reads and crash-safe replacement on POSIX systems, for the per-user store's file.
#include <cstddef>
#include <string>
#include <string_view>
#include <sys/types.h>

namespace korvanta {

// The system calls through which a file is replaced. Tests swap one of them to fail the way a
// full disk or a read-only file system fails; the program never changes them.
struct TFileSystemCalls {
  ssize_t (*Write)(int fd, const void* data, std::size_t size);
  int (*Fsync)(int fd);
  int (*Rename)(const char* from, const char* to);
};
TFileSystemCalls& FileSystemCalls();

// The file's bytes; false (errno set) when it cannot be read.
bool ReadWholeFile(const std::string& path, std::string& content);

// Creates the directory and the missing ones above it; false (errno set) when that fails.
bool MakeDirectories(const std::string& path);

// Replaces the file's content atomically and durably: a new file, created exclusively beside it,
// is written and flushed to disk, then renamed over the old one, and the directory is flushed.
// A crash at any moment leaves the old file or the new one. With keepOldAs, the old file is
// first renamed to that path instead of being replaced. False (errno set) on failure; the old
// file is then untouched, unless only the final flush of the directory failed.
bool ReplaceFileDurably(const std::string& path, std::string_view content, const std::string& keepOldAs = {});

// Removes temporary files that ReplaceFileDurably left behind for path when its process died.
// Call it only while no other process can be replacing that file.
void RemoveStaleTemporaries(const std::string& path);

} // namespace korvanta
