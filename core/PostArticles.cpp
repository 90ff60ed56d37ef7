#include "PostArticles.h"

#include <string>

namespace korvanta {

TArticle ExpectedArticle(std::int64_t articleSize, std::string_view name, std::int64_t fileSize,
                         const TServerLimits& limits) {
  TArticle article;
  article.size = articleSize;
  const TYEncBody body = ExpectedYEncBody(articleSize);
  article.lines = body.lines;
  // The widest =y lines of the file: those of its last part, with the largest numbers.
  const std::int64_t parts = fileSize > 0 && articleSize > 0 ? (fileSize - 1) / articleSize + 1 : 1;
  const std::int64_t frame =
      limits.headerBytes + YEncFrameBytes(name, fileSize, parts, parts,
                                          std::max<std::int64_t>(1, fileSize - articleSize + 1),
                                          fileSize);
  article.encodedBytes = frame + body.bytes;
  // Checked against the bound: the expected count is passed by nearly every other article.
  const TYEncBody most = YEncBodyBound(articleSize);
  article.mostLines = most.lines;
  article.mostEncodedBytes = frame + most.bytes;
  article.exceedsLines = article.mostLines + YEncFrameLines > limits.lines;
  article.exceedsBytes = article.mostEncodedBytes > limits.bytes;
  return article;
}

std::int32_t MostLinesWithinServers(const TServerLimits& limits, std::string_view name,
                                    std::int64_t fileSize) {
  // An article grows with its lines, so the ones within the limits are a leading run.
  std::int32_t low = 0, high = MaxYEncLines;
  while (low < high) {
    const std::int32_t middle = high - (high - low) / 2;
    const TArticle article =
        ExpectedArticle(std::int64_t{middle} * YEncLineSize, name,
                        std::max<std::int64_t>(fileSize, middle * 128LL), limits);
    if (article.exceedsLines || article.exceedsBytes)
      high = middle - 1;
    else
      low = middle;
  }
  return low;
}

std::int32_t MostLinesWithinServersByDefault() {
  // A long name and a file of a terabyte: the =y lines of nearly any post fit in these.
  static const std::int32_t lines =
      MostLinesWithinServers(TServerLimits{}, std::string(100, 'x'), std::int64_t{1} << 40);
  return lines;
}

} // namespace korvanta
