#include "WholePost.h"

#include "PostArticles.h"
#include "Texts.h"
#include "YEnc.h"

namespace korvanta {

std::int32_t MostLinesForPost(const TVolumeSizes& volume, std::int64_t postBytes,
                              std::string_view name) {
  const std::int64_t volumes =
      volume.blocksPerVolume > 0
          ? PlanPost(postBytes, volume.rarVolumeSize, volume.par2BlockSize).volumes
          : 1;
  return MostLinesWithinServers(TServerLimits{}, RarVolumeName(name, volumes, volumes),
                                volume.rarVolumeSize);
}

TWholePost PlanWholePost(const TVolumeSizes& volume, std::int64_t postBytes,
                         std::int32_t mostLines) {
  TWholePost post;
  post.bytes = postBytes;
  post.plan = PlanPost(postBytes, volume.rarVolumeSize, volume.par2BlockSize);
  post.advice = AdvisePost(volume.desiredBytes, volume.lines, postBytes, mostLines);
  post.articlesPerBlock = ArticlesPerBlockForPost(post.plan, volume.blocksPerVolume);
  post.par2BlockSize = post.articlesPerBlock.value_or(1) * volume.par2BlockSize;
  return post;
}

TRecoveryPlan PlanWholePostRecovery(const TVolumeSizes& volume, const TWholePost& post,
                                    const TRecoveryRequest& request, const std::string& name) {
  // One article per PAR2 block, or k whole articles where par2's limit needs them: par2's -s is
  // k x the article's payload; the core counts articles at any block size.
  const std::int64_t articleBytes = std::int64_t{volume.lines} * 128;
  return PlanRecovery({post.bytes, volume.rarVolumeSize,
                       static_cast<std::int32_t>(post.par2BlockSize), articleBytes, name},
                      request);
}

std::optional<std::int64_t> RarPostWireBytes(std::string_view name, const TPostPlan& plan,
                                             std::int64_t rarVolumeSize, std::int64_t articleSize,
                                             std::int64_t headerBytes,
                                             const TRecoveryPlan* recovery) {
  // Every volume but the last is full, and all names are as long: one full volume stands for
  // them all. A post near 2^63 bytes takes more than that on the wire: none then.
  const TPostedFile full{RarVolumeName(name, 1, plan.volumes), rarVolumeSize};
  const TPostedFile last{RarVolumeName(name, plan.volumes, plan.volumes), plan.lastVolumeSize};
  std::int64_t bytes = 0;
  if (__builtin_mul_overflow(plan.volumes - 1,
                             WireBytesOfFile(full, articleSize, headerBytes, ExpectedYEncBody),
                             &bytes) ||
      __builtin_add_overflow(
          bytes, WireBytesOfFile(last, articleSize, headerBytes, ExpectedYEncBody), &bytes))
    return std::nullopt;
  // With a recovery set the post is within par2's 32768 blocks of at most 2 GiB: no overflow.
  if (recovery) {
    bytes += WireBytesOfFile({recovery->index.name, recovery->index.size}, articleSize, headerBytes,
                             ExpectedYEncBody);
    for (const TPar2File& file : recovery->recoveryFiles)
      bytes += WireBytesOfFile({file.name, file.size}, articleSize, headerBytes, ExpectedYEncBody);
  }
  return bytes;
}

std::string Par2PostHint(const TWholePost& post) {
  if (post.advice.kind == TPar2Advice::TKind::WithinLimit)
    return {};
  return Substitute(PluralText(TTextId::PostPar2Refused, Par2SourceBlockLimit),
                    {std::to_string(Par2SourceBlockLimit)}) +
         '\n' + Par2AdviceText(post.advice);
}

std::size_t FileNameLength(std::string_view utf8, bool utf16) {
  if (!utf16)
    return utf8.size();
  // One unit for each character of UTF-8, two for those of four bytes (beyond U+FFFF).
  std::size_t units = 0;
  for (const char c : utf8) {
    const auto byte = static_cast<unsigned char>(c);
    if ((byte & 0xc0) != 0x80)
      units += byte >= 0xf0 ? 2 : 1;
  }
  return units;
}

std::optional<TTooLongName> TooLongMadeName(std::string_view name,
                                            const std::vector<std::string>& made, bool utf16) {
  const std::string* longest = nullptr;
  std::size_t length = 0;
  for (const std::string& file : made)
    if (const std::size_t each = FileNameLength(file, utf16); longest == nullptr || each > length) {
      longest = &file;
      length = each;
    }
  if (longest == nullptr || length <= MostFileNameLength)
    return std::nullopt;
  const std::size_t suffix = length - FileNameLength(name, utf16);
  return TTooLongName{*longest, length,
                      MostFileNameLength > suffix ? MostFileNameLength - suffix : 0};
}

TNameFault NameFault(std::string_view name, TShell shell) {
  if (name.empty())
    return TNameFault::Empty;
  if (name.find_first_of("/\\") != std::string_view::npos)
    return TNameFault::Folder;
  if (name.find_first_of("*?") != std::string_view::npos)
    return TNameFault::Wildcard;
  if (shell == TShell::Cmd && CharacterCmdCannotQuote(name) != 0)
    return TNameFault::CmdCannotQuote;
  return TNameFault::None;
}

TQuote QuoteFor(TShell shell) {
  return {[shell](std::string_view literal, std::string_view suffix) {
            return ShellPattern(literal, suffix, shell);
          },
          shell == TShell::PowerShell ? "'--'" : "--"};
}

std::string RarCreateCommand(std::int32_t rarVolumeSize, std::string_view name, TShell shell) {
  return "rar a " + RarVolumeSwitch(rarVolumeSize) +
         (shell == TShell::PowerShell ? " '--' " : " -- ") +
         ShellWord(std::string(name) + ".rar", shell);
}

std::string RarPackCommand(std::int32_t rarVolumeSize, std::string_view name, TShell shell,
                           const std::vector<std::string>& paths, bool folder) {
  std::string command = "rar a -ep1 " + RarVolumeSwitch(rarVolumeSize) +
                        (shell == TShell::PowerShell ? " '--' " : " -- ") +
                        ShellWord(std::string(name) + ".rar", shell);
  for (std::string path : paths) {
    if (shell == TShell::Cmd && CharacterCmdCannotQuote(path) != 0)
      return {};
    // cmd would read a final backslash before the closing quote as a quote; rar takes a folder
    // whole without it.
    while (shell != TShell::Posix && path.size() > 3 && (path.back() == '\\' || path.back() == '/'))
      path.pop_back();
    if (shell == TShell::Posix && folder && !path.ends_with('/'))
      path += '/';
    command += ' ' + ShellWord(path, shell);
  }
  return command;
}

} // namespace korvanta
