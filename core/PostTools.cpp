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

} // namespace

std::string PostedFileWords(const TToolPost& post, const TQuote& quote) {
  if (post.files.empty())
    return quote.word(post.name, ".part*.rar");
  std::string words;
  for (const std::string& file : post.files) {
    if (!words.empty())
      words += ' ';
    words += quote.word(file, "");
  }
  return words;
}

std::string Par2Command(const TToolPost& post, const TQuote& quote) {
  std::string command = "par2 create ";
  command += Par2BlockSizeSwitch(post.par2BlockSize);
  if (post.recovery) {
    command += ' ';
    command += Par2RecoverySwitches(*post.recovery);
  }
  command += ' ';
  command += quote.endOfOptions;
  command += ' ';
  command += quote.word(post.name, ".par2");
  command += ' ';
  command += PostedFileWords(post, quote);
  return command;
}

std::string ParParCommand(const TToolPost& post, const TQuote& quote) {
  // GCC 12 warns falsely (-Wrestrict) on long chains of +: the line is appended piece by piece.
  std::string command = "parpar -s";
  command += std::to_string(post.par2BlockSize);
  command += "b --slice-size-multiple=";
  command += std::to_string(post.articleSize);
  command += 'b';
  if (post.recovery) {
    command += " -r";
    command += std::to_string(post.recovery->value);
    if (post.recovery->amount == TAmount::Percent)
      command += '%';
  }
  command += " -o ";
  command += quote.word(post.name, ".par2");
  command += ' ';
  command += quote.endOfOptions;
  command += ' ';
  command += PostedFileWords(post, quote);
  return command;
}

std::string Par2jCommand(const TToolPost& post, const TQuote& quote) {
  std::string command = "par2j c /ss";
  command += std::to_string(post.par2BlockSize);
  if (post.recovery) {
    command += post.recovery->amount == TAmount::Percent ? " /rr" : " /rn";
    command += std::to_string(post.recovery->value);
    if (post.recovery->files > 0) {
      command += " /rf";
      command += std::to_string(post.recovery->files);
    }
  }
  command += ' ';
  command += quote.word(post.name, ".par2");
  command += ' ';
  command += PostedFileWords(post, quote);
  return command;
}

std::string NyuuCommand(const TToolPost& post, const TQuote& quote) {
  std::string command = "nyuu -a ";
  command += std::to_string(post.articleSize);
  command += " --article-line-size ";
  command += std::to_string(YEncLineSize);
  command += " -o ";
  command += quote.word(post.name, ".nzb");
  // No "--": the poster adds the server's options (-h, -g ...) after the files.
  command += ' ';
  command += PostedFileWords(post, quote);
  command += ' ';
  command += quote.word(post.name, ".par2");
  if (MakesRecoveryFiles(post)) {
    command += ' ';
    command += quote.word(post.name, ".vol*.par2");
  }
  return command;
}

std::string NgPostArticleSize(std::int64_t articleSize) {
  return "article_size = " + std::to_string(articleSize);
}

} // namespace korvanta
