#pragma once
// Whole-file reads and crash-safe replacement on POSIX systems, for the per-user store's file.
#include <cstddef>
#include <string>
#include <string_view>
#include <sys/types.h>

namespace korvanta {

// The system calls through which the store's file is locked, read and replaced. Tests swap one
// of them to fail the way a full disk or a read-only file system fails, or to learn that a lock
// is being waited for; the program never changes them.
struct TFileSystemCalls {
  ssize_t (*Read)(int fd, void* data, std::size_t size);
  ssize_t (*Write)(int fd, const void* data, std::size_t size);
  int (*Fsync)(int fd);
  int (*Rename)(const char* from, const char* to);
  int (*Link)(const char* from, const char* to);
  int (*Flock)(int fd, int operation);
};
TFileSystemCalls& FileSystemCalls();

// Larger files are not read: no settings file comes near this size.
inline constexpr std::size_t ReadSizeLimit = 16 * 1024 * 1024;

enum class TReadResult {
  Read,
  Missing,
  NotAFile, // a directory, a pipe, a device, or a file over ReadSizeLimit: not opened for long
  Failed,   // it could not be read (errno set)
};

// The file's bytes. Opening never waits (for a pipe without a writer, say) and nothing but a
// regular file of at most ReadSizeLimit bytes is read.
TReadResult ReadWholeFile(const std::string& path, std::string& content);

// The path with every symbolic link along its last part followed, as far as it leads: the file
// that writing through path changes. A link to a missing file gives that file's path.
std::string FollowLinks(const std::string& path);

// Whether ReplaceFileDurably could put a new file at path as far as the directory goes: this
// user may create a file in it (tried for real, and removed at once).
bool CanCreateBeside(const std::string& path);

// Creates the directory and the missing ones above it; false (errno set) when that fails.
bool MakeDirectories(const std::string& path);

// Replaces the file's content atomically and durably: a new file, created exclusively beside it,
// is written and flushed to disk, then renamed over the old one, and the directory is flushed.
// A crash at any moment leaves the old file or the new one. With keepOldAs (a name that is not
// taken), the old file is kept under that name too: a second link to it where the file system
// has links, else it is renamed there and put back when the new file cannot take its place.
// False (errno set) on failure; the old file is then untouched. The rename is what counts: a
// directory that cannot be flushed after it (some network and FUSE file systems refuse) is told
// once on standard error, and the replacement has succeeded.
bool ReplaceFileDurably(const std::string& path, std::string_view content,
                        const std::string& keepOldAs = {});

// Removes temporary files that ReplaceFileDurably left behind for path when its process died.
// Call it only while no other process can be replacing that file.
void RemoveStaleTemporaries(const std::string& path);

} // namespace korvanta
