#include "PlanFields.h"

#include "CalcErrors.h"
#include "PostFiles.h"
#include "WholePost.h"
#include "Texts.h"

#include <algorithm>
#include <filesystem>

namespace korvanta {

namespace {

namespace fs = std::filesystem;

std::int64_t CeilDiv(std::int64_t value, std::int64_t divisor) {
  return value <= 0 ? 0 : (value - 1) / divisor + 1;
}

TYEncBody ExpectedBody(std::int64_t bytes) { return ExpectedYEncBody(bytes); }

// A file of a raw post, as par2 records it and as it was read.
struct TRawFile {
  fs::path path;
  TPostedFile posted; // named by its own name, as Nyuu posts it and par2 records it (-B)
  std::int64_t articles = 0;
  TYEncBody yenc;
};

// The folder that holds the path, for comparing.
fs::path FolderOf(const fs::path& path) {
  return fs::absolute(path).lexically_normal().parent_path();
}

// A downloader writes every file of a post into one folder, under the name it was posted by.
// par2 finds them there only if it recorded them by those names alone: the posted files must lie
// in one folder, which par2 then names them from. Returns that folder as given; empty for the
// current one.
std::string FolderOfFiles(const std::vector<TRawFile>& files) {
  const TRawFile* first = nullptr;
  for (const TRawFile& file : files) {
    if (file.posted.size == 0)
      continue;
    if (!first)
      first = &file;
    else if (FolderOf(file.path) != FolderOf(first->path))
      throw ECalcError(Substitute(Text(TTextId::CalcRawFolders), {Quoted(NameOfPath(first->path)),
                                                                  Quoted(NameOfPath(file.path))}));
  }
  if (!first || FolderOf(first->path) == fs::current_path().lexically_normal())
    return {};
  return NameOfPath(first->path.parent_path());
}

// Linux takes no argument longer than this (MAX_ARG_STRLEN), as a command passed whole to
// sh -c is; cmd no command line longer than 8191 characters; Windows no program's command line
// longer than 32767.
std::size_t LongestCommand(TShell shell) {
  switch (shell) {
  case TShell::Cmd: return 8191;
  case TShell::PowerShell: return 32767;
  case TShell::Posix: break;
  }
  return 131071;
}

// The fewest whole articles per PAR2 block with which par2's blocks of all files stay within
// its limit; none when even one block per file is too many.
std::optional<std::int64_t> ArticlesPerBlock(const std::vector<TRawFile>& files,
                                             std::int64_t articleSize) {
  std::int64_t mostArticles = 1;
  for (const TRawFile& file : files)
    mostArticles = std::max(mostArticles, file.articles);
  const auto blocks = [&](std::int64_t articles) {
    std::int64_t sum = 0;
    for (const TRawFile& file : files)
      sum += CeilDiv(file.posted.size, articles * articleSize);
    return sum;
  };
  return FirstNotExceeding(std::int64_t{1}, mostArticles, [&](std::int64_t articles) {
    return ExceedsPar2Limit(blocks(articles));
  });
}

} // namespace

void AddRecoveryFields(TFields& f, const TRecoveryPlan& plan) {
  f.push_back({"par2_source_blocks", plan.post.sourceBlocks});
  f.push_back({"recovery_blocks", plan.recoveryBlocks});
  f.push_back({"recovery_files", static_cast<std::int64_t>(plan.recoveryFiles.size())});
  std::size_t number = 0;
  for (const TPar2File& file : plan.recoveryFiles) {
    const std::string prefix = "recovery_file_" + std::to_string(++number) + "_";
    f.push_back({prefix + "name", file.name});
    f.push_back({prefix + "first_block", file.firstBlock});
    f.push_back({prefix + "blocks", file.blocks});
    f.push_back({prefix + "size", file.size});
    f.push_back({prefix + "articles", file.articles});
  }
  f.push_back({"par2_index_name", plan.index.name});
  f.push_back({"par2_index_size", plan.index.size});
  f.push_back({"par2_index_articles", plan.index.articles});
  f.push_back({"par2_bytes", plan.par2Bytes});
  f.push_back({"rar_articles", plan.rarArticles});
  f.push_back({"par2_articles", plan.par2Articles});
  f.push_back({"upload_articles", plan.uploadArticles});
  f.push_back({"upload_bytes", plan.uploadBytes});
}

void AddArticleFields(TFields& f, std::vector<std::string>& messages, const TArticle& article,
                      const TServerLimits& limits, std::int32_t mostLines) {
  f.push_back({"server_article_byte_limit", limits.bytes});
  f.push_back({"article_size", article.size});
  f.push_back({"article_lines", article.lines});
  f.push_back({"article_encoded_bytes", article.encodedBytes});
  f.push_back({"article_most_lines", article.mostLines});
  f.push_back({"article_most_encoded_bytes", article.mostEncodedBytes});
  f.push_back({"article_exceeds_server_limits", article.exceedsLines || article.exceedsBytes});
  if (article.exceedsLines)
    messages.push_back(CountedText(TTextId::CalcWarnArticleLines, mostLines,
                                   {std::to_string(article.mostLines + YEncFrameLines),
                                    std::to_string(limits.lines), std::to_string(mostLines)}));
  if (article.exceedsBytes)
    messages.push_back(
        CountedText(TTextId::CalcWarnArticleBytes, article.mostEncodedBytes,
                    {std::to_string(article.mostEncodedBytes), std::to_string(limits.bytes)}));
}

void AddCommandFields(TFields& f, const TToolPost& post, TShell shell) {
  const TQuote quote = QuoteFor(shell);
  f.push_back({"par2_command", Par2Command(post, quote)});
  f.push_back({"parpar_command", ParParCommand(post, quote)});
  f.push_back({"par2j_command", Par2jCommand(post, quote)});
  f.push_back({"nyuu_command", NyuuCommand(post, quote)});
  f.push_back({"ngpost_article_size", NgPostArticleSize(post.articleSize)});
}

void AddRawPostFields(TFields& f, std::vector<std::string>& messages, const TRawPost& post) {
  const std::int64_t articleSize = std::int64_t{post.lines} * YEncLineSize;
  std::vector<TRawFile> files;
  ForEachPostFile(post.paths, [&files](const fs::path& path, std::int64_t size) {
    files.push_back({path, {NameOfPath(path.filename()), size}, 0, {}});
  });
  const std::string folder = FolderOfFiles(files);
  // The exact count, and the largest article the servers will see: all files at once, so that
  // many small files keep every processor busy too.
  std::vector<fs::path> paths;
  for (const TRawFile& file : files)
    paths.push_back(file.path);
  std::int64_t mostLines = 0, mostBytes = 0, overLimits = 0;
  std::size_t current = 0, failed = 0;
  std::int64_t part = 0;
  std::vector<TYEncBody> counts;
  try {
    counts = ScanFilesYEnc(
        paths, articleSize,
        [&](std::size_t at, const TYEncBody& article) {
          if (at != current) {
            current = at;
            part = 0;
          }
          const TPostedFile& posted = files[at].posted;
          ++part;
          const std::int64_t begin = (part - 1) * articleSize + 1;
          const std::int64_t end = std::min(part * articleSize, posted.size);
          const std::int64_t bytes = post.limits.headerBytes +
                                     YEncFrameBytes(posted.name, posted.size, part,
                                                    CeilDiv(posted.size, articleSize), begin, end) +
                                     article.bytes;
          mostLines = std::max(mostLines, article.lines);
          mostBytes = std::max(mostBytes, bytes);
          overLimits +=
              article.lines + YEncFrameLines > post.limits.lines || bytes > post.limits.bytes;
        },
        &failed);
  } catch (const EYEncRead& error) {
    // In the user's language, as every message.
    const std::string name = Quoted(NameOfPath(files[failed].path));
    if (error.Error == 0)
      throw ECalcError(
          Substitute(Text(TTextId::CalcPathShort), {name, std::to_string(error.StatedSize)}));
    throw ECalcError(
        Substitute(Text(TTextId::CalcPathUnreadable), {name, SystemErrorText(error.Error)}));
  }
  TYEncBody total;
  std::int64_t sourceBytes = 0;
  for (std::size_t i = 0; i < files.size(); ++i) {
    TRawFile& file = files[i];
    file.yenc = counts[i];
    file.articles = CeilDiv(file.posted.size, articleSize);
    total += file.yenc;
    sourceBytes += file.posted.size;
  }
  if (sourceBytes == 0)
    throw ECalcError(Text(TTextId::CalcRawNoBytes));

  const std::optional<std::int64_t> articlesPerBlock = ArticlesPerBlock(files, articleSize);
  const std::int64_t blockSize = articlesPerBlock.value_or(1) * articleSize;
  f.push_back({"par2_block_size", blockSize});
  f.push_back({"par2_source_block_limit", Par2SourceBlockLimit});
  f.push_back({"server_article_line_limit", post.limits.lines});
  // Counted exactly: the largest article is its own bound.
  TArticle article{articleSize,
                   mostLines,
                   mostBytes,
                   mostLines,
                   mostBytes,
                   mostLines + YEncFrameLines > post.limits.lines,
                   mostBytes > post.limits.bytes};
  std::int32_t most = 0;
  for (const TRawFile& file : files)
    most = std::max(most, MostLinesWithinServers(post.limits, file.posted.name, file.posted.size));
  AddArticleFields(f, messages, article, post.limits, most);

  f.push_back({"post_files", static_cast<std::int64_t>(files.size())});
  std::int64_t sourceBlocks = 0, articles = 0, number = 0;
  for (const TRawFile& file : files) {
    const std::string prefix = "post_file_" + std::to_string(++number) + "_";
    const std::int64_t blocks = CeilDiv(file.posted.size, blockSize);
    sourceBlocks += blocks;
    articles += file.articles;
    f.push_back({prefix + "name", file.posted.name});
    f.push_back({prefix + "size", file.posted.size});
    f.push_back({prefix + "blocks", blocks});
    f.push_back({prefix + "articles", file.articles});
    f.push_back({prefix + "yenc_lines", file.yenc.lines});
    f.push_back({prefix + "yenc_body_bytes", file.yenc.bytes});
  }
  f.push_back({"post_size", sourceBytes});
  f.push_back({"post_articles", articles});
  f.push_back({"post_source_blocks", sourceBlocks});
  f.push_back({"post_exceeds_limit", ExceedsPar2Limit(sourceBlocks)});
  f.push_back({"post_articles_over_server_limits", overLimits});
  if (articlesPerBlock)
    f.push_back({"post_articles_per_par2_block", *articlesPerBlock});
  else
    f.push_back({"post_articles_per_par2_block", TNull{}});

  std::vector<TPostedFile> posted;
  for (const TRawFile& file : files)
    posted.push_back(file.posted);
  std::optional<TRecoveryPlan> recovery;
  if (post.recovery) {
    try {
      recovery = PlanRecoveryOfFiles(posted, blockSize, articleSize, post.name, *post.recovery);
    } catch (const Exception& error) {
      throw ECalcError(Substitute(Text(TTextId::CalcRecoveryRefused), {error.Message()}));
    }
    AddRecoveryFields(f, *recovery);
  }
  f.push_back({"upload_yenc_lines", total.lines});
  f.push_back({"upload_yenc_body_bytes", total.bytes});
  // The files' own articles exactly, with their =y lines; the PAR2 files' as expected.
  std::int64_t wire = 0;
  for (const TRawFile& file : files) {
    const std::int64_t parts = file.articles;
    std::int64_t frames = 0;
    for (std::int64_t part = 1; part <= parts; ++part)
      frames += YEncFrameBytes(file.posted.name, file.posted.size, part, parts,
                               (part - 1) * articleSize + 1,
                               std::min(part * articleSize, file.posted.size));
    wire += parts * post.limits.headerBytes + frames + file.yenc.bytes;
  }
  if (recovery) {
    wire += WireBytesOfFile({recovery->index.name, recovery->index.size}, articleSize,
                            post.limits.headerBytes, ExpectedBody);
    for (const TPar2File& file : recovery->recoveryFiles)
      wire += WireBytesOfFile({file.name, file.size}, articleSize, post.limits.headerBytes,
                              ExpectedBody);
  }
  f.push_back({"upload_wire_bytes", wire});

  if (!post.switches && !post.shell)
    return;
  f.push_back({"par2_switch", Par2BlockSizeSwitch(blockSize)});
  if (post.recovery)
    f.push_back({"par2_recovery_switches", Par2RecoverySwitches(*post.recovery)});
  if (!post.shell)
    return;
  // One folder named whole stands for its files, however many; else each file is named, but
  // an empty one, which makes no article and no PAR2 block.
  TToolPost tools{post.name, blockSize, articleSize, post.recovery, {}, folder, false};
  std::error_code error;
  tools.wholeFolder = post.paths.size() == 1 && fs::is_directory(PathOfName(post.paths[0]), error);
  if (tools.wholeFolder)
    tools.folder = post.paths[0];
  else
    for (const TRawFile& file : files)
      if (file.posted.size > 0)
        tools.files.push_back(NameOfPath(file.path));
  for (const std::string& name : tools.wholeFolder ? std::vector{tools.folder} : tools.files) {
    // par2 expands * and ? in the names it is given itself, also where the shell has not.
    if (name.find_first_of("*?") != std::string::npos)
      throw ECalcError(Substitute(Text(TTextId::CalcRawWildcard), {Quoted(name)}));
    if (*post.shell == TShell::Cmd)
      if (const char c = CharacterCmdCannotQuote(name))
        throw ECalcError(
            Substitute(Text(TTextId::CalcFileForCmd), {Quoted(name), Quoted(std::string(1, c))}));
  }
  const std::size_t before = f.size();
  AddCommandFields(f, tools, *post.shell);
  for (std::size_t field = before; field < f.size(); ++field) {
    const std::size_t length = std::get<std::string>(f[field].value).size();
    if (length > LongestCommand(*post.shell))
      throw ECalcError(Substitute(
          Text(TTextId::CalcCommandTooLong),
          {f[field].name, std::to_string(length), std::to_string(LongestCommand(*post.shell))}));
  }
}

} // namespace korvanta
