#include "PostTools.h"

#include "PostPlan.h"
#include "YEnc.h"

namespace korvanta {

namespace {

using TAmount = TRecoveryRequest::TAmount;

bool MakesRecoveryFiles(const TToolPost& post) {
  // Without a request par2 makes its default 5 %.
  return !post.recovery || post.recovery->value > 0;
}

std::string Joined(const std::vector<std::string>& words) {
  std::string line;
  for (const std::string& word : words) {
    if (!line.empty())
      line += ' ';
    line += word;
  }
  return line;
}

} // namespace

std::string PostedFileWords(const TToolPost& post, const TQuote& quote) {
  if (post.files.empty())
    return quote.word(post.name, ".part*.rar");
  std::vector<std::string> words;
  for (const std::string& file : post.files)
    words.push_back(quote.word(file, ""));
  return Joined(words);
}

std::string Par2Command(const TToolPost& post, const TQuote& quote) {
  std::vector<std::string> words{"par2 create", Par2BlockSizeSwitch(post.par2BlockSize)};
  if (post.recovery)
    words.push_back(Par2RecoverySwitches(*post.recovery));
  words.insert(words.end(),
               {quote.endOfOptions, quote.word(post.name, ".par2"), PostedFileWords(post, quote)});
  return Joined(words);
}

std::string ParParCommand(const TToolPost& post, const TQuote& quote) {
  std::vector<std::string> words{"parpar", "-s" + std::to_string(post.par2BlockSize) + 'b',
                                 "--slice-size-multiple=" + std::to_string(post.articleSize) + 'b'};
  if (post.recovery)
    words.push_back("-r" + std::to_string(post.recovery->value) +
                    (post.recovery->amount == TAmount::Percent ? "%" : ""));
  words.insert(words.end(), {"-o", quote.word(post.name, ".par2"), quote.endOfOptions,
                             PostedFileWords(post, quote)});
  return Joined(words);
}

std::string Par2jCommand(const TToolPost& post, const TQuote& quote) {
  std::vector<std::string> words{"par2j c", "/ss" + std::to_string(post.par2BlockSize)};
  if (post.recovery) {
    words.push_back((post.recovery->amount == TAmount::Percent ? "/rr" : "/rn") +
                    std::to_string(post.recovery->value));
    if (post.recovery->files > 0)
      words.push_back("/rf" + std::to_string(post.recovery->files));
  }
  words.insert(words.end(), {quote.word(post.name, ".par2"), PostedFileWords(post, quote)});
  return Joined(words);
}

std::string NyuuCommand(const TToolPost& post, const TQuote& quote) {
  // No "--": the poster adds the server's options (-h, -g ...) after the files.
  std::vector<std::string> words{"nyuu -a",
                                 std::to_string(post.articleSize),
                                 "--article-line-size",
                                 std::to_string(YEncLineSize),
                                 "-o",
                                 quote.word(post.name, ".nzb"),
                                 PostedFileWords(post, quote),
                                 quote.word(post.name, ".par2")};
  if (MakesRecoveryFiles(post))
    words.push_back(quote.word(post.name, ".vol*.par2"));
  return Joined(words);
}

std::string NgPostArticleSize(std::int64_t articleSize) {
  return "article_size = " + std::to_string(articleSize);
}

} // namespace korvanta
