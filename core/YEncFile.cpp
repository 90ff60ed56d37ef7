#include "YEnc.h"

#include "Processors.h"

#include <algorithm>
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
// files are cut into tasks, a run of consecutive articles of one file each (a small file is one
// task), taken in order by as many threads as the process may run on, the caller's among them;
// the caller hands the counts on in order. Memory stays the threads' buffers and the counts of
// the tasks under way, of which there are never more than a few per thread.
constexpr std::int64_t TaskBytes = std::int64_t{16} << 20;
constexpr std::int64_t MostArticlesPerTask = 4096;
constexpr std::size_t BufferBytes = std::size_t{1} << 17;
constexpr std::size_t TasksPerThread = 3;

struct TFile {
  const fs::path* path;
  std::int64_t size;
  std::int64_t articles;
  std::error_code error; // of its size
};

struct TTask {
  std::size_t file;
  std::int64_t first; // article
  std::int64_t count;
};

// Counts the task's articles into counts, reading them into buffer.
void CountArticles(const TFile& file, const TTask& task, std::int64_t articleSize,
                   std::vector<char>& buffer, std::vector<TYEncBody>& counts) {
  if (file.error)
    throw EYEncRead("cannot read '" + file.path->string() + "': " + file.error.message());
  std::ifstream in(*file.path, std::ios::binary);
  if (!in)
    throw EYEncRead("cannot open '" + file.path->string() + "'");
  in.seekg(task.first * articleSize);
  counts.resize(static_cast<std::size_t>(task.count));
  TYEncCounter counter;
  for (std::int64_t article = 0; article < task.count; ++article) {
    std::int64_t left = std::min(articleSize, file.size - (task.first + article) * articleSize);
    while (left > 0) {
      const std::int64_t piece = std::min<std::int64_t>(left, BufferBytes);
      in.read(buffer.data(), static_cast<std::streamsize>(piece));
      if (in.gcount() != piece)
        throw EYEncRead("cannot read '" + file.path->string() + "' to its end");
      counter.Add(reinterpret_cast<const unsigned char*>(buffer.data()),
                  static_cast<std::size_t>(piece));
      left -= piece;
    }
    counts[static_cast<std::size_t>(article)] = counter.Finish();
  }
}

class TScan {
public:
  // failed: set to the file that cannot be read, before the error is raised.
  TScan(const std::vector<fs::path>& paths, std::int64_t articleSize, std::size_t& failed)
      : FArticleSize(articleSize), FFailed(failed) {
    if (articleSize <= 0)
      throw EYEncRead("an article holds 1 byte or more");
    const std::int64_t perTask =
        std::clamp<std::int64_t>(TaskBytes / articleSize, 1, MostArticlesPerTask);
    for (const fs::path& path : paths) {
      const std::size_t file = FFiles.size();
      std::error_code error;
      const auto size = static_cast<std::int64_t>(fs::file_size(path, error));
      // A file whose size cannot be had fails in its turn, as one that cannot be read does.
      const std::int64_t articles = error || size == 0 ? 0 : (size - 1) / articleSize + 1;
      FFiles.push_back({&path, error ? -1 : size, articles, error});
      // An empty file too is opened, as the posting tools will.
      std::int64_t first = 0;
      do {
        FTasks.push_back({file, first, std::min(perTask, articles - first)});
        first += perTask;
      } while (first < articles);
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
        scan.FChanged.notify_all();
        for (std::thread& helper : helpers)
          helper.join();
      }
    } end{*this, helpers};
    for (unsigned t = 0; t < FHelpers; ++t)
      helpers.emplace_back([this] { Help(); });

    std::vector<char> buffer(BufferBytes);
    std::vector<TYEncBody> counts;
    std::exception_ptr failure;
    for (std::size_t delivered = 0; delivered < FTasks.size(); ++delivered) {
      TSlot& slot = FSlots[delivered % FWindow];
      std::unique_lock lock(FMutex);
      // Takes on tasks itself until the next one to hand on is done.
      while (!slot.done) {
        if (FNext < FTasks.size() && FNext < FDelivered + FWindow) {
          const std::size_t task = FNext++;
          lock.unlock();
          Count(task, buffer);
          lock.lock();
        } else {
          FChanged.wait(lock);
        }
      }
      slot.done = false;
      counts.swap(slot.counts);
      failure = slot.failure;
      slot.failure = nullptr;
      ++FDelivered;
      lock.unlock();
      FChanged.notify_all();
      const std::size_t file = FTasks[delivered].file;
      if (failure) {
        FFailed = file;
        std::rethrow_exception(failure);
      }
      for (const TYEncBody& article : counts) {
        sums[file] += article;
        if (each)
          each(file, article);
      }
    }
    return sums;
  }

private:
  struct TSlot {
    bool done = false;
    std::vector<TYEncBody> counts;
    std::exception_ptr failure;
  };

  void Help() {
    std::vector<char> buffer(BufferBytes);
    std::unique_lock lock(FMutex);
    for (;;) {
      FChanged.wait(lock, [this] {
        return FEnded || (FNext < FTasks.size() && FNext < FDelivered + FWindow);
      });
      if (FEnded)
        return;
      const std::size_t task = FNext++;
      lock.unlock();
      Count(task, buffer);
      lock.lock();
    }
  }

  // Counts a task into its slot, which no one else touches until it is marked done.
  void Count(std::size_t task, std::vector<char>& buffer) {
    TSlot& slot = FSlots[task % FWindow];
    try {
      CountArticles(FFiles[FTasks[task].file], FTasks[task], FArticleSize, buffer, slot.counts);
    } catch (...) {
      slot.failure = std::current_exception();
    }
    {
      const std::lock_guard lock(FMutex);
      slot.done = true;
    }
    FChanged.notify_all();
  }

  const std::int64_t FArticleSize;
  std::size_t& FFailed;
  std::vector<TFile> FFiles;
  std::vector<TTask> FTasks;
  std::size_t FWindow = 1;
  unsigned FHelpers = 0;
  std::vector<TSlot> FSlots;
  std::mutex FMutex;
  std::condition_variable FChanged;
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
