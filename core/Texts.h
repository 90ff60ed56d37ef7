#pragma once
// The texts of the shared parts (core/ and korvanta-calc) in every language, one catalogue for
// both front-ends and the command-line tool: each text has an id, its Dutch text (the program's
// own) and its English one. The process's language is chosen once at start (UserLanguage() by
// default: SetTextLanguage); Text() gives a text in it. Placeholders are %1 to %9 in every
// language alike.
#include "UserLanguage.h"

#include <initializer_list>
#include <span>
#include <string>

namespace korvanta {

enum class TTextId {
  NoValidFilesize,              // an unknown unit code
  Par2VolumeRefused,            // %1 = par2's source block limit
  Par2VolumeFitsFrom,           // %1 = the smallest line count that fits
  Par2NeverFits,                // %1 = the servers' line limit
  Par2FitsWithArticlesPerBlock, // %1 = the servers' line limit, %2 = articles per PAR2 block
  CalcUsage,                    // korvanta-calc --help
  // korvanta-calc's errors, warnings and notes; an argument (%1) comes quoted and escaped.
  CalcSeeHelp,                // added to a usage error
  CalcNotWhole,               // %1 = SIZE or LINES, %2 = the argument
  CalcNegative,               // %1 = SIZE, %2 = the argument
  CalcBeyond2GiB,             // %1 = SIZE UNIT as given
  CalcBadUnit,                // %1 = the argument
  CalcLinesRange,             // %1 = the argument, %2 and %3 = the range
  CalcOperandCount,           // %1 = the operands expected, %2 = their count, %3 = given
  CalcUnknownOption,          // %1 = the argument
  CalcNeedsValue,             // %1 = the option
  CalcTakesNoValue,           // %1 = the option
  CalcRepeated,               // %1 = the option
  CalcBadSize,                // %1 = the option, %2 = the argument
  CalcSizeTooLarge,           // %1 = the option, %2 = the argument
  CalcSizeZero,               // %1 = the option, %2 = the argument
  CalcArticleRange,           // %1 = the argument, %2 and %3 = the range in bytes
  CalcArticleRounded,         // %1 = the argument, %2 = its bytes, %3 = lines, %4 = their bytes
  CalcVolumeHoldsNoBlock,     // %1 = SIZE UNIT as given, %2 = from which size it holds one
  CalcPathUnreadable,         // %1 = the path, %2 = why
  CalcPathMissing,            // %1 = the path
  CalcPathDenied,             // %1 = the path
  CalcPathNotFileOrFolder,    // %1 = the path
  CalcNameWildcard,           // %1 = the name
  CalcWriteFailed,            // %1 = why
  CalcNoSpace,                // a write failed for want of room
  CalcWarnVolume,             // %1 = source blocks, %2 = par2's limit, %3 = the advice
  CalcWarnPost,               // %1 = source blocks, %2 = par2's limit, %3 = the advice
  CalcFailed,                 // %1 = what failed, as raised
  CalcRecoveryUsage,          // korvanta-calc --help, its recovery options
  CalcExclusive,              // %1 and %2 = two options
  CalcNeedsOption,            // %1 = the option, %2 = the options it needs
  CalcNotFromTo,              // %1 = the option, %2 = the argument, %3 and %4 = the range
  CalcNameEmpty,              // the post's name is empty
  CalcNameFolder,             // %1 = the name
  CalcRecoveryRefused,        // %1 = why, as raised
  CalcSizeNoUnit,             // %1 = the option, %2 = the argument
  CalcSizeFractionOfByte,     // %1 = the option, %2 = the argument
  CalcSizeAmbiguousComma,     // %1 = the option, %2 = the argument, %3 and %4 = its two readings
  CalcPathsTooLarge,          // %1 = the path with which the sum passes the limit
  CalcWarnNoBlock,            // %1 = why and from which size a RAR file holds a block
  CalcNameNotUtf8,            // %1 = the name
  CalcArgumentNotText,        // %1 = the argument's position
  CalcBadShell,               // %1 = the argument
  CalcNameForCmd,             // %1 = the name, %2 = the character cmd cannot take
  CalcSystemError,            // %1 = the system's error number
  CalcLinkLoop,               // a path through too many symbolic links
  CalcNameTooLong,            // a path or name beyond the system's limit
  CalcArticleUsage,           // korvanta-calc --help, the articles, the tools and raw posts
  CalcWarnArticleLines,       // %1 = the article's body lines, %2 = the servers' limit, %3 = lines
  CalcWarnArticleBytes,       // %1 = the article's bytes, %2 = the servers' limit
  CalcRawNeedsPaths,          // --raw without --post PATH
  CalcRawOutsideFolder,       // %1 = the path
  CalcRawNoBytes,             // the files hold no byte
  CalcFileForCmd,             // %1 = the file, %2 = the character cmd cannot take
  NoBlockUseless,             // a RAR file of no PAR2 block
  NoBlockFrom,                // %1 = yEnc lines, %2 = the smallest desired size, %3 = its unit
  PostNoBytes,                // a post of 0 bytes or less
  PostVolumeHoldsNoBlock,     // a RAR file of no whole PAR2 block
  RecoveryNameEmpty,          // the RAR set's name is empty
  RecoveryNameFolder,         // %1 = the name
  RecoveryPercentRange,       // %1 = the percentage, %2 = the largest
  RecoveryBlocksRange,        // %1 = the block count, %2 = the largest
  RecoveryFilesNegative,      // %1 = the file count
  RecoveryNoArticle,          // an article of 0 bytes
  RecoveryFilesWithoutBlocks, // %1 = the file count
  RecoveryTooManyFiles,       // %1 = the file count, %2 = the recovery blocks
  RecoveryDoublingFails,      // %1 = files, %2 = recovery blocks, %3 = the most files that work
  RecoveryTooManyBlocks,      // %1 = par2's limit, %2 = the post's PAR2 blocks
  WindowUsage,                // korvanta --help
  // The post dialog's results.
  PostVolumeLine,  // %1 = the RAR file size, %2 = the PAR2 block size, in bytes
  PostRarFiles,    // %1 = the RAR files, %2 = the last one's size in bytes
  PostRecovery,    // %1 = recovery files, %2 = recovery blocks, %3 = their bytes
  PostUpload,      // %1 = articles, %2 = bytes
  PostPar2Refused, // %1 = par2's source block limit
};

struct TText {
  TTextId Id;
  const char* Dutch;
  const char* English;
};

// Every text, in the order of the ids.
std::span<const TText> TextCatalogue();

// The language Text() answers in; Dutch until set.
void SetTextLanguage(TLanguage language);
TLanguage TextLanguage();

std::string Text(TTextId id, TLanguage language);
std::string Text(TTextId id);

// The text with %1 to %9 replaced by the arguments in turn.
std::string Substitute(std::string text, std::initializer_list<std::string> arguments);

} // namespace korvanta
