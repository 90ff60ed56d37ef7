#include "PostTools.h"

#include "YEnc.h"

namespace korvanta {

namespace {

using TAmount = TRecoveryRequest::TAmount;

bool MakesRecoveryFiles(const TToolPost& post) {
  // Without a request par2 makes its default 5 %.
  return !post.recovery || post.recovery->value > 0;
}

} // namespace

std::string PostedFileWords(const TToolPost& post, const TQuote& quote) {
  if (post.files.empty())
    return quote(post.name) + ".part*.rar";
  std::string words;
  for (const std::string& file : post.files)
    words += (words.empty() ? "" : " ") + quote(file);
  return words;
}

std::string ParParCommand(const TToolPost& post, const TQuote& quote) {
  std::string command = "parpar -s" + std::to_string(post.par2BlockSize) +
                        "b --slice-size-multiple=" + std::to_string(post.articleSize) + "b";
  if (post.recovery)
    command += post.recovery->amount == TAmount::Percent
                   ? " -r" + std::to_string(post.recovery->value) + "%"
                   : " -r" + std::to_string(post.recovery->value);
  return command + " -o " + quote(post.name) + ".par2 -- " + PostedFileWords(post, quote);
}

std::string Par2jCommand(const TToolPost& post, const TQuote& quote) {
  std::string command = "par2j c /ss" + std::to_string(post.par2BlockSize);
  if (post.recovery) {
    command += post.recovery->amount == TAmount::Percent
                   ? " /rr" + std::to_string(post.recovery->value)
                   : " /rn" + std::to_string(post.recovery->value);
    if (post.recovery->files > 0)
      command += " /rf" + std::to_string(post.recovery->files);
  }
  return command + " " + quote(post.name) + ".par2 " + PostedFileWords(post, quote);
}

std::string NyuuCommand(const TToolPost& post, const TQuote& quote) {
  const std::string name = quote(post.name);
  return "nyuu -a " + std::to_string(post.articleSize) + " --article-line-size " +
         std::to_string(YEncLineSize) + " -o " + name + ".nzb -- " + PostedFileWords(post, quote) +
         " " + name + ".par2" + (MakesRecoveryFiles(post) ? " " + name + ".vol*.par2" : "");
}

std::string NgPostArticleSize(std::int64_t articleSize) {
  return "article_size = " + std::to_string(articleSize);
}

} // namespace korvanta
