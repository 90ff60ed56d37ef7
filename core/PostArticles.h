#pragma once
// A post's articles as news servers take them: one full article's real lines and bytes for data
// like RAR volumes (YEnc.h), checked against the servers' limits, and the most lines per article
// that stay within them, which bounds the advice for par2's block limit (PostPlan.h).
#include "PostPlan.h"
#include "YEnc.h"

#include <cstdint>
#include <string_view>

namespace korvanta {

// The three =y lines around each article's data.
inline constexpr std::int64_t YEncFrameLines = 3;

// What most servers take: a body (data and =y lines) of at most so many lines of 128 characters,
// an article of at most so many bytes; and the bytes allowed for an article's headers.
struct TServerLimits {
  std::int64_t lines = MaxServerArticleLines;
  std::int64_t bytes = DefaultServerArticleBytes;
  std::int64_t headerBytes = DefaultHeaderBytes;
};

struct TArticle {
  std::int64_t size = 0;         // source bytes
  std::int64_t lines = 0;        // encoded data lines
  std::int64_t encodedBytes = 0; // the whole article: headers, =y lines and body
  // The most that such an article takes (YEncBodyBound), which the limits are checked against:
  // the lines and bytes above for an article counted exactly.
  std::int64_t mostLines = 0;
  std::int64_t mostEncodedBytes = 0;
  bool exceedsLines = false; // its body (data and =y lines) may have more lines than servers take
  bool exceedsBytes = false; // it may have more bytes than servers take
};

// A full article of articleSize bytes of data like RAR volumes, its =y lines as wide as they are
// in the post's largest file (named name, of fileSize bytes): the expected lines and bytes, and
// the bound on them.
TArticle ExpectedArticle(std::int64_t articleSize, std::string_view name, std::int64_t fileSize,
                         const TServerLimits& limits);

// The most yEnc lines of 128 source bytes per article (up to MaxYEncLines) at which such an
// article stays within the limits; 0 when not even one line does.
std::int32_t MostLinesWithinServers(const TServerLimits& limits, std::string_view name,
                                    std::int64_t fileSize);

} // namespace korvanta
