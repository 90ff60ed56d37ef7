#pragma once
// korvanta-calc's fields for what a plan posts: the recovery files, one full article against the
// servers' limits, the upload on the wire, the posting tools' command lines, and a post of the
// files themselves without RAR (--raw).
#include "Output.h"
#include "PostArticles.h"
#include "PostTools.h"
#include "RecoveryPlan.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace korvanta {

// The recovery files as fields, numbered from 1, then the upload's totals.
void AddRecoveryFields(TFields& f, const TRecoveryPlan& plan);

// One article's figures and the servers' byte limit; a warning in messages for each limit it
// passes, naming the most lines (mostLines) within them.
void AddArticleFields(TFields& f, std::vector<std::string>& messages, const TArticle& article,
                      const TServerLimits& limits, std::int32_t mostLines);

// par2_command, parpar_command, par2j_command, nyuu_command and ngpost_article_size, the words
// quoted for the shell.
void AddCommandFields(TFields& f, const TToolPost& post, TShell shell);

// A post of the files themselves: the paths (files and folders, as --post takes them), the
// lines of 128 bytes per article, the post's name and the recovery asked for.
struct TRawPost {
  std::vector<std::string> paths;
  std::int32_t lines = 0;
  std::string name;
  std::optional<TRecoveryRequest> recovery;
  TServerLimits limits;
  bool switches = false;       // par2's switches
  std::optional<TShell> shell; // and the command lines, for this shell
};

// Reads every file once (its exact yEnc count) and adds the plan's fields; warnings go to
// messages. Raises ECalcError for files that cannot be read or planned.
void AddRawPostFields(TFields& f, std::vector<std::string>& messages, const TRawPost& post);

} // namespace korvanta
