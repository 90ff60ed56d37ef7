#include "RecoveryPlan.h"

#include "Texts.h"

#include <algorithm>
#include <bit>

namespace korvanta {

namespace {

constexpr std::int64_t PacketHeader = 64;
constexpr std::int64_t CreatorText = 40; // "Created by par2cmdline version 0.8.1." padded

std::int64_t PaddedTo4(std::int64_t length) { return (length + 3) / 4 * 4; }

std::int64_t CeilDiv(std::int64_t value, std::int64_t divisor) {
  return value == 0 ? 0 : (value - 1) / divisor + 1;
}

// par2's count of files for a block count, and of critical packet copies in a recovery file:
// the number of binary digits.
std::int64_t BinaryDigits(std::int64_t value) {
  return static_cast<std::int64_t>(std::bit_width(static_cast<std::uint64_t>(value)));
}

std::string Digits(std::int64_t value, int width) {
  const std::string digits = std::to_string(value);
  const std::size_t padded = std::max(static_cast<std::size_t>(width), digits.size());
  return std::string(padded - digits.size(), '0') + digits;
}

int DecimalWidth(std::int64_t value) { return static_cast<int>(std::to_string(value).size()); }

[[noreturn]] void Refuse(TTextId id, std::initializer_list<std::string> arguments) {
  throw EInvalidRecovery(Substitute(Text(id), arguments));
}

// A text with a count, in the form the count takes.
[[noreturn]] void Refuse(TTextId id, std::int64_t count,
                         std::initializer_list<std::string> arguments) {
  throw EInvalidRecovery(CountedText(id, count, arguments));
}

void CheckName(std::string_view name) {
  if (name.empty())
    Refuse(TTextId::RecoveryNameEmpty, {});
  // par2 records a name with its folders; a folder would change what it records.
  if (name.find_first_of("/\\") != std::string_view::npos)
    Refuse(TTextId::RecoveryNameFolder, {"'" + std::string(name) + "'"});
}

void CheckRequest(const TRecoveryRequest& request) {
  if (request.amount == TRecoveryRequest::TAmount::Percent &&
      (request.value < 0 || request.value > MaxRedundancyPercent))
    Refuse(TTextId::RecoveryPercentRange,
           {std::to_string(request.value), std::to_string(MaxRedundancyPercent)});
  if (request.amount == TRecoveryRequest::TAmount::Blocks &&
      (request.value < 0 || request.value > Par2RecoveryBlockLimit))
    Refuse(TTextId::RecoveryBlocksRange, Par2RecoveryBlockLimit,
           {std::to_string(request.value), std::to_string(Par2RecoveryBlockLimit)});
  if (request.files < 0)
    Refuse(TTextId::RecoveryFilesNegative, {std::to_string(request.files)});
}

void CheckPlan(std::string_view name, const TRecoveryRequest& request, std::int64_t articleSize,
               std::int64_t par2BlockSize) {
  CheckName(name);
  CheckRequest(request);
  if (articleSize <= 0)
    Refuse(TTextId::RecoveryNoArticle, {});
  if (par2BlockSize <= 0)
    throw EInvalidPost(Text(TTextId::PostVolumeHoldsNoBlock));
}

} // namespace

std::string RarVolumeName(std::string_view name, std::int64_t volume, std::int64_t volumes) {
  return std::string(name) + ".part" + Digits(volume, DecimalWidth(volumes)) + ".rar";
}

std::vector<std::string> RarVolumeNames(std::string_view name, std::int64_t volumes) {
  std::vector<std::string> names;
  names.reserve(static_cast<std::size_t>(volumes));
  for (std::int64_t volume = 1; volume <= volumes; ++volume)
    names.push_back(RarVolumeName(name, volume, volumes));
  return names;
}

std::int64_t Par2RecoveryBlocks(std::int64_t sourceBlocks, std::int64_t percent) {
  const std::int64_t blocks = (sourceBlocks * percent + 50) / 100;
  return blocks == 0 && percent > 0 ? 1 : blocks;
}

std::vector<std::int64_t> Par2RecoveryFileBlocks(std::int64_t recoveryBlocks,
                                                 TRecoveryLayout layout, std::int64_t files) {
  if (recoveryBlocks == 0) {
    if (files > 0)
      Refuse(TTextId::RecoveryFilesWithoutBlocks, files, {std::to_string(files)});
    return {};
  }
  const std::int64_t count = files > 0 ? files : BinaryDigits(recoveryBlocks);
  if (count > recoveryBlocks)
    Refuse(TTextId::RecoveryTooManyFiles, recoveryBlocks,
           {std::to_string(count), std::to_string(recoveryBlocks)});
  std::vector<std::int64_t> blocks;
  if (layout == TRecoveryLayout::Uniform) {
    for (std::int64_t file = 0; file < count; ++file)
      blocks.push_back(recoveryBlocks / count + (file < recoveryBlocks % count ? 1 : 0));
    return blocks;
  }
  // The smallest file gets the smallest power of 2 with which the doubling files hold them all;
  // files beyond that get what is left, which may be nothing. From as many files as the block
  // count has binary digits on, single blocks to start with hold them all; the capacity is
  // counted only below that, where 2^count stays small.
  std::int64_t smallest = 1;
  if (count < BinaryDigits(recoveryBlocks))
    while (((std::int64_t{1} << count) - 1) * smallest < recoveryBlocks)
      smallest *= 2;
  std::int64_t left = recoveryBlocks;
  for (std::int64_t file = 0; file < count; ++file) {
    blocks.push_back(std::min(smallest, left));
    left -= blocks.back();
    // Past the blocks there are, a file's share no longer grows: no overflow for many files.
    if (smallest <= left)
      smallest *= 2;
  }
  // par2 names an empty file after the block count and a count of 0; a second one has the same
  // name, and par2 fails when it would create it.
  if (std::count(blocks.begin(), blocks.end(), 0) > 1)
    Refuse(TTextId::RecoveryDoublingFails, recoveryBlocks,
           {std::to_string(count), std::to_string(recoveryBlocks),
            std::to_string(BinaryDigits(recoveryBlocks) + 1)});
  return blocks;
}

TRecoveryPlan PlanRecovery(const TPost& post, const TRecoveryRequest& request) {
  CheckPlan(post.name, request, post.articleSize, post.par2BlockSize);
  const TPostPlan split = PlanPost(post.bytes, post.rarVolumeSize, post.rarVolumeSize);
  // Every volume holds a block or more: beyond par2's limit in volumes alone, the set is refused
  // before a name is made for each of them (a post of exabytes has billions).
  if (ExceedsPar2Limit(split.volumes)) {
    const auto blocks = [&](std::int64_t bytes) {
      return (bytes + post.par2BlockSize - 1) / post.par2BlockSize;
    };
    Refuse(TTextId::RecoveryTooManyBlocks, Par2SourceBlockLimit,
           {std::to_string(Par2SourceBlockLimit),
            std::to_string((split.volumes - 1) * blocks(post.rarVolumeSize) +
                           blocks(split.lastVolumeSize))});
  }
  std::vector<TPostedFile> volumes;
  for (std::string& volume : RarVolumeNames(post.name, split.volumes))
    volumes.push_back({std::move(volume), post.rarVolumeSize});
  volumes.back().size = split.lastVolumeSize;
  TRecoveryPlan plan =
      PlanRecoveryOfFiles(volumes, post.par2BlockSize, post.articleSize, post.name, request);
  plan.post.volumes = split.volumes;
  plan.post.lastVolumeSize = split.lastVolumeSize;
  return plan;
}

TRecoveryPlan PlanRecoveryOfFiles(const std::vector<TPostedFile>& files, std::int64_t par2BlockSize,
                                  std::int64_t articleSize, std::string_view name,
                                  const TRecoveryRequest& request) {
  CheckPlan(name, request, articleSize, par2BlockSize);
  TRecoveryPlan plan;
  // par2 describes every file that has a byte, each in its own blocks, the last one shorter.
  std::int64_t described = 0;
  std::int64_t critical = 0;
  for (const TPostedFile& file : files) {
    if (file.size <= 0)
      continue;
    ++described;
    const std::int64_t blocks = CeilDiv(file.size, par2BlockSize);
    plan.post.sourceBlocks += blocks;
    critical += PacketHeader + 56 + PaddedTo4(static_cast<std::int64_t>(file.name.size()));
    critical += PacketHeader + 16 + 20 * blocks;
    plan.rarArticles += CeilDiv(file.size, articleSize);
  }
  if (described == 0)
    throw EInvalidPost(Text(TTextId::PostNoBytes));
  plan.post.volumes = static_cast<std::int64_t>(files.size());
  critical += PacketHeader + 12 + 16 * described;
  if (ExceedsPar2Limit(plan.post.sourceBlocks))
    Refuse(TTextId::RecoveryTooManyBlocks, Par2SourceBlockLimit,
           {std::to_string(Par2SourceBlockLimit), std::to_string(plan.post.sourceBlocks)});

  const std::int64_t blockSize = par2BlockSize;
  const std::int64_t creator = PacketHeader + CreatorText;
  const std::int64_t recoveryPacket = PacketHeader + 4 + blockSize;

  plan.recoveryBlocks = request.amount == TRecoveryRequest::TAmount::Percent
                            ? Par2RecoveryBlocks(plan.post.sourceBlocks, request.value)
                            : request.value;
  const std::vector<std::int64_t> fileBlocks =
      Par2RecoveryFileBlocks(plan.recoveryBlocks, request.layout, request.files);

  // par2 pads the numbers in the names to the widths of the block count (the first block after
  // the last file) and of the largest file's count.
  const int firstWidth = DecimalWidth(plan.recoveryBlocks);
  const int countWidth = DecimalWidth(
      fileBlocks.empty() ? 0 : *std::max_element(fileBlocks.begin(), fileBlocks.end()));
  std::int64_t first = 0;
  for (const std::int64_t blocks : fileBlocks) {
    TPar2File file;
    file.firstBlock = first;
    file.blocks = blocks;
    file.name = std::string(name) + ".vol" + Digits(first, firstWidth) + "+" +
                Digits(blocks, countWidth) + ".par2";
    // An empty file holds the critical packets once, as the index does.
    file.size = blocks * recoveryPacket +
                std::max<std::int64_t>(1, BinaryDigits(blocks)) * critical + creator;
    plan.recoveryFiles.push_back(file);
    first += blocks;
  }
  plan.index.name = std::string(name) + ".par2";
  plan.index.size = critical + creator;

  const auto count = [&plan, articleSize](TPar2File& file) {
    file.articles = CeilDiv(file.size, articleSize);
    plan.par2Bytes += file.size;
    plan.par2Articles += file.articles;
  };
  count(plan.index);
  for (TPar2File& file : plan.recoveryFiles)
    count(file);
  std::int64_t bytes = 0;
  for (const TPostedFile& file : files)
    bytes += file.size;
  plan.uploadBytes = bytes + plan.par2Bytes;
  plan.uploadArticles = plan.rarArticles + plan.par2Articles;
  return plan;
}

std::string Par2RecoverySwitches(const TRecoveryRequest& request) {
  std::string switches = request.amount == TRecoveryRequest::TAmount::Percent && request.value > 0
                             ? "-r" + std::to_string(request.value)
                         : request.amount == TRecoveryRequest::TAmount::Percent
                             ? std::string("-c0")
                             : "-c" + std::to_string(request.value);
  if (request.layout == TRecoveryLayout::Uniform)
    switches += " -u";
  if (request.files > 0)
    switches += " -n" + std::to_string(request.files);
  return switches;
}

} // namespace korvanta
