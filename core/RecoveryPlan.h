#pragma once
// The whole upload of a post: the PAR2 files that par2cmdline writes for its RAR volumes at a
// chosen redundancy, each exact to the byte, and the articles and bytes to post. Shared by
// korvanta-calc and anything else that plans a post.
//
// The sizes follow from the PAR2 packet layout as par2cmdline 0.8.1 (Debian's par2) writes it:
// - every packet has a 64-byte header;
// - the critical packets, once per set: the main packet (12 bytes + 16 per source file), and
//   per source file a file description packet (56 bytes + its name padded to a multiple of 4)
//   and a checksum packet (16 bytes + 20 per source block);
// - a creator packet whose text names par2's version ("Created by par2cmdline version 0.8.1.",
//   37 characters padded to 40): another par2 version writes another length;
// - a recovery packet per recovery block (4 bytes + the block size).
// The index file holds the critical packets once and the creator packet. A recovery file of k
// blocks holds its k recovery packets, the critical packets as many times as k has binary
// digits, and the creator packet.
#include "Exception.h"
#include "PostPlan.h"
#include "YEnc.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace korvanta {

// par2cmdline's -c takes at most this many recovery blocks, and -r a whole percentage up to
// this one (which keeps it within the block limit, as the source blocks are too).
inline constexpr std::int64_t Par2RecoveryBlockLimit = 32768;
inline constexpr std::int64_t MaxRedundancyPercent = 100;

// A recovery set that par2 cannot make or refuses to make.
class EInvalidRecovery : public Exception {
  using Exception::Exception;
};

// A post as the poster gives it to rar and then to par2 and the posting tool.
struct TPost {
  std::int64_t bytes = 0;         // the whole RAR set
  std::int32_t rarVolumeSize = 0; // rar's -v, a whole number of articles
  std::int32_t par2BlockSize = 0; // par2's -s: one or more whole articles
  std::int64_t articleSize = 0;   // the payload of one article, in bytes
  std::string name;               // the RAR set's name: rar names its volumes name.part1.rar
};

// How par2 spreads the recovery blocks over its recovery files: its default, each file twice the
// blocks of the one before (the last one what is left); or -u, all alike.
enum class TRecoveryLayout { Exponential, Uniform };

// The redundancy as par2 is told it: a whole percentage of the source blocks (-r), or a count of
// recovery blocks (-c); the layout; and a count of recovery files (-n), 0 for par2's own choice.
struct TRecoveryRequest {
  enum class TAmount { Percent, Blocks };
  TAmount amount = TAmount::Percent;
  std::int64_t value = 0;
  TRecoveryLayout layout = TRecoveryLayout::Exponential;
  std::int64_t files = 0;
};

struct TPar2File {
  std::string name;            // as par2 names it: name.par2, name.vol00+01.par2
  std::int64_t firstBlock = 0; // the number of its first recovery block
  std::int64_t blocks = 0;     // its recovery blocks; 0 for the index file
  std::int64_t size = 0;       // in bytes
  std::int64_t articles = 0;   // at the post's article size
};

struct TRecoveryPlan {
  TPostPlan post;
  std::int64_t rarArticles = 0;
  std::int64_t recoveryBlocks = 0;
  TPar2File index;
  std::vector<TPar2File> recoveryFiles; // in the order of their first block
  std::int64_t par2Bytes = 0;           // the index and the recovery files
  std::int64_t par2Articles = 0;
  std::int64_t uploadBytes = 0; // the RAR volumes and the PAR2 files, before yEnc
  std::int64_t uploadArticles = 0;
};

// The names rar gives the volumes of a set: name.part1.rar to name.part9.rar, and with 10 or
// more volumes as many digits as the count has (name.part01.rar ...).
std::vector<std::string> RarVolumeNames(std::string_view name, std::int64_t volumes);
// The name of one of them, volume counted from 1.
std::string RarVolumeName(std::string_view name, std::int64_t volume, std::int64_t volumes);

// par2's recovery block count for a percentage of the source blocks: rounded half up, and at
// least 1 for any percentage above 0.
std::int64_t Par2RecoveryBlocks(std::int64_t sourceBlocks, std::int64_t percent);

// The recovery blocks in each recovery file, as par2 spreads them. Raises EInvalidRecovery for a
// file count that par2 refuses or fails on.
std::vector<std::int64_t> Par2RecoveryFileBlocks(std::int64_t recoveryBlocks,
                                                 TRecoveryLayout layout, std::int64_t files);

// The whole upload. Raises EInvalidPost for a post that cannot be split and EInvalidRecovery
// for a name, article size or request that par2 and the posting tools cannot work with, and
// for a post beyond par2's source block limit.
TRecoveryPlan PlanRecovery(const TPost& post, const TRecoveryRequest& request);

// The same for files posted as they are, without RAR (each named as par2 records it, below the
// folder of the PAR2 files): par2 cuts each file into blocks of par2BlockSize bytes, its last one
// padded, and skips empty files; the posting tool cuts each into articles of articleSize bytes.
// post.volumes counts the files, post.lastVolumeSize is 0.
TRecoveryPlan PlanRecoveryOfFiles(const std::vector<TPostedFile>& files, std::int64_t par2BlockSize,
                                  std::int64_t articleSize, std::string_view name,
                                  const TRecoveryRequest& request);

// par2's switches for the request, besides -s: "-r10", "-c120", "-c0" for none at all (par2
// refuses -r0), then "-u" and "-n<files>" as asked; one space between them.
std::string Par2RecoverySwitches(const TRecoveryRequest& request);

} // namespace korvanta
