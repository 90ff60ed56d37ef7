#include "YEnc.h"

#include <algorithm>
#include <cerrno>
#include <exception>
#include <fstream>
#include <system_error>
#include <thread>
#include <vector>

namespace korvanta {

namespace {

namespace fs = std::filesystem;

// Each article is encoded on its own, from a line's start: articles can be counted apart. A few
// threads count consecutive runs of articles, each reading its own run, and the runs are handed
// on in order; memory stays the threads' buffers and one round's counts.
constexpr unsigned MostThreads = 8;
constexpr std::int64_t TaskBytes = std::int64_t{16} << 20;
constexpr std::int64_t MostArticlesPerTask = 4096;
constexpr std::size_t BufferBytes = std::size_t{1} << 17;

struct TReader {
  std::ifstream in;
  std::vector<char> buffer = std::vector<char>(BufferBytes);
};

// Counts the articles first to first + count of the file into counts, reading them with reader.
void CountArticles(TReader& reader, const fs::path& path, std::int64_t fileSize,
                   std::int64_t articleSize, std::int64_t first, std::int64_t count,
                   TYEncBody* counts) {
  reader.in.clear();
  reader.in.seekg(first * articleSize);
  TYEncCounter counter;
  for (std::int64_t article = 0; article < count; ++article) {
    std::int64_t left = std::min(articleSize, fileSize - (first + article) * articleSize);
    while (left > 0) {
      const std::int64_t piece = std::min<std::int64_t>(left, BufferBytes);
      reader.in.read(reader.buffer.data(), static_cast<std::streamsize>(piece));
      if (reader.in.gcount() != piece)
        throw EYEncRead("cannot read '" + path.string() + "' to its end",
                        reader.in.bad() ? errno : 0, fileSize);
      counter.Add(reinterpret_cast<const unsigned char*>(reader.buffer.data()),
                  static_cast<std::size_t>(piece));
      left -= piece;
    }
    counts[article] = counter.Finish();
  }
}

} // namespace

TYEncBody ScanFileYEnc(const fs::path& path, std::int64_t articleSize,
                       const std::function<void(const TYEncBody&)>& eachArticle) {
  std::error_code error;
  const auto size = static_cast<std::int64_t>(fs::file_size(path, error));
  if (error)
    throw EYEncRead("cannot read '" + path.string() + "': " + error.message(), error.value());
  if (articleSize <= 0)
    throw EYEncRead("an article holds 1 byte or more", EINVAL);
  const std::int64_t articles = size == 0 ? 0 : (size - 1) / articleSize + 1;
  const std::int64_t perTask =
      std::clamp<std::int64_t>(TaskBytes / articleSize, 1, MostArticlesPerTask);
  const auto threads = static_cast<unsigned>(std::clamp<std::int64_t>(
      std::min<std::int64_t>(std::thread::hardware_concurrency(), (articles - 1) / perTask + 1), 1,
      MostThreads));

  std::vector<TReader> readers(threads);
  for (TReader& reader : readers) {
    reader.in.open(path, std::ios::binary);
    if (!reader.in)
      throw EYEncRead("cannot open '" + path.string() + "'", errno);
  }
  std::vector<TYEncBody> counts(static_cast<std::size_t>(perTask) * threads);
  TYEncBody total;
  for (std::int64_t first = 0; first < articles; first += perTask * threads) {
    std::vector<std::exception_ptr> failures(threads);
    const auto task = [&](unsigned t) {
      try {
        const std::int64_t from = first + perTask * t;
        const std::int64_t count = std::clamp<std::int64_t>(articles - from, 0, perTask);
        CountArticles(readers[t], path, size, articleSize, from, count,
                      counts.data() + static_cast<std::size_t>(perTask) * t);
      } catch (...) {
        failures[t] = std::current_exception();
      }
    };
    std::vector<std::thread> helpers;
    for (unsigned t = 1; t < threads; ++t)
      helpers.emplace_back(task, t);
    task(0);
    for (std::thread& helper : helpers)
      helper.join();
    for (const std::exception_ptr& failure : failures)
      if (failure)
        std::rethrow_exception(failure);
    const std::int64_t done = std::min(articles - first, perTask * threads);
    for (std::int64_t i = 0; i < done; ++i) {
      total += counts[static_cast<std::size_t>(i)];
      if (eachArticle)
        eachArticle(counts[static_cast<std::size_t>(i)]);
    }
  }
  return total;
}

} // namespace korvanta
