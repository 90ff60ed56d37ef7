#include "YEnc.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__GNUC__) && defined(__x86_64__) && !defined(_WIN32)
#include <immintrin.h>
#endif

namespace korvanta {

namespace {

constexpr std::int32_t LineSize = YEncLineSize;

// Which source bytes are escaped where, by their encoded value (the byte plus 42): NUL, LF, CR
// and '=' anywhere; TAB and space also at a line's first and last character; '.' also at its
// first, so that no line starts with a dot for NNTP to double.
constexpr unsigned char Encoded(unsigned char byte) {
  return static_cast<unsigned char>(byte + 42);
}
constexpr bool IsCritical(unsigned char byte) {
  const unsigned char c = Encoded(byte);
  return c == 0 || c == '\n' || c == '\r' || c == '=';
}
constexpr bool IsBlank(unsigned char byte) {
  const unsigned char c = Encoded(byte);
  return c == '\t' || c == ' ';
}
constexpr bool EscapedLast(unsigned char byte) { return IsCritical(byte) || IsBlank(byte); }
constexpr bool EscapedFirst(unsigned char byte) {
  return EscapedLast(byte) || Encoded(byte) == '.';
}

template <bool (*Rule)(unsigned char)> constexpr std::array<unsigned char, 256> Widths() {
  std::array<unsigned char, 256> widths{};
  for (int byte = 0; byte < 256; ++byte)
    widths[static_cast<std::size_t>(byte)] = Rule(static_cast<unsigned char>(byte)) ? 2 : 1;
  return widths;
}
constexpr auto MiddleWidth = Widths<IsCritical>();
constexpr auto FirstWidth = Widths<EscapedFirst>();
constexpr auto LastWidth = Widths<EscapedLast>();

// The bytes a line takes at most: 1 first, 126 middle and 1 last character, none escaped.
constexpr std::size_t LineSpan = 128;

#if defined(__GNUC__)
#define KORVANTA_INLINE [[gnu::always_inline]] inline
#else
#define KORVANTA_INLINE inline
#endif

// The critical bytes of words runs of 64 bytes from p, one bit each, a word per run (by SSE2
// where there is, which every x86-64 processor has).
KORVANTA_INLINE void CriticalWordsPlain(const unsigned char* p, std::size_t words,
                                        std::uint64_t* bits) {
#if defined(__SSE2__)
  const __m128i nul = _mm_set1_epi8(static_cast<char>(214));
  const __m128i lf = _mm_set1_epi8(static_cast<char>(224));
  const __m128i cr = _mm_set1_epi8(static_cast<char>(227));
  const __m128i equals = _mm_set1_epi8(static_cast<char>(19));
  for (std::size_t word = 0; word < words; ++word, p += 64) {
    std::uint64_t w = 0;
    for (int quarter = 0; quarter < 4; ++quarter) {
      const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + quarter * 16));
      const __m128i hit =
          _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(v, nul), _mm_cmpeq_epi8(v, lf)),
                       _mm_or_si128(_mm_cmpeq_epi8(v, cr), _mm_cmpeq_epi8(v, equals)));
      w |= static_cast<std::uint64_t>(static_cast<unsigned>(_mm_movemask_epi8(hit)))
           << (quarter * 16);
    }
    bits[word] = w;
  }
#else
  for (std::size_t word = 0; word < words; ++word, p += 64) {
    std::uint64_t w = 0;
    for (int i = 0; i < 64; ++i)
      w |= static_cast<std::uint64_t>(MiddleWidth[p[i]] - 1) << i;
    bits[word] = w;
  }
#endif
}

// One bit per byte of p[0..127], set where the byte is critical.
struct TCriticalBits {
  std::uint64_t words[2];

  explicit TCriticalBits(const unsigned char* p) { CriticalWordsPlain(p, 2, words); }

  // The set bits among bytes 0 to last.
  int Through(int last) const {
    if (last < 63)
      return std::popcount(words[0] & ((std::uint64_t{2} << last) - 1));
    const int high = last - 64;
    return std::popcount(words[0]) +
           (high < 0    ? 0
            : high < 63 ? std::popcount(words[1] & ((std::uint64_t{2} << high) - 1))
                        : std::popcount(words[1]));
  }
  int At(int index) const { return static_cast<int>((words[index >> 6] >> (index & 63)) & 1); }
};

// One whole line from its first byte, where at least LineSpan bytes follow: the bytes it takes,
// and its characters added to characters. The middle bytes 1..k bring the line from the first
// character's width w to w + k + (critical among them); it ends once that reaches 127. Starting
// from k = 126 - w - (critical among 1..126 - w) undershoots by at most the few escapes skipped,
// so a step or two finds k.
std::size_t WholeLine(const unsigned char* p, std::int64_t& characters) {
  const TCriticalBits critical(p);
  const int first = FirstWidth[p[0]];
  const int target = LineSize - 1 - first;
  const int bit0 = critical.At(0);
  int k = target - (critical.Through(target) - bit0);
  int column = first + k + (critical.Through(k) - bit0);
  while (column < LineSize - 1) {
    ++k;
    column += 1 + critical.At(k);
  }
  if (column == LineSize - 1) {
    characters += column + LastWidth[p[k + 1]];
    return static_cast<std::size_t>(k) + 2;
  }
  characters += column;
  return static_cast<std::size_t>(k) + 1;
}

// Whole lines over a block at a time: first the critical bytes of the block as bits (no
// dependence between bytes, so they go at the cache's pace), then the lines one after the other
// over the bits, a few instructions each. Both are compiled twice on x86-64, for the processor's
// baseline and for one with AVX2 and popcnt (without popcnt a count of bits is a dozen
// instructions); the newer is taken where the processor has it.
constexpr std::size_t BlockWords = 128; // 8 KiB of data, 1 KiB of bits
constexpr std::size_t BlockBytes = BlockWords * 64;
// A block that holds at least one whole line after its bits are made (3 words of them).
constexpr std::size_t LeastBlockBytes = 192;

// The whole lines from p (at a line's start) while a whole line's bytes follow within the
// block's bits: the bytes they take; their lines and characters are added.
template <void (*MakeBits)(const unsigned char*, std::size_t, std::uint64_t*)>
KORVANTA_INLINE std::size_t WholeLinesWith(const unsigned char* p, std::size_t size,
                                           std::int64_t& lines, std::int64_t& characters) {
  std::uint64_t bits[BlockWords + 1];
  const std::size_t words = std::min(size, BlockBytes) / 64;
  MakeBits(p, words, bits);
  bits[words] = 0;
  const std::size_t limit = words * 64 - LineSpan; // a line may start up to here
  std::size_t at = 0;
  std::int64_t count = 0, chars = 0;
  while (at <= limit) {
    // The line's middle bytes from at + 1 as the bits of lo (the first 64) and hi; two
    // shifts for the upper word, so that a shift of 0 stays defined.
    const std::size_t from = at + 1;
    const std::size_t word = from >> 6;
    const unsigned shift = static_cast<unsigned>(from & 63);
    const auto pair = [&](std::size_t w) {
      return (bits[w] >> shift) | ((bits[w + 1] << (63 - shift)) << 1);
    };
    const std::uint64_t lo = pair(word), hi = pair(word + 1);
    // The critical bytes among the first n middle bytes (n <= 127).
    const auto critical = [lo, hi](int n) {
      return n >= 64 ? std::popcount(lo) + std::popcount(hi & ((std::uint64_t{1} << (n - 64)) - 1))
                     : std::popcount(lo & ((std::uint64_t{1} << n) - 1));
    };
    const int first = FirstWidth[p[at]];
    const int target = LineSize - 1 - first;
    // As in WholeLine: k + critical(k) <= target here, and a step or two more reach it.
    int k = target - critical(target);
    int column = first + k + critical(k);
    while (column < LineSize - 1) {
      column += 1 + static_cast<int>(k < 64 ? (lo >> k) & 1 : (hi >> (k - 64)) & 1);
      ++k;
    }
    ++count;
    if (column == LineSize - 1) {
      chars += column + LastWidth[p[at + static_cast<std::size_t>(k) + 1]];
      at += static_cast<std::size_t>(k) + 2;
    } else {
      chars += column;
      at += static_cast<std::size_t>(k) + 1;
    }
  }
  lines += count;
  characters += chars;
  return at;
}

std::size_t WholeLinesPlain(const unsigned char* p, std::size_t size, std::int64_t& lines,
                            std::int64_t& characters) {
  return WholeLinesWith<CriticalWordsPlain>(p, size, lines, characters);
}

// Not on Windows, where GCC does not align the stack for AVX's registers.
#if defined(__GNUC__) && defined(__x86_64__) && !defined(_WIN32)
#define KORVANTA_YENC_AVX2 1
#define KORVANTA_AVX2 __attribute__((target("avx2,bmi,bmi2,popcnt,lzcnt")))

KORVANTA_AVX2 void CriticalWordsAvx2(const unsigned char* p, std::size_t words,
                                     std::uint64_t* bits) {
  const __m256i nul = _mm256_set1_epi8(static_cast<char>(214));
  const __m256i lf = _mm256_set1_epi8(static_cast<char>(224));
  const __m256i cr = _mm256_set1_epi8(static_cast<char>(227));
  const __m256i equals = _mm256_set1_epi8(static_cast<char>(19));
  const auto hits = [&](__m256i v) KORVANTA_AVX2 {
    const __m256i hit =
        _mm256_or_si256(_mm256_or_si256(_mm256_cmpeq_epi8(v, nul), _mm256_cmpeq_epi8(v, lf)),
                        _mm256_or_si256(_mm256_cmpeq_epi8(v, cr), _mm256_cmpeq_epi8(v, equals)));
    return static_cast<std::uint64_t>(static_cast<std::uint32_t>(_mm256_movemask_epi8(hit)));
  };
  for (std::size_t word = 0; word < words; ++word, p += 64)
    bits[word] = hits(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(p))) |
                 hits(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + 32))) << 32;
}

KORVANTA_AVX2 std::size_t WholeLinesAvx2(const unsigned char* p, std::size_t size,
                                         std::int64_t& lines, std::int64_t& characters) {
  return WholeLinesWith<CriticalWordsAvx2>(p, size, lines, characters);
}
#endif

std::size_t WholeLines(const unsigned char* p, std::size_t size, std::int64_t& lines,
                       std::int64_t& characters) {
#if defined(KORVANTA_YENC_AVX2)
  static const bool avx2 = __builtin_cpu_supports("avx2") && __builtin_cpu_supports("bmi2") &&
                           __builtin_cpu_supports("popcnt");
  if (avx2)
    return WholeLinesAvx2(p, size, lines, characters);
#endif
  return WholeLinesPlain(p, size, lines, characters);
}

int DecimalDigits(std::int64_t value) {
  int digits = 1;
  for (; value >= 10; value /= 10)
    ++digits;
  return digits;
}

// The sum of the decimal digits' counts of a x i + b for i = 1..n (a > 0, a + b >= 1): n for the
// first digit, and one more for each i at which the value reaches 10, 100, ...
std::int64_t DigitsOfSequence(std::int64_t a, std::int64_t b, std::int64_t n) {
  if (n <= 0)
    return 0;
  std::int64_t sum = n;
  const std::int64_t largest = a * n + b;
  for (std::int64_t power = 10; power <= largest; power *= 10) {
    // the first i with a x i + b >= power
    const std::int64_t from = std::max<std::int64_t>(1, (power - b + a - 1) / a);
    if (from <= n)
      sum += n - from + 1;
    if (power > largest / 10)
      break;
  }
  return sum;
}

// The expected bytes and characters of one line of data like RAR volumes: the chances that a
// line's first, middle and last characters are escaped are 7, 4 and 6 in 256. Follows the
// chance of each column through the line.
struct TLineExpectation {
  double bytes = 0;
  double characters = 0;
};

TLineExpectation ExpectedLine() {
  constexpr double first = 7.0 / 256, middle = 4.0 / 256, last = 6.0 / 256;
  std::array<double, LineSize + 2> chance{};
  chance[1] = 1 - first;
  chance[2] = first;
  TLineExpectation line{1, 1 + first};
  for (int column = 1; column < LineSize - 1; ++column) {
    const double here = chance[static_cast<std::size_t>(column)];
    line.bytes += here;
    line.characters += here * (1 + middle);
    chance[static_cast<std::size_t>(column) + 1] += here * (1 - middle);
    chance[static_cast<std::size_t>(column) + 2] += here * middle;
  }
  const double atLast = chance[LineSize - 1];
  line.bytes += atLast;
  line.characters += atLast * (1 + last);
  return line;
}

// The bytes that one line of such data holds, their mean and variance: the chance of each column
// and byte count followed through the line, as ExpectedLine follows the columns.
struct TLineSpread {
  double mean = 0;
  double variance = 0;
};

TLineSpread LineSpread() {
  constexpr double first = 7.0 / 256, middle = 4.0 / 256;
  // chance[column][bytes]: the line has reached this column after so many bytes.
  constexpr std::size_t Columns = LineSize + 2, Bytes = LineSize + 2;
  std::vector<std::array<double, Bytes>> chance(Columns);
  chance[1][1] = 1 - first;
  chance[2][1] = first;
  std::array<double, Bytes> ends{}; // the line ends after so many bytes
  for (std::size_t column = 1; column < Columns; ++column)
    for (std::size_t bytes = 1; bytes + 1 < Bytes; ++bytes) {
      const double here = chance[column][bytes];
      if (here == 0)
        continue;
      if (column == LineSize - 1)
        ends[bytes + 1] += here; // one more byte, the line's last
      else if (column >= LineSize)
        ends[bytes] += here;
      else {
        chance[column + 1][bytes + 1] += here * (1 - middle);
        chance[column + 2][bytes + 1] += here * middle;
      }
    }
  TLineSpread spread;
  for (std::size_t bytes = 0; bytes < Bytes; ++bytes)
    spread.mean += ends[bytes] * static_cast<double>(bytes);
  for (std::size_t bytes = 0; bytes < Bytes; ++bytes)
    spread.variance += ends[bytes] * std::pow(static_cast<double>(bytes) - spread.mean, 2);
  return spread;
}

} // namespace

void TYEncCounter::AddByte(unsigned char byte) {
  int width = 0;
  if (FColumn == 0) {
    ++FLines;
    width = FirstWidth[byte];
    FEndsInBlank = false;
  } else if (FColumn < LineSize - 1) {
    width = MiddleWidth[byte];
    FEndsInBlank = width == 1 && IsBlank(byte);
  } else {
    width = LastWidth[byte];
    FEndsInBlank = false;
  }
  FColumn += width;
  FCharacters += width;
  if (FColumn >= LineSize)
    FColumn = 0;
}

void TYEncCounter::Add(const unsigned char* data, std::size_t size) {
  const unsigned char* const end = data + size;
  while (data != end) {
    if (FColumn == 0 && static_cast<std::size_t>(end - data) >= LeastBlockBytes) {
      data += WholeLines(data, static_cast<std::size_t>(end - data), FLines, FCharacters);
      FEndsInBlank = false;
    } else if (FColumn == 0 && static_cast<std::size_t>(end - data) >= LineSpan) {
      // A whole line never ends in a bare blank: its last character is escaped if it is one.
      ++FLines;
      data += WholeLine(data, FCharacters);
      FEndsInBlank = false;
    } else {
      AddByte(*data++);
    }
  }
}

TYEncBody TYEncCounter::Finish() {
  const TYEncBody body{FLines, FCharacters + (FEndsInBlank ? 1 : 0) + 2 * FLines};
  *this = TYEncCounter();
  return body;
}

TYEncBody YEncBodyByteByByte(const unsigned char* data, std::size_t size) {
  TYEncCounter counter;
  for (std::size_t i = 0; i < size; ++i)
    counter.Add(data + i, 1);
  return counter.Finish();
}

TYEncBody ExpectedYEncBody(std::int64_t sourceBytes) {
  if (sourceBytes <= 0)
    return {};
  static const TLineExpectation line = ExpectedLine();
  const auto bytes = static_cast<double>(sourceBytes);
  const auto lines = static_cast<std::int64_t>(std::ceil(bytes / line.bytes));
  const auto characters =
      static_cast<std::int64_t>(std::ceil(bytes * (line.characters / line.bytes)));
  return {lines, characters + 2 * lines};
}

TYEncBody YEncBodyBound(std::int64_t sourceBytes) {
  if (sourceBytes <= 0)
    return {};
  static const TLineExpectation line = ExpectedLine();
  static const TLineSpread spread = LineSpread();
  const auto bytes = static_cast<double>(sourceBytes);
  // The lines that hold so many bytes: a renewal count, whose variance is bytes x the variance
  // of a line's bytes / its mean cubed.
  const double lineDeviation = std::sqrt(bytes * spread.variance / std::pow(spread.mean, 3));
  const auto lines = static_cast<std::int64_t>(
      std::ceil(bytes / line.bytes + YEncBoundDeviations * lineDeviation));
  // The escapes: at most a line's first character's chance of one for every byte, and the last
  // character of the article escaped as well.
  constexpr double escape = 7.0 / 256;
  const double escapeDeviation = std::sqrt(bytes * escape * (1 - escape));
  const auto characters =
      static_cast<std::int64_t>(std::ceil(bytes * (line.characters / line.bytes) +
                                          YEncBoundDeviations * escapeDeviation)) +
      1;
  return {lines, characters + 2 * lines};
}

namespace {

// The =y lines' bytes but the numbers that change from article to article: "=ybegin part=
// total=T line=128 size=S name=NAME", "=ypart begin= end=" and "=yend size= part= pcrc32="
// with 8 hex digits, each with CRLF.
std::int64_t FrameWithoutNumbers(std::string_view name, std::int64_t fileSize, std::int64_t parts) {
  const std::int64_t ybegin = 13 + 7 + DecimalDigits(parts) + 6 + DecimalDigits(LineSize) + 6 +
                              DecimalDigits(fileSize) + 6 + static_cast<std::int64_t>(name.size()) +
                              2;
  const std::int64_t ypart = 13 + 5 + 2;
  const std::int64_t yend = 11 + 6 + 8 + 8 + 2;
  return ybegin + ypart + yend;
}

// " crc32=" and 8 hex digits on the =yend line of a file's last article.
constexpr std::int64_t FileCrc = 7 + 8;

} // namespace

std::int64_t YEncFrameBytes(std::string_view name, std::int64_t fileSize, std::int64_t part,
                            std::int64_t parts, std::int64_t begin, std::int64_t end) {
  return FrameWithoutNumbers(name, fileSize, parts) + 2 * DecimalDigits(part) +
         DecimalDigits(begin) + DecimalDigits(end) + DecimalDigits(end - begin + 1) +
         (part == parts ? FileCrc : 0);
}

std::int64_t WireBytesOfFile(const TPostedFile& file, std::int64_t articleSize,
                             std::int64_t headerBytes,
                             const std::function<TYEncBody(std::int64_t)>& body) {
  if (file.size <= 0 || articleSize <= 0)
    return 0;
  const std::int64_t parts = (file.size - 1) / articleSize + 1;
  const std::int64_t lastSize = file.size - (parts - 1) * articleSize;
  // Summed without a loop over the articles, as a post may have millions: the part numbers
  // (twice), the begins (articleSize x (i - 1) + 1), the ends (articleSize x i, the last the
  // file's size) and the articles' sizes.
  const std::int64_t numbers =
      2 * DigitsOfSequence(1, 0, parts) + DigitsOfSequence(articleSize, 1 - articleSize, parts) +
      DigitsOfSequence(articleSize, 0, parts - 1) + DecimalDigits(file.size) +
      (parts - 1) * DecimalDigits(articleSize) + DecimalDigits(lastSize);
  return parts * (headerBytes + FrameWithoutNumbers(file.name, file.size, parts)) + numbers +
         FileCrc + (parts - 1) * body(articleSize).bytes + body(lastSize).bytes;
}

} // namespace korvanta
