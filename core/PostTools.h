#pragma once
// The command lines of the posting tools for a planned post, with units that cannot be misread:
// ParPar (a bare -s384000 would be 384000 slices, so every size carries its "b"), MultiPar's
// par2j, Nyuu, and ngPost's configuration line. Each word that comes from the user is given to
// quote with the plain suffix that follows it (".par2", ".part*.rar"), the caller's quoting for the
// shell the line is meant for.
#include "RecoveryPlan.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace korvanta {

// The shell's words: a file name of a literal part and a suffix of plain characters and wildcards,
// and "--", the end of the options, as the shell passes it on.
struct TQuote {
  std::function<std::string(std::string_view literal, std::string_view suffix)> word;
  std::string endOfOptions = "--";
};

struct TToolPost {
  std::string name;               // the post's name: name.par2, name.nzb, name.part*.rar
  std::int64_t par2BlockSize = 0; // one or more whole articles
  std::int64_t articleSize = 0;   // the source bytes of one article
  std::optional<TRecoveryRequest> recovery;
  std::vector<std::string> files; // posted as they are (--raw); empty for the RAR volumes
  // --raw: the folder that holds every file, from which par2 names them (its -B), as Nyuu
  // names them by their own names alone; empty for the current folder.
  std::string folder;
  bool wholeFolder = false; // the commands name the folder (par2 -R, Nyuu's own) for its files
};

// A file named on a command line: "./" before a name that a tool would take for an option.
std::string Operand(std::string_view name);

// par2 create -s<block> [-r<pct> | -c<blocks>] [-n<files>] [-u] [-B<folder>] [-R] -- name.par2
// files (par2cmdline).
std::string Par2Command(const TToolPost& post, const TQuote& quote);

// parpar -s<block>b --slice-size-multiple=<article>b [-r<pct>% | -r<blocks>] [-R] -o name.par2 --
// files
std::string ParParCommand(const TToolPost& post, const TQuote& quote);

// par2j c /ss<block> [/rr<pct> | /rn<blocks>] [/rf<files>] name.par2 files
std::string Par2jCommand(const TToolPost& post, const TQuote& quote);

// nyuu -a <article> --article-line-size 128 -o name.nzb files name.par2 name.vol*.par2, to which
// the poster appends the server's options.
std::string NyuuCommand(const TToolPost& post, const TQuote& quote);

// ngPost's configuration line for the article size: "article_size = 384000".
std::string NgPostArticleSize(std::int64_t articleSize);

// The posted files as words: the RAR volumes' pattern (the name with ".part*.rar"), each file
// of a raw post, or their folder.
std::string PostedFileWords(const TToolPost& post, const TQuote& quote);

} // namespace korvanta
