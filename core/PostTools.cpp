/*
 * Builds each posting tool's command line as text; nothing is run here. A command function
 * collects its words in a vector, in the order they are to stand, and Joined puts one blank
 * between them. Names from the user go through quote.word, and PostedFileWords supplies the posted
 * files for all four commands. The functions share no state and can be called in any order.
 */
#include "PostTools.h"

#include "PostPlan.h"
#include "YEnc.h"

namespace korvanta {

namespace {

using TAmount = TRecoveryRequest::TAmount;

// A request for 0, percent or blocks, leaves only the index file, so there is no .vol file to
// name.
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

// The result is not quoted yet, so callers pass it to quote.word: "-a.rar" becomes "./-a.rar", and
// "a.rar" stays as it is.
std::string Operand(std::string_view name) {
  return name.starts_with('-') ? "./" + std::string(name) : std::string(name);
}

std::string PostedFileWords(const TToolPost& post, const TQuote& quote) {
  // The folder wins over a file list; with neither, the post is a RAR set.
  if (post.wholeFolder)
    return quote.word(Operand(post.folder), "");
  if (post.files.empty())
    return quote.word(Operand(post.name), ".part*.rar");
  std::vector<std::string> words;
  for (const std::string& file : post.files)
    words.push_back(quote.word(Operand(file), ""));
  return Joined(words);
}

std::string Par2Command(const TToolPost& post, const TQuote& quote) {
  std::vector<std::string> words{"par2 create", Par2BlockSizeSwitch(post.par2BlockSize)};
  if (post.recovery)
    words.push_back(Par2RecoverySwitches(*post.recovery));
  // par2 records each file by its path from the base folder; a downloader puts them all in one.
  if (!post.folder.empty())
    words.push_back(quote.word("-B" + post.folder, ""));
  if (post.wholeFolder)
    words.push_back("-R");
  // The name needs no Operand here, as it stands after the end of the options.
  words.insert(words.end(),
               {quote.endOfOptions, quote.word(post.name, ".par2"), PostedFileWords(post, quote)});
  return Joined(words);
}

std::string ParParCommand(const TToolPost& post, const TQuote& quote) {
  // Blocks of 768000 bytes and articles of 384000 give "-s768000b --slice-size-multiple=384000b".
  std::vector<std::string> words{"parpar", "-s" + std::to_string(post.par2BlockSize) + 'b',
                                 "--slice-size-multiple=" + std::to_string(post.articleSize) + 'b'};
  if (post.recovery)
    words.push_back("-r" + std::to_string(post.recovery->value) +
                    (post.recovery->amount == TAmount::Percent ? "%" : ""));
  if (post.wholeFolder)
    words.push_back("-R");
  // The output name stands before the end of the options, so it goes through Operand.
  words.insert(words.end(), {"-o", quote.word(Operand(post.name), ".par2"), quote.endOfOptions,
                             PostedFileWords(post, quote)});
  return Joined(words);
}

std::string Par2jCommand(const TToolPost& post, const TQuote& quote) {
  std::vector<std::string> words{"par2j c", "/ss" + std::to_string(post.par2BlockSize)};
  if (post.recovery) {
    // 10 percent gives "/rr10", 10 blocks give "/rn10".
    words.push_back((post.recovery->amount == TAmount::Percent ? "/rr" : "/rn") +
                    std::to_string(post.recovery->value));
    if (post.recovery->files > 0)
      words.push_back("/rf" + std::to_string(post.recovery->files));
  }
  words.insert(words.end(), {quote.word(post.name, ".par2"), PostedFileWords(post, quote)});
  return Joined(words);
}

std::string NyuuCommand(const TToolPost& post, const TQuote& quote) {
  // No "--": the poster adds the server's options (-h, -g ...) after the files, so a name that
  // starts with "-" has "./" before it.
  std::vector<std::string> words{"nyuu -a",
                                 std::to_string(post.articleSize),
                                 "--article-line-size",
                                 std::to_string(YEncLineSize),
                                 "-o",
                                 quote.word(Operand(post.name), ".nzb"),
                                 PostedFileWords(post, quote),
                                 quote.word(Operand(post.name), ".par2")};
  // With a redundancy of 0 this pattern would match no file of the set.
  if (MakesRecoveryFiles(post))
    words.push_back(quote.word(Operand(post.name), ".vol*.par2"));
  return Joined(words);
}

std::string NgPostArticleSize(std::int64_t articleSize) {
  return "article_size = " + std::to_string(articleSize);
}

} // namespace korvanta
