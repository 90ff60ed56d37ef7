#pragma once
// yEnc articles as the posting tools write them: Nyuu and ngPost cut a file into articles of a
// number of source bytes and encode each with yEnc (the yencode encoder) in lines of 128
// characters. Here are the exact count of an article's lines and bytes (TYEncCounter, for files
// that can be read), the expected count for data like RAR volumes (ExpectedYEncBody), and the
// bytes of whole articles with their =y lines and headers, which the servers' limits are about.
#include "Exception.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace korvanta {

// The characters per line that korvanta-calc plans for (Nyuu's --article-line-size).
inline constexpr std::int32_t YEncLineSize = 128;

// The bytes a server is assumed to take per article unless told otherwise, and the bytes allowed
// for an article's headers (those of the poster and those the server adds).
inline constexpr std::int64_t DefaultServerArticleBytes = 1000000;
inline constexpr std::int64_t DefaultHeaderBytes = 1024;

// An article's body: its encoded data lines, and their bytes each with its CRLF.
struct TYEncBody {
  std::int64_t lines = 0;
  std::int64_t bytes = 0;

  TYEncBody& operator+=(const TYEncBody& other) {
    lines += other.lines;
    bytes += other.bytes;
    return *this;
  }
  friend bool operator==(const TYEncBody&, const TYEncBody&) = default;
};

// Counts the encoding of one article fed in pieces, exactly as the encoder writes it, without
// writing it: constant memory at any size.
class TYEncCounter {
public:
  void Add(const unsigned char* data, std::size_t size);
  // The article's body; the counter is then ready for the next article.
  TYEncBody Finish();

private:
  void AddByte(unsigned char byte);
  std::int32_t FColumn = 0; // 0: the next byte starts a line
  std::int64_t FLines = 0;
  std::int64_t FCharacters = 0;
  bool FEndsInBlank = false; // the last character written is a bare TAB or space
};

// The same count, one byte at a time: the plain statement of the rule, which the counter's
// faster path is checked against.
TYEncBody YEncBodyByteByByte(const unsigned char* data, std::size_t size);

// The expected body of an article of this many bytes of data like RAR volumes (every byte value
// about equally frequent), at 128 characters a line.
TYEncBody ExpectedYEncBody(std::int64_t sourceBytes);

// How far above the expected count the bound below lies, in standard deviations: an article of
// such data passes it with a chance of about 1 in 10^9 (the normal approximation of the escapes'
// count), so that no article of a post of millions does in practice.
inline constexpr double YEncBoundDeviations = 6;

// The most lines and bytes that an article of this many bytes of such data takes: the expected
// count plus YEncBoundDeviations standard deviations of the escapes and of the bytes a line holds.
TYEncBody YEncBodyBound(std::int64_t sourceBytes);

// The bytes of the three =y lines around one article's body, each with its CRLF, as Nyuu writes
// them: part 'part' of 'parts' of a file of fileSize bytes named name, the article holding the
// file's bytes begin to end (from 1).
std::int64_t YEncFrameBytes(std::string_view name, std::int64_t fileSize, std::int64_t part,
                            std::int64_t parts, std::int64_t begin, std::int64_t end);

// A file posted in articles of articleSize source bytes.
struct TPostedFile {
  std::string name;
  std::int64_t size = 0;
};

// A file's articles on the wire: headerBytes for each one's headers, its =y lines, and its body
// as body gives it for an article of so many bytes (the last article shorter).
std::int64_t WireBytesOfFile(const TPostedFile& file, std::int64_t articleSize,
                             std::int64_t headerBytes,
                             const std::function<TYEncBody(std::int64_t)>& body);

// A file that cannot be read to the end: the system's error (errno), or none where the file
// gave fewer bytes than its stated size (as a file of sysfs does), for the caller to word.
class EYEncRead : public Exception {
public:
  EYEncRead(const std::string& message, int error, std::int64_t statedSize = 0)
      : Exception(message), Error(error), StatedSize(statedSize) {}
  int Error;
  std::int64_t StatedSize;
};

// Reads the files once in pieces (constant memory), counts each of their articles of
// articleSize bytes and hands each to eachArticle (when given) with its file's index, in order:
// file by file, each file's from its first; returns each file's sum. The work is spread over as
// many threads as the process may run on, over the files and within each; eachArticle is called
// on the caller's thread. Raises EYEncRead when a file cannot be read, after handing on the
// articles of every file before it, with *failedFile (when given) set to that file's index.
std::vector<TYEncBody>
ScanFilesYEnc(const std::vector<std::filesystem::path>& paths, std::int64_t articleSize,
              const std::function<void(std::size_t file, const TYEncBody&)>& eachArticle = {},
              std::size_t* failedFile = nullptr);

// The same for one file: its sum.
TYEncBody ScanFileYEnc(const std::filesystem::path& path, std::int64_t articleSize,
                       const std::function<void(const TYEncBody&)>& eachArticle = {});

} // namespace korvanta
