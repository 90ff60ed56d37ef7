// Prints korvanta's yEnc count of each article of a file, one line "LINES BYTES" per article,
// for the comparison with the encoder itself (yencode.test.js).
//   yenc_articles FILE ARTICLE_BYTES
#include "YEnc.h"

#include <cstdio>
#include <cstdlib>
#include <exception>

int main(int argc, char* argv[]) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: yenc_articles FILE ARTICLE_BYTES\n");
    return 2;
  }
  try {
    korvanta::ScanFileYEnc(argv[1], std::atoll(argv[2]), [](const korvanta::TYEncBody& article) {
      std::printf("%lld %lld\n", static_cast<long long>(article.lines),
                  static_cast<long long>(article.bytes));
    });
  } catch (const std::exception& error) {
    std::fprintf(stderr, "yenc_articles: %s\n", error.what());
    return 1;
  }
  return 0;
}
