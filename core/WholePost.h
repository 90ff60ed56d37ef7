#pragma once
// A whole post planned from the calculator's answer for one RAR volume: its volumes, par2's
// source blocks and the advice where they are too many, par2's block of whole articles that
// keeps the set within the limit, the recovery files and the upload, and the rar and par2
// command lines. korvanta-calc and the windows' post dialog both take their figures from here.
#include "PostPlan.h"
#include "PostTools.h"
#include "RecoveryPlan.h"
#include "ShellWords.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace korvanta {

// The calculator's answer for one volume at a line count.
struct TVolumeSizes {
  std::int32_t desiredBytes = 0; // the desired size in bytes, as the calculator holds it
  std::int32_t lines = 0;
  std::int32_t rarVolumeSize = 0;
  std::int32_t par2BlockSize = 0; // one article's payload
  std::int32_t blocksPerVolume = 0;
};

struct TWholePost {
  std::int64_t bytes = 0;
  TPostPlan plan;     // at one article per PAR2 block
  TPar2Advice advice; // how the post fits par2's limit
  // The fewest whole articles per PAR2 block that fit par2's limit (1 when it fits as it is);
  // none when even one PAR2 block per volume is too many.
  std::optional<std::int64_t> articlesPerBlock;
  std::int64_t par2BlockSize = 0; // par2's -s: articlesPerBlock (or 1) whole articles
};

// The post of postBytes in the volume's RAR files, advised within the most lines that servers
// take (mostLines); the volume must hold a block or more (EInvalidPost otherwise).
TWholePost PlanWholePost(const TVolumeSizes& volume, std::int64_t postBytes,
                         std::int32_t mostLines);

// The most lines per article within the servers' default limits for the post's articles, as
// korvanta-calc takes them without options: an article of its last volume's name, the longest.
std::int32_t MostLinesForPost(const TVolumeSizes& volume, std::int64_t postBytes,
                              std::string_view name);

// The recovery set and the upload of the post at par2's block of whole articles. Raises
// EInvalidRecovery where par2 cannot make it (see PlanRecovery).
TRecoveryPlan PlanWholePostRecovery(const TVolumeSizes& volume, const TWholePost& post,
                                    const TRecoveryRequest& request, const std::string& name);

// The articles of a RAR post on the wire: its volumes, and the PAR2 files when planned; none
// when that is more than 2^63 - 1 bytes.
std::optional<std::int64_t> RarPostWireBytes(std::string_view name, const TPostPlan& plan,
                                             std::int64_t rarVolumeSize, std::int64_t articleSize,
                                             std::int64_t headerBytes,
                                             const TRecoveryPlan* recovery);

// The windows' hint on the post's PAR2 blocks (in the texts' language, ASCII only): why par2
// refuses such a set and how it fits. Empty when the post is within par2's limit.
std::string Par2PostHint(const TWholePost& post);

// The longest file name that file systems take: 255 bytes (ext4 and most others), or 255 UTF-16
// units (NTFS).
inline constexpr std::size_t MostFileNameLength = 255;

// A file name's length as the file system counts it: its bytes, or its UTF-16 units.
std::size_t FileNameLength(std::string_view utf8, bool utf16);

// The longest of the files that a post's plan makes after its name, where it is longer than the
// file systems take, with the longest name that would work.
struct TTooLongName {
  std::string longest;
  std::size_t length = 0;
  std::size_t mostForName = 0;
};
std::optional<TTooLongName> TooLongMadeName(std::string_view name,
                                            const std::vector<std::string>& made, bool utf16);

// What keeps a name from naming the post's files in the commands for the shell.
enum class TNameFault {
  None,
  Empty,
  Folder,         // a / or \: par2 would record the folder with it
  Wildcard,       // a * or ?, which par2 expands itself, also in the file it creates
  CmdCannotQuote, // a character that cmd cannot take literally (CharacterCmdCannotQuote)
};

TNameFault NameFault(std::string_view name, TShell shell);

// The words of the posting tools' command lines (PostTools.h) quoted for the shell; PowerShell
// may drop a bare -- on its way to a program.
TQuote QuoteFor(TShell shell);

// rar's command for volumes of this size: "rar a -v15744000b -- name.rar", the name quoted for
// the shell; the files to pack follow it.
std::string RarCreateCommand(std::int32_t rarVolumeSize, std::string_view name, TShell shell);

// rar's whole command for the files and folders picked (full paths): each named after the
// archive, quoted for the shell, a folder (folder: the one path is one) with a POSIX shell's final
// slash; -ep1 keeps their own folders out of the names in the archive, so that it unpacks to what
// was picked wherever the command runs. Empty where the shell cannot be given a path (cmd and %).
std::string RarPackCommand(std::int32_t rarVolumeSize, std::string_view name, TShell shell,
                           const std::vector<std::string>& paths, bool folder);

} // namespace korvanta
