#include "YEnc.h"

#include "Processors.h"

#ifndef _WIN32
#include <fcntl.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <cerrno>
#include <condition_variable>
#include <exception>
#include <fstream>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

namespace korvanta {

namespace {

namespace fs = std::filesystem;

// Each article is encoded on its own, from a line's start: articles can be counted apart. The
// files are cut into tasks, each a run of consecutive articles (of one large file, or of several
// small ones), taken in order by as many threads as the process may run on, the caller's among
// them; the caller hands the counts on in order. Memory stays the threads' buffers and the
// counts of the tasks under way, of which there are never more than some per thread.
constexpr std::int64_t TaskBytes = std::int64_t{16} << 20;
constexpr std::int64_t MostArticlesPerTask = 4096;
// Small files go together up to this many bytes: a task per file of some kilobytes would cost
// more in handing it over than in counting it.
constexpr std::int64_t GroupBytes = std::int64_t{1} << 20;
constexpr std::size_t BufferBytes = std::size_t{1} << 17;
constexpr std::size_t TasksPerThread = 16;

struct TFile {
  const fs::path* path;
  std::int64_t size;
  std::int64_t articles;
  std::error_code error; // of its size
};

// count articles from the file's article first, on through the files that follow (files of
// them in all, empty ones too, which are opened all the same, as the posting tools will).
struct TTask {
  std::size_t file;
  std::size_t files;
  std::int64_t first;
  std::int64_t count;
};

// A file read from its offsets: by pread where there is one, so that the threads share nothing
// (each ifstream takes the library's locks).
class TReader {
public:
  // size: what the system states, for the message of a file that gives less.
  TReader(const fs::path& path, std::int64_t size) : FPath(path), FSize(size) {
#ifdef _WIN32
    FIn.open(path, std::ios::binary);
    if (!FIn)
#else
    FFd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY);
    if (FFd < 0)
#endif
      Failed(errno);
  }
#ifndef _WIN32
  ~TReader() { ::close(FFd); }
#endif
  TReader(const TReader&) = delete;
  TReader& operator=(const TReader&) = delete;

  void Seek(std::int64_t offset) {
#ifdef _WIN32
    FIn.seekg(offset);
#else
    FOffset = offset;
#endif
  }

  // The next size bytes, or EYEncRead.
  void Read(char* into, std::size_t size) {
#ifdef _WIN32
    FIn.read(into, static_cast<std::streamsize>(size));
    if (static_cast<std::size_t>(FIn.gcount()) != size)
      Short(FIn.bad() ? errno : 0);
#else
    while (size > 0) {
      const ssize_t got = ::pread(FFd, into, size, FOffset);
      if (got < 0 && errno == EINTR)
        continue;
      if (got <= 0)
        Short(got < 0 ? errno : 0);
      into += got;
      size -= static_cast<std::size_t>(got);
      FOffset += got;
    }
#endif
  }

private:
  [[noreturn]] void Failed(int error) const {
    throw EYEncRead("cannot open '" + FPath.string() + "'", error);
  }
  // error: the system's, or 0 where the file gives fewer bytes than stated (as those of sysfs).
  [[noreturn]] void Short(int error) const {
    throw EYEncRead("cannot read '" + FPath.string() + "' to its end", error, FSize);
  }

  const fs::path& FPath;
  const std::int64_t FSize;
#ifdef _WIN32
  std::ifstream FIn;
#else
  int FFd = -1;
  off_t FOffset = 0;
#endif
};

// Calls each(file, articles) for the files of the task, in order, with their articles in it.
template <typename TEach>
void ForEachFileOf(const TTask& task, const std::vector<TFile>& files, const TEach& each) {
  std::int64_t first = task.first, left = task.count;
  for (std::size_t file = task.file; file < task.file + task.files; ++file, first = 0) {
    const std::int64_t articles = std::min(left, files[file].articles - first);
    each(file, first, articles);
    left -= articles;
  }
}

// Counts the task's articles into counts, reading them into buffer; reading is the file being
// read, the one that failed when it raises EYEncRead.
void CountArticles(const std::vector<TFile>& files, const TTask& task, std::int64_t articleSize,
                   std::vector<char>& buffer, std::vector<TYEncBody>& counts,
                   std::size_t& reading) {
  counts.resize(static_cast<std::size_t>(task.count));
  TYEncBody* next = counts.data();
  ForEachFileOf(task, files, [&](std::size_t at, std::int64_t first, std::int64_t articles) {
    reading = at;
    const TFile& file = files[at];
    if (file.error)
      throw EYEncRead("cannot read '" + file.path->string() + "': " + file.error.message(),
                      file.error.value());
    TReader in(*file.path, file.size);
    in.Seek(first * articleSize);
    TYEncCounter counter;
    for (std::int64_t article = first; article < first + articles; ++article) {
      std::int64_t left = std::min(articleSize, file.size - article * articleSize);
      while (left > 0) {
        const std::int64_t piece = std::min<std::int64_t>(left, BufferBytes);
        in.Read(buffer.data(), static_cast<std::size_t>(piece));
        counter.Add(reinterpret_cast<const unsigned char*>(buffer.data()),
                    static_cast<std::size_t>(piece));
        left -= piece;
      }
      *next++ = counter.Finish();
    }
  });
}

class TScan {
public:
  // failed: set to the file that cannot be read, before the error is raised.
  TScan(const std::vector<fs::path>& paths, std::int64_t articleSize, std::size_t& failed)
      : FArticleSize(articleSize), FFailed(failed) {
    if (articleSize <= 0)
      throw EYEncRead("an article holds 1 byte or more", EINVAL);
    const std::int64_t perTask =
        std::clamp<std::int64_t>(TaskBytes / articleSize, 1, MostArticlesPerTask);
    for (const fs::path& path : paths) {
      const std::size_t file = FFiles.size();
      std::error_code error;
      const auto size = static_cast<std::int64_t>(fs::file_size(path, error));
      // A file whose size cannot be had fails in its turn, as one that cannot be read does.
      const std::int64_t articles = error || size == 0 ? 0 : (size - 1) / articleSize + 1;
      FFiles.push_back({&path, error ? -1 : size, articles, error});
      const bool small = !error && size < GroupBytes;
      if (small && !FTasks.empty() && FGroupBytes + size <= GroupBytes &&
          FTasks.back().count + articles <= MostArticlesPerTask) {
        ++FTasks.back().files;
        FTasks.back().count += articles;
        FGroupBytes += size;
        continue;
      }
      for (std::int64_t first = 0;;) {
        FTasks.push_back({file, 1, first, std::min(perTask, articles - first)});
        first += perTask;
        if (first >= articles)
          break;
      }
      FGroupBytes = small ? size : GroupBytes; // a large file's last run starts no group
    }
    const unsigned threads = static_cast<unsigned>(
        std::min<std::size_t>(UsableProcessors(), std::max<std::size_t>(FTasks.size(), 1)));
    FWindow = threads * TasksPerThread;
    FSlots.resize(FWindow);
    FHelpers = threads - 1;
  }

  std::vector<TYEncBody> Run(const std::function<void(std::size_t, const TYEncBody&)>& each) {
    std::vector<TYEncBody> sums(FFiles.size());
    std::vector<std::thread> helpers;
    // Whatever ends the scan, the helpers stop before it returns.
    struct TEnd {
      TScan& scan;
      std::vector<std::thread>& helpers;
      ~TEnd() {
        {
          const std::lock_guard lock(scan.FMutex);
          scan.FEnded = true;
        }
        scan.FTaskFree.notify_all();
        for (std::thread& helper : helpers)
          helper.join();
      }
    } end{*this, helpers};
    for (unsigned t = 0; t < FHelpers; ++t)
      helpers.emplace_back([this] { Help(); });

    std::vector<char> buffer(BufferBytes);
    std::vector<TYEncBody> counts;
    std::exception_ptr failure;
    std::size_t failedAt = 0;
    for (std::size_t delivered = 0; delivered < FTasks.size(); ++delivered) {
      TSlot& slot = FSlots[delivered % FWindow];
      std::unique_lock lock(FMutex);
      // Takes on tasks itself until the next one to hand on is done.
      while (!slot.done) {
        if (TaskFree())
          CountNext(lock, buffer);
        else
          FTaskDone.wait(lock);
      }
      slot.done = false;
      counts.swap(slot.counts);
      failure = slot.failure;
      failedAt = slot.failedAt;
      slot.failure = nullptr;
      ++FDelivered; // which frees one more task
      lock.unlock();
      FTaskFree.notify_one();
      // A task that failed hands on the files before the one that failed.
      const TTask& task = FTasks[delivered];
      const std::size_t upTo = failure ? failedAt : task.file + task.files;
      const TYEncBody* article = counts.data();
      ForEachFileOf(task, FFiles, [&](std::size_t file, std::int64_t, std::int64_t articles) {
        for (std::int64_t i = 0; i < articles && file < upTo; ++i, ++article) {
          sums[file] += *article;
          if (each)
            each(file, *article);
        }
      });
      if (failure) {
        FFailed = failedAt;
        std::rethrow_exception(failure);
      }
    }
    return sums;
  }

private:
  struct TSlot {
    bool done = false;
    std::vector<TYEncBody> counts;
    std::exception_ptr failure;
    std::size_t failedAt = 0; // the file
  };

  void Help() {
    std::vector<char> buffer(BufferBytes);
    std::unique_lock lock(FMutex);
    for (;;) {
      FTaskFree.wait(lock, [this] { return FEnded || TaskFree(); });
      if (FEnded)
        return;
      CountNext(lock, buffer);
    }
  }

  // A task not taken yet whose slot is free (under the lock).
  bool TaskFree() const { return FNext < FTasks.size() && FNext < FDelivered + FWindow; }

  // Takes the next task and counts it, without the lock meanwhile.
  void CountNext(std::unique_lock<std::mutex>& lock, std::vector<char>& buffer) {
    const std::size_t task = FNext++;
    lock.unlock();
    Count(task, buffer);
    lock.lock();
  }

  // Counts a task into its slot, which no one else touches until it is marked done.
  void Count(std::size_t task, std::vector<char>& buffer) {
    TSlot& slot = FSlots[task % FWindow];
    try {
      CountArticles(FFiles, FTasks[task], FArticleSize, buffer, slot.counts, slot.failedAt);
    } catch (...) {
      slot.failure = std::current_exception();
    }
    {
      const std::lock_guard lock(FMutex);
      slot.done = true;
    }
    FTaskDone.notify_one(); // only the caller waits for it
  }

  const std::int64_t FArticleSize;
  std::size_t& FFailed;
  std::vector<TFile> FFiles;
  std::vector<TTask> FTasks;
  std::int64_t FGroupBytes = 0; // of the last task, while it takes small files
  std::size_t FWindow = 1;
  unsigned FHelpers = 0;
  std::vector<TSlot> FSlots;
  std::mutex FMutex;
  // Tiny tasks (small files) come and go by the thousand: each wakes only whom it concerns.
  std::condition_variable FTaskFree, FTaskDone;
  std::size_t FNext = 0, FDelivered = 0;
  bool FEnded = false;
};

} // namespace

std::vector<TYEncBody> ScanFilesYEnc(const std::vector<fs::path>& paths, std::int64_t articleSize,
                                     const std::function<void(std::size_t, const TYEncBody&)>& each,
                                     std::size_t* failedFile) {
  std::size_t failed = 0;
  try {
    TScan scan(paths, articleSize, failed);
    return scan.Run(each);
  } catch (const EYEncRead&) {
    if (failedFile)
      *failedFile = failed;
    throw;
  }
}

TYEncBody ScanFileYEnc(const fs::path& path, std::int64_t articleSize,
                       const std::function<void(const TYEncBody&)>& eachArticle) {
  return ScanFilesYEnc({path}, articleSize,
                       [&eachArticle](std::size_t, const TYEncBody& article) {
                         if (eachArticle)
                           eachArticle(article);
                       })
      .front();
}

} // namespace korvanta
