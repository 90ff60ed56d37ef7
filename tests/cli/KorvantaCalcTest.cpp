// korvanta-calc as a posting script meets it: the built binary, its exit status, stdout and stderr.
#include "RunProcess.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The messages in English, whatever the machine's locale; each test sets it again, as the help
// test changes it.
void UseEnglish() {
  // Any of these, if left set, could outrank or add to LANG, so they have to go before LANG can
  // decide the language alone.
  for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES"})
    unsetenv(name);
  setenv("LANG", "en_GB.UTF-8", 1);
}

// Splits at each newline. The newline that ends the text opens no further line, while an empty
// line in the middle is kept: "a\n\nb\n" gives "a", "" and "b", and an empty text gives no lines.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  for (std::size_t start = 0; start < text.size();) {
    std::size_t end = text.find('\n', start);
    // A last line without a newline still counts as a line; ExpectErrLines therefore tests for the
    // closing newline itself, as it cannot be told from the result.
    if (end == std::string::npos)
      end = text.size();
    lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

// Each expected entry is a whole line of text, in this order, other lines between them allowed.
void ExpectLinesInOrder(const std::string& text, const std::vector<std::string>& expected) {
  const std::vector<std::string> lines = Lines(text);
  auto at = lines.begin();
  for (const std::string& line : expected) {
    // The search goes on from the last match and never back, so a line that stands before the one
    // matched last is not found. That is what makes this a check of order as well as of presence.
    at = std::find(at, lines.end(), line);
    // ASSERT leaves this helper at the first line that is missing, as a search from the end could
    // find nothing more. It does not leave the calling test, which runs on with its other checks.
    ASSERT_NE(at, lines.end()) << "no line '" << line << "' in order in:\n" << text;
  }
}

// Every line of stderr: what each contains, one entry per line; none: stderr is empty.
void ExpectErrLines(const std::string& err, const std::vector<std::string>& expected) {
  // The program must end its last message with a newline; Lines() would give the same result with
  // and without it.
  ASSERT_TRUE(err.empty() || err.back() == '\n') << "an unfinished line: " << err;
  const std::vector<std::string> lines = Lines(err);
  // Has to stop here when the counts differ, since the loop below uses one index for both lists.
  // It also makes an unexpected extra message a failure, even when all the expected ones are
  // there.
  ASSERT_EQ(lines.size(), expected.size()) << err;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    // Each line carries the program's name, a second warning as much as the first, so that a
    // script's log shows where every line came from. The rest is compared as a substring, which
    // lets a case quote just the part it is about.
    EXPECT_THAT(lines[i], testing::StartsWith("korvanta-calc: "));
    EXPECT_THAT(lines[i], testing::HasSubstr(expected[i]));
  }
}

// One run of the program and what it must answer. For a failing run outLines is not looked at, as
// stdout must then be empty altogether; errLines counts in both cases, so a successful run that
// warns lists its warnings.
struct Invocation {
  const char* name;
  std::vector<std::string> args;
  int exitStatus;
  std::vector<std::string> outLines; // lines of stdout in order; nothing on stdout for a failure
  std::vector<std::string> errLines; // what each line of stderr contains
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in its messages,
// in place of the struct's raw bytes.
void PrintTo(const Invocation& inv, std::ostream* os) { *os << inv.name; }

// The answer for 15 MB at 3000 lines: a block is 3000 * 128 = 384000 bytes, 15 MB is 15728640
// bytes or 40.96 blocks, which rounds to 41, and 41 * 384000 = 15744000. Cases that spell the same
// input in another way share it.
const std::vector<std::string> Defaults{"rar_volume_size=15744000", "par2_block_size=384000",
                                        "blocks_per_volume=41"};
// 1 MB at one line per article: 1048576 / 128 is exactly 8192 blocks, so nothing is rounded.
const std::vector<std::string> OneMBOneLine{"rar_volume_size=1048576", "par2_block_size=128",
                                            "blocks_per_volume=8192"};
// The end of the message that follows SIZE in quotes. The limit holds for the size in whole blocks
// too: 2147483647 bytes at 10000 lines are 1677.72 blocks of 1280000 bytes, and the 1678 they
// round to make 2147840000 bytes, which is too many although the size given was not.
const std::string Beyond2GiB = "is beyond the 2 GiB limit: a RAR file (in whole blocks) has at "
                               "most 2147483647 bytes";

// The name becomes part of the test's name, so it must be unique and made of letters and digits.
// How the numbers hang together, for the case Post: a volume of 52608000 bytes is 137 blocks of
// 384000; 4294967296 bytes need 82 volumes, 81 of them full, which leaves 4294967296 - 81 *
// 52608000 = 33719296 for the last; that is 87.8 blocks, counted as 88, and 81 * 137 + 88 = 11185
// source blocks. Volume sizes round half to even instead: 1250 KB at 4000 lines is 2.5 blocks and
// becomes 2.
const Invocation Invocations[] = {
    {"Defaults",
     {"15", "MB", "3000"},
     0,
     {"input_size=15", "input_unit=MB", "input_lines=3000", "rar_volume_size=15744000",
      "par2_block_size=384000", "blocks_per_volume=41", "par2_source_block_limit=32768",
      "server_article_line_limit=5000", "volume_exceeds_limit=false", "volume_fits_from_lines=4",
      "volume_articles_per_par2_block=1"},
     {}},
    {"UnitInAnyCase", {"15", "mb", "3000"}, 0, Defaults, {}},
    // The window's units by their IEC names too, and a size and unit in one word.
    {"UnitInMiB", {"15", "MiB", "3000"}, 0, {"input_size=15", "input_unit=MB"}, {}},
    {"UnitInKiB", {"15360", "kib", "3000"}, 0, {"input_unit=KB", "rar_volume_size=15744000"}, {}},
    {"UnitInB", {"15728640", "B", "3000"}, 0, {"input_unit=Bytes", "rar_volume_size=15744000"}, {}},
    {"SizeAndUnitInOneWord", {"15MB", "3000"}, 0, {"input_size=15", "input_unit=MB"}, {}},
    {"SizeAndIecUnitInOneWord", {"15360KiB", "3000"}, 0, {"input_unit=KB"}, {}},
    {"SizeAndUnitInOneWordWithAPost",
     {"--post", "4GB", "50MB", "3000"},
     0,
     {"rar_volume_size=52608000", "post_volumes=82"},
     {}},
    {"SizeAndUnitInOneWordWithArticleSize", {"--article-size", "384000", "15MB"}, 0, Defaults, {}},
    {"SizeAndAnUnknownUnitInOneWord",
     {"15GB", "3000"},
     2,
     {},
     {"UNIT 'GB' is not Bytes (B), KB (KiB) or MB (MiB)"}},
    {"SizeNotWholeInOneWord", {"1.5MB", "3000"}, 2, {}, {"SIZE '1.5' is not a whole number"}},
    {"PlusSign", {"+15", "MB", "3000"}, 0, Defaults, {}},
    {"HalfGoesToEven",
     {"1250", "Kb", "4000"},
     0,
     {"input_unit=KB", "rar_volume_size=1024000", "par2_block_size=512000", "blocks_per_volume=2"},
     {}},
    // A RAR file of no block is still the answer, with a warning that says from which size in
    // the unit given a RAR file holds a block: more than half of one, as blocks round to even.
    {"ZeroSize",
     {"0", "MB", "3000"},
     0,
     {"rar_volume_size=0", "blocks_per_volume=0",
      "volume_fits_from_lines=", "volume_articles_per_par2_block="},
     {"warning: A RAR file of 0 PAR2 blocks protects nothing. At 3000 yEnc lines per article a "
      "RAR file holds a block from a desired size of 1 MB on."}},
    {"BelowHalfABlock",
     {"50", "KB", "3000"},
     0,
     {"rar_volume_size=0", "par2_block_size=384000", "blocks_per_volume=0"},
     {"a RAR file holds a block from a desired size of 188 KB on."}},
    {"SmallestSizeHoldingABlock",
     {"188", "KB", "3000"},
     0,
     {"rar_volume_size=384000", "blocks_per_volume=1"},
     {}},
    {"HalfABlockInBytes",
     {"192000", "Bytes", "3000"},
     0,
     {"blocks_per_volume=0"},
     {"from a desired size of 192001 Bytes on."}},
    {"MinusZeroIsZeroAsPlusZeroIs",
     {"--", "-0", "MB", "3000"},
     0,
     {"input_size=0", "blocks_per_volume=0"},
     {"from a desired size of 1 MB on."}},
    {"Largest",
     {"2047", "MB", "10000"},
     0,
     {"rar_volume_size=2146560000", "par2_block_size=1280000", "blocks_per_volume=1677"},
     // An article of 10000 lines of 128 bytes is beyond both of the servers' limits.
     {"an article has 10166 lines of 128 characters, more than the 5000",
      "more than the 1000000 that the server takes"}},
    {"Version", {"--version"}, 0, {"korvanta-calc 1.0.0.0"}, {}},
    {"VersionShort", {"-v"}, 0, {"korvanta-calc 1.0.0.0"}, {}},
    {"DoubleDashEndsTheOptions", {"--switches", "--", "15", "MB", "3000"}, 0, Defaults, {}},

    // par2's limit of 32768 source blocks: still the answer and success, and a warning that says
    // how it fits.
    {"VolumeBeyondTheLimitWarns",
     {"7", "MB", "1"},
     0,
     {"rar_volume_size=7340032", "par2_block_size=128", "blocks_per_volume=57344",
      "volume_exceeds_limit=true", "volume_fits_from_lines=2", "volume_articles_per_par2_block=2"},
     {"warning: 57344 PAR2 blocks in one RAR file exceed par2's limit of 32768. It fits from 2 "
      "yEnc lines per article on."}},
    {"VolumeAtTheLimitIsQuiet",
     {"4", "MB", "1"},
     0,
     {"blocks_per_volume=32768", "volume_exceeds_limit=false", "volume_fits_from_lines=1"},
     {}},
    {"HalfABlockOverTheLimitRoundsToIt",
     {"4194368", "Bytes", "1"},
     0,
     {"rar_volume_size=4194304", "blocks_per_volume=32768"},
     {}},
    // The advice skips the line counts at which the volume's size wraps in 32 bits: at 512 lines
    // 2147483647 bytes round up to 2^31.
    {"AdviceSkipsLineCountsWhoseSizeWraps",
     {"2147483647", "Bytes", "100"},
     0,
     {"blocks_per_volume=167772", "volume_fits_from_lines=513"},
     {"It fits from 513 yEnc lines per article on."}},
    {"TheAdvisedLineCountIsAccepted",
     {"2147483647", "Bytes", "513"},
     0,
     {"rar_volume_size=2147475456", "volume_exceeds_limit=false"},
     {}},
    {"TheSkippedLineCountIsRefused", {"2147483647", "Bytes", "512"}, 2, {}, {Beyond2GiB}},

    // A whole post split into volumes.
    {"Post",
     {"--post", "4GB", "50", "MB", "3000"},
     0,
     {"rar_volume_size=52608000", "post_size=4294967296", "post_volumes=82",
      "post_last_volume_size=33719296", "post_source_blocks=11185", "post_exceeds_limit=false",
      "post_fits_from_lines=1024", "post_articles_per_par2_block=1", "post_fits_from_size=1"},
     {}},
    {"PostAtTheLimit",
     {"--post", "4194304", "1", "MB", "1"},
     0,
     {"post_volumes=4", "post_last_volume_size=1048576", "post_source_blocks=32768"},
     {}},
    {"PostOneByteBeyondTheLimitWarns",
     {"--post", "4194305", "1", "MB", "1"},
     0,
     {"post_volumes=5", "post_last_volume_size=1", "post_source_blocks=32769",
      "post_exceeds_limit=true", "post_fits_from_lines=2", "post_articles_per_par2_block=2"},
     {"warning: 32769 PAR2 blocks in the post exceed par2's limit of 32768. It fits from 2 yEnc "
      "lines per article on."}},
    // Volumes just under 2 GiB, whose line-count search meets sizes that wrap: no abort.
    {"PostInVolumesNearTwoGiBInKB",
     {"--post", "1GB", "2097151", "KB", "3000"},
     0,
     {"rar_volume_size=2147328000", "post_volumes=1", "post_fits_from_lines=261"},
     {}},
    {"PostInVolumesOfTheLargestByteCount",
     {"--post", "1GB", "2147483647", "Bytes", "3000"},
     0,
     {"rar_volume_size=2147328000", "volume_fits_from_lines=513", "post_fits_from_lines=262"},
     {}},
    // Beyond the servers' 5000 lines: whole articles per PAR2 block at the lines given, which
    // par2's switch carries.
    {"PostWithinTheServersLinesGetsMoreLines",
     {"--post", "18GB", "100", "MB", "3000"},
     0,
     {"post_source_blocks=50332", "post_fits_from_lines=4608", "post_articles_per_par2_block=2"},
     {"warning: 50332 PAR2 blocks in the post exceed par2's limit of 32768. It fits from 4608 "
      "yEnc lines per article on."}},
    {"PostBeyondTheServersLinesGetsArticlesPerBlock",
     {"--switches", "--post", "20GiB", "100", "MB", "3000"},
     0,
     {"post_source_blocks=55925", "post_fits_from_lines=", "post_articles_per_par2_block=2",
      "rar_switch=-v104832000b", "par2_switch=-s768000"},
     {"55925 PAR2 blocks in the post exceed par2's limit of 32768. Servers take at most 5000 "
      "yEnc lines per article; with PAR2 blocks of 2 whole articles (par2 -s = 2 x the PAR2 block "
      "size) it "
      "fits, but a lost article then costs a block of 2 articles."}},
    {"PostOfMoreVolumesThanPar2TakesFitsNowhere",
     {"--post", "100GB", "1", "MB", "3000"},
     0,
     {"post_volumes=93207",
      "post_fits_from_lines=", "post_articles_per_par2_block=", "post_fits_from_size=4"},
     {"Neither PAR2 blocks of several articles nor more yEnc lines per article (up to the 5000 "
      "that "
      "servers take) make it fit."}},
    {"LargestPost",
     {"--post", "9223372036854775807", "2047", "MB", "10000"},
     0,
     {"post_size=9223372036854775807", "post_volumes=4296815387",
      "post_source_blocks=7205759403793", "post_articles_per_par2_block=", "post_fits_from_size=",
      // more than 2^63 - 1 bytes on the wire
      "upload_wire_bytes="},
     {"an article has 10166 lines of 128 characters, more than the 5000",
      "more than the 1000000 that the server takes",
      "7205759403793 PAR2 blocks in the post exceed"}},

    // Sizes as posters type them: powers of 1024 whatever the unit's name, as the window's units
    // are; decimals (rounded half to even), with a point or a comma; two words.
    {"PostInDecimalGB", {"--post", "4.7GB", "15", "MB", "3000"}, 0, {"post_size=5046586573"}, {}},
    {"PostInDecimalGiB", {"--post", "4.7GiB", "15", "MB", "3000"}, 0, {"post_size=5046586573"}, {}},
    {"PostWithADecimalComma",
     {"--post", "4,7GB", "15", "MB", "3000"},
     0,
     {"post_size=5046586573"},
     {}},
    {"PostWithADecimalCommaAsTwoWords",
     {"--post", "4,7", "GB", "15", "MB", "3000"},
     0,
     {"post_size=5046586573"},
     {}},
    {"PostInMBAndMiB", {"--post", "1500 MiB", "15", "MB", "3000"}, 0, {"post_size=1572864000"}, {}},
    {"PostHalfAByteGoesToEven", {"--post", "0.5KB", "15", "MB", "3000"}, 0, {"post_size=512"}, {}},
    {"PostAsTwoWords", {"--post", "4", "GB", "15", "MB", "3000"}, 0, {"post_size=4294967296"}, {}},
    {"PostWithABlank", {"--post", "4 gb", "15", "MB", "3000"}, 0, {"post_size=4294967296"}, {}},
    {"PostInGiB", {"--post=1.5GiB", "15", "MB", "3000"}, 0, {"post_size=1610612736"}, {}},
    {"PostWithAPlus", {"--post", "+2KB", "15", "MB", "3000"}, 0, {"post_size=2048"}, {}},
    {"PostInKAsPostingToolsWriteIt",
     {"--post", "700K", "15", "MB", "3000"},
     0,
     {"post_size=716800"},
     {}},
    {"PostFractionOfAByteRounds",
     {"--post", "0.1KiB", "15", "MB", "3000"},
     0,
     {"post_size=102"},
     {}},
    {"PostInTB",
     {"--post", "1TB", "2047", "MB", "10000"},
     0,
     {"post_size=1099511627776", "post_source_blocks=858994", "post_articles_per_par2_block=27"},
     {"an article has 10166 lines of 128 characters, more than the 5000",
      "more than the 1000000 that the server takes", "with PAR2 blocks of 27 whole articles"}},
    {"Switches",
     {"--switches", "15", "MB", "3000"},
     0,
     {"rar_switch=-v15744000b", "par2_switch=-s384000"},
     {}},
    {"PostThenSwitches",
     {"--switches", "--post", "4MiB", "1", "MB", "1"},
     0,
     {"post_source_blocks=32768", "rar_switch=-v1048576b", "par2_switch=-s128"},
     {}},
    {"Commands",
     {"--commands", "--post", "4GB", "50", "MB", "3000"},
     0,
     {"rar_switch=-v52608000b", "par2_switch=-s384000",
      "par2_command='par2 create -s384000 -- post.par2 post.part*.rar'"},
     {}},
    {"CommandsQuoteTheName",
     {"--commands", "--name=my post", "7", "MB", "1"},
     0,
     {"par2_command='par2 create -s256 -- '\\''my post'\\''.par2 '\\''my post'\\''.part*.rar'"},
     {"It fits from 2 yEnc lines per article on."}},
    // The commands for the shell chosen, the posting tools' too: a POSIX shell by default here;
    // par2 expands the wildcards itself, so cmd and PowerShell keep them within the quotes.
    {"CommandsForSh",
     {"--commands", "--shell", "sh", "--name", "my post", "15", "MB", "3000"},
     0,
     {R"(par2_command='par2 create -s384000 -- '\''my post'\''.par2 '\''my post'\''.part*.rar')"},
     {}},
    {"CommandsForCmd",
     {"--commands", "--shell=cmd", "--name", "my post & co", "15", "MB", "3000"},
     0,
     // Each line's value as it is, as a batch file's for /f and set take it.
     {R"(par2_command=par2 create -s384000 -- "my post & co.par2" "my post & co.part*.rar")",
      R"(parpar_command=parpar -s384000b --slice-size-multiple=384000b -o "my post & co.par2" -- )"
      R"("my post & co.part*.rar")",
      R"(par2j_command=par2j c /ss384000 "my post & co.par2" "my post & co.part*.rar")",
      R"(nyuu_command=nyuu -a 384000 --article-line-size 128 -o "my post & co.nzb" )"
      R"("my post & co.part*.rar" "my post & co.par2" "my post & co.vol*.par2")"},
     {}},
    {"CommandsForCmdWithAPlainName",
     {"--commands", "--shell", "CMD", "--name", "post", "15", "MB", "3000"},
     0,
     {"par2_command=par2 create -s384000 -- post.par2 post.part*.rar"},
     {}},
    // PowerShell's single quotes doubled, the typographic ones too; its -- quoted, which it may
    // drop on the way to a program.
    {"CommandsForPowerShell",
     {"--commands", "--shell", "powershell", "--name", "it's $a \u2019q", "15", "MB", "3000"},
     0,
     {"par2_command=par2 create -s384000 '--' 'it''s $a \u2019\u2019q.par2' 'it''s $a "
      "\u2019\u2019q.part*.rar'",
      "parpar_command=parpar -s384000b --slice-size-multiple=384000b -o 'it''s $a "
      "\u2019\u2019q.par2' '--' 'it''s $a \u2019\u2019q.part*.rar'"},
     {}},
    // A name that a tool would take for an option: "./" before it where no "--" ends them.
    {"NameStartingWithADash",
     {"--commands", "--name", "-x", "15", "MB", "3000"},
     0,
     {"par2_command='par2 create -s384000 -- -x.par2 ./-x.part*.rar'",
      "parpar_command='parpar -s384000b --slice-size-multiple=384000b -o ./-x.par2 -- "
      "./-x.part*.rar'",
      "nyuu_command='nyuu -a 384000 --article-line-size 128 -o ./-x.nzb ./-x.part*.rar ./-x.par2 "
      "./-x.vol*.par2'"},
     {}},
    // No file system takes a name of more than 255 bytes: the longest name that works is said.
    {"NameTooLongForTheFileSystems",
     {"--post", "1GB", "--redundancy", "10", "--name", std::string(240, 'x'), "15", "MB", "3000"},
     2,
     {},
     {"makes a file name of 256 bytes ('" + std::string(240, 'x') +
      ".vol000+001.par2'), more than the 255 that file systems take: give a name of at most 239 "
      "bytes with --name"}},
    {"LongestNameThatWorks",
     {"--post", "1GB", "--redundancy", "10", "--name", std::string(239, 'x'), "15", "MB", "3000"},
     0,
     {"recovery_file_1_name=" + std::string(239, 'x') + ".vol000+001.par2"},
     {}},
    {"NameTooLongForItsVolumes",
     {"--post", "100GB", "--commands", "--name", std::string(243, 'x'), "15", "MB", "3000"},
     2,
     {},
     {"makes a file name of 256 bytes ('" + std::string(243, 'x') +
      ".part6821.rar'), more than the 255 that file systems take: give a name of at most 242"}},
    // A value as it is cannot carry a line break.
    {"PowerShellLinesCarryNoLineBreak",
     {"--commands", "--shell", "powershell", "--name", "a\nb", "15", "MB", "3000"},
     2,
     {},
     {"par2_command holds a line break, which a NAME=VALUE line for cmd or PowerShell cannot "
      "carry: use --json"}},
    {"CmdCannotTakeAPercent",
     {"--commands", "--shell", "cmd", "--name", "100%", "15", "MB", "3000"},
     2,
     {},
     {"the post's name '100%' holds a '%', which cmd does not take literally in a command: give "
      "another with --name NAME, or choose --shell powershell"}},
    {"UnknownShell",
     {"--commands", "--shell", "bash", "15", "MB", "3000"},
     2,
     {},
     {"--shell 'bash' is not sh, cmd or powershell"}},
    {"ShellWithoutCommands",
     {"--shell", "cmd", "15", "MB", "3000"},
     2,
     {},
     {"--shell needs --commands (see --help)"}},
    // JSON carries UTF-8; a name that is not cannot be carried exactly.
    {"JsonWithAUtf8Name",
     {"--json", "--commands", "--name", "\u03a9mega", "15", "MB", "3000"},
     0,
     {},
     {}},
    {"JsonWithANameThatIsNotUtf8",
     {"--json", "--commands", "--name", "bad\xffname", "15", "MB", "3000"},
     2,
     {},
     {"the post's name 'bad\xffname' is not UTF-8, which JSON cannot carry exactly: give a name "
      "in UTF-8 with --name NAME"}},
    {"JsonWithAnOverlongSequence",
     {"--json", "--redundancy", "5", "--post", "1MB", "--name",
      "a\xc0\xaf"
      "b",
      "15", "MB", "3000"},
     2,
     {},
     {"is not UTF-8"}},
    {"JsonWithASurrogate",
     {"--json", "--commands", "--name",
      "a\xed\xa0\x80"
      "b",
      "15", "MB", "3000"},
     2,
     {},
     {"is not UTF-8"}},
    {"PlainOutputCarriesAnyName",
     {"--commands", "--name", "bad\xffname", "15", "MB", "3000"},
     0,
     {R"(par2_command='par2 create -s384000 -- '\''bad)"
      "\xff"
      R"(name'\''.par2 '\''bad)"
      "\xff"
      R"(name'\''.part*.rar')"},
     {}},

    // The article size in bytes in place of LINES: whole 128-byte lines.
    {"ArticleSize",
     {"--article-size", "384000", "15", "MB"},
     0,
     {"input_lines=3000", "input_article_size=384000", "rar_volume_size=15744000",
      "par2_block_size=384000"},
     {}},
    {"ArticleSizeAsPostingToolsWriteIt",
     {"--article-size=700K", "15", "MB"},
     0,
     {"input_lines=5600", "input_article_size=716800", "par2_block_size=716800"},
     // Nyuu's default article of 700K is 5691 lines of 128 characters, up to 5696.
     {"an article has 5696 lines of 128 characters, more than the 5000"}},
    {"ArticleSizeInKB",
     {"--article-size", "700KB", "15", "MB"},
     0,
     {"input_lines=5600", "input_article_size=716800"},
     {"an article has 5696 lines of 128 characters, more than the 5000"}},
    {"ArticleSizeRoundsDownToWholeLines",
     {"--article-size", "700000", "15", "MB"},
     0,
     {"input_lines=5468", "input_article_size=700000", "par2_block_size=699904"},
     {"note: --article-size '700000' is 700000 bytes, not a whole number of 128-byte yEnc lines; "
      "an article carries whole lines, so 5468 yEnc lines (699904 bytes) are used",
      "an article has 5562 lines of 128 characters"}},
    {"ArticleSizeBelowOneLine",
     {"--article-size", "127", "15", "MB"},
     2,
     {},
     {"--article-size '127' is not from 128 to 1280000 bytes"}},

    // The real article: 3000 lines of 128 bytes are 3047 lines of 128 yEnc characters, with the
    // =y lines and 1024 bytes for the headers 397341 bytes; the servers' limits in those terms.
    {"TheRealArticle",
     {"15", "MB", "3000"},
     0,
     {"server_article_byte_limit=1000000", "article_size=384000", "article_lines=3047",
      "article_encoded_bytes=397341", "article_exceeds_server_limits=false"},
     {}},
    {"HeaderBytesSet",
     {"--header-bytes", "0", "15", "MB", "3000"},
     0,
     {"article_encoded_bytes=396317"},
     {}},
    {"ServerArticleBytesSet",
     {"--server-article-bytes", "300000", "15", "MB", "3000"},
     0,
     {"server_article_byte_limit=300000", "article_exceeds_server_limits=true"},
     {"an article has 397956 bytes, more than the 300000 that the server takes"}},
    // Every article within them, not the average one (YEncBodyBound): at 4920 lines the average
    // article has 4997 data lines, 5000 with its =y lines, and a third of them have more.
    {"MostLinesWithinTheServers",
     {"15", "MB", "4915"},
     0,
     {"article_lines=4992", "article_most_lines=4997", "article_exceeds_server_limits=false"},
     {}},
    {"OneLineMoreIsBeyondThem",
     {"15", "MB", "4916"},
     0,
     {"article_lines=4993", "article_most_lines=4998", "article_exceeds_server_limits=true"},
     {"an article has 5001 lines of 128 characters, more than the 5000 that most servers take; "
      "up to 4915 yEnc lines"}},
    {"TheAverageArticleWithinTheServersIsNotEnough",
     {"15", "MB", "4920"},
     0,
     {"article_lines=4997", "article_most_lines=5002", "article_exceeds_server_limits=true"},
     {"an article has 5005 lines of 128 characters"}},
    {"AdviceOnlyWithinTheBound",
     {"--post", "20635742187", "100", "MB", "3000"},
     0,
     {"post_fits_from_lines=", "post_articles_per_par2_block=2"},
     {"with PAR2 blocks of 2 whole articles"}},
    // 4941 lines would fit par2's limit, but they make articles beyond the servers' 5000 lines:
    // the advice is PAR2 blocks of 2 articles at the lines given.
    {"TheAdviceKeepsWithinTheServersRealLines",
     {"--post", "19.3GB", "100", "MB", "3000"},
     0,
     {"post_fits_from_lines=", "post_articles_per_par2_block=2"},
     {"with PAR2 blocks of 2 whole articles"}},
    {"ServerArticleBytesNone",
     {"--server-article-bytes", "0", "15", "MB", "3000"},
     2,
     {},
     {"--server-article-bytes '0' is not from 1 to 9223372036854775807"}},
    {"HeaderBytesNegative",
     {"--header-bytes", "-1", "15", "MB", "3000"},
     2,
     {},
     {"--header-bytes '-1' is not from 0 to 2147483647"}},
    {"ArticleSizeBeyondTheLines",
     {"--article-size", "1280001", "15", "MB"},
     2,
     {},
     {"--article-size '1280001' is not from 128 to 1280000 bytes"}},
    {"ArticleSizeWithLinesToo",
     {"--article-size", "700K", "15", "MB", "3000"},
     2,
     {},
     {"expected SIZE UNIT (2 arguments), but their number is 3 (see --help)"}},

    // Bad input: one line, naming the argument, escaped.
    {"SizeNotWhole", {"1.5", "MB", "3000"}, 2, {}, {"SIZE '1.5' is not a whole number"}},
    {"SizeNegative", {"-5", "MB", "3000"}, 2, {}, {"SIZE '-5' is negative"}},
    {"SizeHugelyNegative",
     {"-99999999999", "MB", "3000"},
     2,
     {},
     {"SIZE '-99999999999' is negative"}},
    {"NewlineInAnArgumentIsEscaped",
     {"1\n5", "MB", "3000"},
     2,
     {},
     {"SIZE '1\\n5' is not a whole number"}},
    {"QuoteAndControlCharactersAreEscaped",
     {"--x'\x1b\\"},
     2,
     {},
     {"unknown option '--x\\'\\x1b\\\\' (see --help)"}},
    {"SizeBeyond32Bits",
     {"99999999999", "Bytes", "3000"},
     2,
     {},
     {"SIZE '99999999999 Bytes' " + Beyond2GiB}},
    {"ByteCountBeyond2GiB", {"2048", "MB", "3000"}, 2, {}, {"SIZE '2048 MB' " + Beyond2GiB}},
    {"ByteCountBeyond2GiBInKB",
     {"2097152", "KB", "3000"},
     2,
     {},
     {"SIZE '2097152 KB' " + Beyond2GiB}},
    {"ResultBeyond2GiB",
     {"2147483647", "Bytes", "10000"},
     2,
     {},
     {"SIZE '2147483647 Bytes' " + Beyond2GiB}},
    {"UnknownUnit",
     {"15", "GB", "3000"},
     2,
     {},
     {"UNIT 'GB' is not Bytes (B), KB (KiB) or MB (MiB)"}},
    {"LinesZero", {"15", "MB", "0"}, 2, {}, {"LINES '0' is not from 1 to 10000"}},
    {"LinesTooMany", {"15", "MB", "10001"}, 2, {}, {"LINES '10001' is not from 1 to 10000"}},
    {"LinesBeyond32Bits",
     {"15", "MB", "99999999999"},
     2,
     {},
     {"LINES '99999999999' is not from 1 to 10000"}},
    {"LinesNotWhole", {"15", "MB", "3e3"}, 2, {}, {"LINES '3e3' is not a whole number"}},
    {"TooFewArguments",
     {"15", "MB"},
     2,
     {},
     {"expected SIZE UNIT LINES (3 arguments), but their number is 2 (see --help)"}},
    {"OneArgument",
     {"15"},
     2,
     {},
     {"expected SIZE UNIT LINES (3 arguments), but their number is 1"}},
    {"TooManyArguments", {"15", "MB", "3000", "4"}, 2, {}, {"but their number is 4"}},
    {"NoArguments", {}, 2, {}, {"but their number is 0"}},
    // One operand expected, said in the singular.
    {"RawWithoutLines",
     {"--raw", "--post", "gone"},
     2,
     {},
     {"expected LINES (1 argument), but their number is 0 (see --help)"}},
    {"UnknownOption", {"--xml", "15", "MB", "3000"}, 2, {}, {"unknown option '--xml'"}},
    {"UnknownShortOption", {"-x", "15", "MB", "3000"}, 2, {}, {"unknown option '-x'"}},
    {"OptionAfterDoubleDashIsAnOperand",
     {"--", "--json", "MB", "3000"},
     2,
     {},
     {"SIZE '--json' is not a whole number"}},
    {"FlagWithAValue", {"--json=yes", "15", "MB", "3000"}, 2, {}, {"--json takes no value"}},
    {"RepeatedPost",
     {"--post", "4GB", "--post=5GB", "15", "MB", "3000"},
     2,
     {},
     {"--post is given more than once (see --help)"}},
    {"RepeatedFlag",
     {"--json", "--json", "15", "MB", "3000"},
     2,
     {},
     {"--json is given more than once"}},
    {"PostWithoutSize",
     {"15", "MB", "3000", "--post"},
     2,
     {},
     {"--post needs a value (see --help)"}},
    {"PostUnknownUnit",
     {"--post", "4XB", "15", "MB", "3000"},
     2,
     {},
     {"--post '4XB' is not a size: a number with B, KB, MB, GB, TB, KiB, MiB, GiB, TiB, K, M, G or "
      "T"}},
    {"PostTooManyDecimals",
     {"--post", "1.0000001GB", "15", "MB", "3000"},
     2,
     {},
     {"--post '1.0000001GB' is not a size"}},
    {"PostTwoPoints",
     {"--post", "1.5.5GB", "15", "MB", "3000"},
     2,
     {},
     {"--post '1.5.5GB' is not a size"}},
    // A size that is no size says what is wrong with it.
    {"PostWithoutAUnit",
     {"--post", "4.7", "50", "MB", "3000"},
     2,
     {},
     {"--post '4.7' has no unit, and a fraction of a byte is no size: write the number with KB, "
      "MB, GB or TB (or KiB, MiB, GiB, TiB, K, M, G, T)"}},
    {"PostOfAFractionOfAByte",
     {"--post", "1.5B", "50", "MB", "3000"},
     2,
     {},
     {"--post '1.5B' is a fraction of a byte: bytes are whole"}},
    {"PostWithAThousandsComma",
     {"--post", "4,700GB", "50", "MB", "3000"},
     2,
     {},
     {"--post '4,700GB' is ambiguous: write '4.700GB' for decimals or '4700GB' for thousands"}},
    {"PostNegative", {"--post", "-5GB", "15", "MB", "3000"}, 2, {}, {"--post '-5GB' is negative"}},
    {"PostNegativeAsTwoWords",
     {"--post", "-5", "GB", "15", "MB", "3000"},
     2,
     {},
     {"--post '-5 GB' is negative"}},
    {"PostMinusZero",
     {"--post", "-0GB", "15", "MB", "3000"},
     2,
     {},
     {"--post '-0GB' is not 1 byte or more"}},
    {"PostZero",
     {"--post", "0.0GB", "15", "MB", "3000"},
     2,
     {},
     {"--post '0.0GB' is not 1 byte or more"}},
    {"PostBeyond64BitsWithUnit",
     {"--post", "8589934592GiB", "15", "MB", "3000"},
     2,
     {},
     {"--post '8589934592GiB' is more than 9223372036854775807 bytes"}},
    {"PostBeyond64Bits",
     {"--post", "9223372036854775808", "15", "MB", "3000"},
     2,
     {},
     {"--post '9223372036854775808' is more than 9223372036854775807 bytes"}},
    {"PostIntoVolumesOfNoBlock",
     {"--post", "1MB", "100", "Bytes", "3000"},
     2,
     {},
     {"SIZE '100 Bytes' gives a RAR file of 0 bytes"}},
    {"SwitchesForVolumesOfNoBlock",
     {"--switches", "0", "MB", "3000"},
     2,
     {},
     {"SIZE '0 MB' gives a RAR file of 0 bytes: no post or volume switch is possible. At 3000 yEnc "
      "lines per article a RAR file holds a block from a desired size of 1 MB on."}},
    {"CommandsForVolumesOfNoBlock",
     {"--commands", "100", "Bytes", "3000"},
     2,
     {},
     {"gives a RAR file of 0 bytes"}},
    {"NameWithAWildcard",
     {"--commands", "--name", "a*b", "15", "MB", "3000"},
     2,
     {},
     {"the post's name 'a*b' holds a * or ?, which par2 reads as wildcards"}},
    {"PostWithABadOperand",
     {"--post", "4GB", "15", "MB", "0"},
     2,
     {},
     {"LINES '0' is not from 1 to 10000"}},
    {"SizedPostWithMoreOperands",
     {"--post", "4GB", "15", "MB", "3000", "x"},
     2,
     {},
     {"expected SIZE UNIT LINES (3 arguments), but their number is 4"}},
};

// Runs every entry of Invocations as a test of its own, so one wrong answer does not hide the
// others.
class KorvantaCalc : public testing::TestWithParam<Invocation> {
protected:
  // The expected messages are English, so the language is set before each run, whatever the
  // machine or an earlier test has left in the environment.
  void SetUp() override { UseEnglish(); }
};

TEST_P(KorvantaCalc, Answers) {
  const Invocation& inv = GetParam();
  const ProcessResult r = RunProcess(KORVANTA_CALC, inv.args);
  EXPECT_EQ(r.exitStatus, inv.exitStatus);
  // A script that evaluates stdout must get nothing to evaluate from a run that failed, so a
  // failure may not print even part of an answer.
  if (inv.exitStatus != 0)
    EXPECT_EQ(r.out, "");
  else
    ExpectLinesInOrder(r.out, inv.outLines);
  // Checked for successful runs too: an entry without errLines demands an empty stderr, which
  // catches a warning given where none is due.
  ExpectErrLines(r.err, inv.errLines);
}

// The generator names each test after its entry, so a single case can be picked with a filter;
// without it the tests would be numbered and shift with every entry added.
INSTANTIATE_TEST_SUITE_P(Cli, KorvantaCalc, testing::ValuesIn(Invocations),
                         [](const auto& info) { return std::string(info.param.name); });

// A script reads korvanta-calc's output with a POSIX shell's eval.
ProcessResult Shell(const std::string& script, const std::vector<std::string>& calcArgs) {
  // With sh -c the first argument after the script becomes $0 and the others $1 onwards. A script
  // can thus run the program as "$0" "$@", and no argument has to be quoted into the script's
  // text, whatever blanks or quotes it holds.
  std::vector<std::string> args{"-c", script, KORVANTA_CALC};
  args.insert(args.end(), calcArgs.begin(), calcArgs.end());
  return RunProcess("/bin/sh", args);
}

// The plain output and --json give the same fields in the same order with the same values.
TEST(KorvantaCalcOutput, PlainAndJsonHaveTheSameFields) {
  UseEnglish();
  // Chosen for the kinds of value they bring out: plain numbers and words, a limit that is
  // exceeded and warned about, fields left empty because nothing fits, a name with both sorts of
  // quotes and a dollar sign, and an option that comes after the operands.
  const std::vector<std::vector<std::string>> argLists{
      {"15", "MB", "3000"},
      {"7", "MB", "1"},
      {"--post", "100GB", "1", "MB", "3000"},
      {"--commands", "--name", "it's a \"$post\"", "--post", "20GiB", "100", "MB", "3000"},
      {"--article-size", "700KB", "15", "MB", "--switches"},
  };
  for (const auto& calcArgs : argLists) {
    // Adds the argument list to each failure message below, since the loop runs the same checks
    // for all of them.
    SCOPED_TRACE(testing::PrintToString(calcArgs));
    const ProcessResult plain = RunProcess(KORVANTA_CALC, calcArgs);
    // Put in front, so that it is read as an option whatever follows; the other arguments stay
    // exactly those of the plain run.
    std::vector<std::string> jsonArgs{"--json"};
    jsonArgs.insert(jsonArgs.end(), calcArgs.begin(), calcArgs.end());
    const ProcessResult json = RunProcess(KORVANTA_CALC, jsonArgs);
    // Without both answers there is nothing to compare, so the test ends here instead of reporting
    // a row of differences that follow from it.
    ASSERT_EQ(plain.exitStatus, 0);
    ASSERT_EQ(json.exitStatus, 0);
    // The warnings are for people and go to stderr in the same words, whichever form the answer on
    // stdout has.
    EXPECT_EQ(plain.err, json.err);

    // Each field's value as the shell sees it after eval, one per line, against the JSON.
    std::vector<std::string> names;
    // The plain output itself says which fields there are and in what order. Cutting at the first
    // '=' keeps the name whole even when the value contains that sign too, as the parpar command
    // does.
    for (const std::string& line : Lines(plain.out))
      names.push_back(line.substr(0, line.find('=')));
    // The script runs the program once more and evaluates its output as a user's script would. The
    // outer double quotes matter: without them the shell would split the output into words and
    // lose the line breaks between the assignments. Status 9 makes an eval that fails visible in
    // the assertion below.
    std::string script = "eval \"$(\"$0\" \"$@\")\" || exit 9; ";
    // Adds one command per field, for example printf '%s\n' "$input_unit"; for input_unit. The
    // value is an argument and not the format, so a backslash or a percent sign in it is printed
    // as it stands.
    for (const std::string& name : names)
      script += "printf '%s\\n' \"$" + name + "\"; ";
    const ProcessResult evaluated = Shell(script, calcArgs);
    ASSERT_EQ(evaluated.exitStatus, 0) << evaluated.err;
    const std::vector<std::string> values = Lines(evaluated.out);
    // An empty value still prints its newline and so keeps its place in the list. Equal counts are
    // what allows values[i] to be read as the value of names[i].
    ASSERT_EQ(values.size(), names.size());
    // The JSON text is put together by hand and compared byte for byte, so the order of the
    // fields, the spacing and the escapes are tested as well, which a parser would pass over.
    std::string expected = "{";
    for (std::size_t i = 0; i < names.size(); ++i) {
      const std::string& value = values[i];
      // Only digits and minus signs make a number: 15744000 stands bare in the JSON, while
      // -s384000 holds a letter and becomes a string.
      const bool number =
          !value.empty() && value.find_first_not_of("0123456789-") == std::string::npos;
      // A field that has no answer is empty in the plain output and null in the JSON; numbers,
      // true and false are taken over as they are.
      std::string jsonValue = value.empty() ? "null" : value;
      if (!number && value != "true" && value != "false" && !value.empty()) {
        jsonValue = "\"";
        // Only the double quote and the backslash need an escape for the values used here. The
        // command line brings both: the post's name holds double quotes, and the shell quoting of
        // its apostrophe adds a backslash. A case with control characters in a value would need
        // more than this.
        for (const char c : value)
          jsonValue += c == '"' || c == '\\' ? std::string("\\") + c : std::string(1, c);
        jsonValue += '"';
      }
      // The comma goes before every field but the first, so the text begins {"input_size": 15,
      // "input_unit": "MB" for the first list.
      expected += (i ? ", \"" : "\"") + names[i] + "\": " + jsonValue;
    }
    // The object is a single line that ends in one newline, with no blank before the closing
    // brace.
    EXPECT_EQ(json.out, expected + "}\n");
  }
}

// A failed write of the answer is a failure, not an answer.
TEST(KorvantaCalcOutput, AFullDeviceIsAnError) {
  UseEnglish();
  // Covers each kind of output the program writes to stdout: the plain answer, the JSON, the help
  // and the version.
  for (const std::vector<std::string>& calcArgs : {std::vector<std::string>{"15", "MB", "3000"},
                                                   {"--json", "15", "MB", "3000"},
                                                   {"--help"},
                                                   {"--version"}}) {
    SCOPED_TRACE(testing::PrintToString(calcArgs));
    // Writing to /dev/full fails as on a disk without space. Only stdout is sent there, so the
    // message on stderr can still be read, and exec puts the program in the shell's place, which
    // makes the exit status the program's own.
    const ProcessResult r = Shell("exec \"$0\" \"$@\" >/dev/full", calcArgs);
    // Short output usually waits in a buffer and meets the error only when that is flushed, so a
    // program that does not look at the result of the last flush would end with 0 here.
    EXPECT_EQ(r.exitStatus, 2);
    ExpectErrLines(r.err, {"the answer could not be written: no space left on the device"});
  }
}

// A post sized from the files on disk: a scratch folder that nobody may write but everybody may
// read, so that the unprivileged user of the last test can walk it too.
class KorvantaCalcPaths : public testing::Test {
protected:
  // Builds the tree that the tests below count on. The sizes differ in their decimal places, so a
  // total shows which files went into it: 1000 + 20000 + 300000 + 5000000 = 5321000, and 320000 is
  // the content of folder alone.
  void SetUp() override {
    UseEnglish();
    // mkdtemp needs the six X at the end and writes the name it has made over them, in this same
    // string; the path is therefore taken from pattern only after the call.
    std::string pattern = (fs::temp_directory_path() / "korvanta-calc-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    FDir = pattern;
    // mkdtemp gives the folder to its owner alone, so another user could not even enter it.
    // Reading and entering are opened to everybody, writing stays with the owner.
    fs::permissions(FDir, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                              fs::perms::others_read | fs::perms::others_exec);
    File("a.bin", 1000);
    // Has to come before the files inside it, since File() makes no folders.
    fs::create_directories(FDir / "folder" / "inner");
    File("folder/b.bin", 20000);
    File("folder/inner/c.bin", 300000);
    // Adds nothing to a sum but is still a file, and named alone it makes a post of 0 bytes, which
    // is refused.
    File("folder/inner/empty", 0);
    File("big.bin", 5000000);
    // Links inside a folder add nothing, to a file or a folder; one named itself is followed.
    fs::create_symlink(FDir / "big.bin", FDir / "folder" / "link-to-big");
    // Points back to a folder above itself: a walk that followed it would come round to the same
    // files again and again.
    fs::create_directory_symlink(FDir / "folder", FDir / "folder" / "inner" / "loop");
    // Lies next to the file it points to, so it tests both readings: named on the command line it
    // stands for big.bin, met while walking the whole scratch folder it adds nothing.
    fs::create_symlink(FDir / "big.bin", FDir / "named-link");
  }
  // remove_all deletes a symbolic link itself and does not go through it, so the loop does no harm
  // here.
  void TearDown() override { fs::remove_all(FDir); }

  // Writes real bytes, not a sparse file. The stream is a temporary that closes at the end of the
  // statement, so the full size is on disk before the program is run.
  void File(const std::string& name, std::size_t size) {
    std::ofstream(FDir / name, std::ios::binary) << std::string(size, 'x');
  }
  // The path with the scratch folder in front, so the results do not depend on the folder the
  // tests are started from; a slash at the end of name is kept.
  std::string Path(const std::string& name) const { return (FDir / name).string(); }

  fs::path FDir;
};

TEST_F(KorvantaCalcPaths, SumsFilesAndWalksFoldersWithoutFollowingTheirLinks) {
  // The paths are relative to the scratch folder and the size is the expected sum in bytes. In
  // FolderAndTheFileOfALinkInIt the link inside folder adds nothing, while big.bin counts because
  // it is named itself: 320000 + 5000000 = 5320000.
  struct {
    const char* name;
    std::vector<std::string> paths;
    std::int64_t size;
  } const cases[] = {
      {"OneFile", {"a.bin"}, 1000},
      {"OneFolder", {"folder"}, 320000},
      {"FolderWithSlash", {"folder/"}, 320000},
      {"FilesAndFolders", {"a.bin", "folder", "big.bin"}, 5321000},
      {"NamedLinkIsFollowed", {"named-link"}, 5000000},
      {"Everything", {"."}, 5321000},
      // Each file once, however often it is reached.
      {"FileTwice", {"a.bin", "a.bin"}, 1000},
      {"FileByTwoPaths", {"a.bin", "folder/../a.bin"}, 1000},
      {"FolderAndAFileInIt", {"folder", "folder/b.bin"}, 320000},
      {"FileAndTheFolderItIsIn", {"folder/inner/c.bin", "folder"}, 320000},
      {"FolderAndItsSubfolder", {"folder/inner", "folder"}, 320000},
      {"NamedLinkAndItsFile", {"named-link", "big.bin"}, 5000000},
      {"FolderAndTheFileOfALinkInIt", {"folder", "big.bin"}, 5320000},
  };
  // The paths after LINES, or all before SIZE UNIT LINES as a shell's wildcard gives them.
  const std::vector<std::vector<std::string>> volumes{{"15", "MB", "3000"}, {"15MB", "3000"}};
  // Each case runs four times, with its paths before and after the volume's operands and with size
  // and unit as two words and as one, because the program has to tell paths from operands in all
  // these forms.
  for (const auto& c : cases)
    for (const bool pathsFirst : {false, true})
      for (const std::vector<std::string>& volume : volumes) {
        // Says which of the four runs failed; volume.front() is "15" or "15MB" and so tells the
        // two spellings apart.
        SCOPED_TRACE(std::string(c.name) + (pathsFirst ? ", paths first " : ", paths after ") +
                     volume.front());
        // The first path is the value of --post in both orders; only the further ones move. For
        // a.bin and folder that gives --post a.bin 15 MB 3000 folder, or --post a.bin folder 15 MB
        // 3000.
        std::vector<std::string> args{"--post", Path(c.paths.front())};
        if (!pathsFirst)
          args.insert(args.end(), volume.begin(), volume.end());
        // Starts at 1, as the first path is already in place behind --post. A case with one path
        // adds nothing here, and its two orders are then the same command.
        for (std::size_t i = 1; i < c.paths.size(); ++i)
          args.push_back(Path(c.paths[i]));
        if (pathsFirst)
          args.insert(args.end(), volume.begin(), volume.end());
        const ProcessResult r = RunProcess(KORVANTA_CALC, args);
        EXPECT_EQ(r.exitStatus, 0) << r.err;
        // input_lines shows that the operands were found among the paths, post_size that each file
        // was counted once.
        ExpectLinesInOrder(r.out, {"input_lines=3000", "post_size=" + std::to_string(c.size)});
      }
  // The post's name in the command is the first path's.
  const ProcessResult named =
      RunProcess(KORVANTA_CALC, {"--commands", "--post", Path("folder/"), "15", "MB", "3000"});
  // The slash at the end of "folder/" must not leave the name empty or end up in it.
  ExpectLinesInOrder(named.out,
                     {"par2_command='par2 create -s384000 -- folder.par2 folder.part*.rar'"});
}

TEST_F(KorvantaCalcPaths, NamesWhatCannotBeRead) {
  // A pipe has no size and opening it to read would wait for a writer, so the program must refuse
  // it by its kind. It lies inside a folder to show that the message names the entry met on the
  // walk and not the folder given.
  ASSERT_EQ(mkfifo(Path("folder/pipe").c_str(), 0644), 0);
  // The target is never made. As the link is named on the command line it is followed, and so it
  // counts as missing.
  fs::create_symlink(FDir / "gone", FDir / "dangling");
  // A link to itself, which the system gives up on after a number of steps. It sits directly in
  // the scratch folder and is another link than folder/inner/loop, which leads to a real folder.
  fs::create_symlink(FDir / "loop", FDir / "loop");
  // The arguments are spelled out in full here, as the bad path is not always the value of --post:
  // in MissingAmongOthers it comes after LINES, behind a file that can be read.
  struct {
    const char* name;
    std::vector<std::string> args;
    std::string err;
  } const cases[] = {
      {"Missing",
       {"--post", Path("nothing"), "15", "MB", "3000"},
       "--post: '" + Path("nothing") + "' does not exist"},
      {"MissingAmongOthers",
       {"--post", Path("a.bin"), "15", "MB", "3000", Path("nothing")},
       "--post: '" + Path("nothing") + "' does not exist"},
      {"NamedDanglingLink",
       {"--post", Path("dangling"), "15", "MB", "3000"},
       "--post: '" + Path("dangling") + "' does not exist"},
      {"PipeInAFolder",
       {"--post", Path("folder"), "15", "MB", "3000"},
       "--post: '" + Path("folder/pipe") + "' is neither a file nor a folder"},
      // The files of /proc state no size; those of sysfs state more than they give.
      {"SizeNotTold",
       {"--post", "/proc/self/status", "15", "MB", "3000"},
       "--post: the system does not tell the size of '/proc/self/status' (it states 0 bytes, but "
       "gives more): copy it to a plain file first"},
      {"OnlyEmptyFiles",
       {"--post", Path("folder/inner/empty"), "15", "MB", "3000"},
       "--post '" + Path("folder/inner/empty") + "' is not 1 byte or more"},
      {"PathLikeASize", {"--post", "./7GB", "15", "MB", "3000"}, "--post: './7GB' does not exist"},
      // In the catalogue's words, not the system's, which need not be the user's language.
      {"LinkLoop",
       {"--post", Path("loop"), "15", "MB", "3000"},
       "--post: '" + Path("loop") + "' cannot be read: too many symbolic links in a row"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const ProcessResult r = RunProcess(KORVANTA_CALC, c.args);
    EXPECT_EQ(r.exitStatus, 2);
    // One bad path is enough to refuse the post: no sum of the readable files may be printed as if
    // it were the whole.
    EXPECT_EQ(r.out, "");
    // Exactly one line is expected, so the program must stop at the first bad path or at least
    // report no more than that one.
    ExpectErrLines(r.err, {c.err});
  }
}

// Files whose sizes add up past 2^63 - 1 bytes: sparse files in a tmpfs, which takes files of
// up to that size and stores none of their bytes.
TEST(KorvantaCalcHugePaths, ASumBeyond64BitsIsNamed) {
  UseEnglish();
  std::string pattern = "/dev/shm/korvanta-calc-XXXXXX";
  // Without a usable /dev/shm the test is skipped, not failed, since that says nothing about the
  // program. GTEST_SKIP also returns from the test.
  if (mkdtemp(pattern.data()) == nullptr)
    GTEST_SKIP() << "no tmpfs at /dev/shm";
  const fs::path dir = pattern;
  // Makes an empty file and then sets its length, which writes no data. The overload with an error
  // code is needed: a file system that refuses the size then gives false, and not an exception
  // that would fail the test.
  const auto sparse = [&dir](const char* name, std::uintmax_t size) {
    std::ofstream(dir / name).close();
    std::error_code error;
    fs::resize_file(dir / name, size, error);
    return !error;
  };
  // 2^62 is 4611686018427387904. One such file fits in a signed 64-bit number, but two make 2^63,
  // just one more than the largest, 9223372036854775807.
  const std::uintmax_t half = std::uintmax_t{1} << 62;
  if (!sparse("a", half) || !sparse("b", half)) {
    // This test has no fixture to tidy up after it, so the folder must be removed before the skip
    // returns.
    fs::remove_all(dir);
    GTEST_SKIP() << "the file system takes no file of 2^62 bytes";
  }
  // The control for the run below: one file of this size is accepted, so the later refusal comes
  // from the sum and not from the file. The largest volumes and the most lines are used; the
  // warnings they bring are not compared.
  const ProcessResult fits =
      RunProcess(KORVANTA_CALC, {"--post", (dir / "a").string(), "2047", "MB", "10000"});
  EXPECT_EQ(fits.exitStatus, 0) << fits.err;
  ExpectLinesInOrder(fits.out, {"post_size=4611686018427387904"});
  // The second file stands after LINES, and the message must name it, as it is the one with which
  // the sum goes over the limit.
  const ProcessResult beyond = RunProcess(
      KORVANTA_CALC, {"--post", (dir / "a").string(), "2047", "MB", "10000", (dir / "b").string()});
  EXPECT_EQ(beyond.exitStatus, 2);
  EXPECT_EQ(beyond.out, "");
  ExpectErrLines(beyond.err, {"--post: with '" + (dir / "b").string() +
                              "' the post is more than 9223372036854775807 bytes"});
  // Always reached once the files exist, because the checks above do not end the test: EXPECT goes
  // on, and an ASSERT inside the helpers leaves only the helper.
  fs::remove_all(dir);
}

// A name as the file system holds it, bytes that need not be UTF-8: the shell's lines carry it,
// JSON cannot, and says how to give another.
TEST_F(KorvantaCalcPaths, ANameThatIsNotUtf8IsRefusedForJsonOnly) {
  // The byte E9 is an e with an acute accent in Latin-1. In UTF-8 it would have to be followed by
  // two more bytes, so at the end of a name it is not valid.
  const fs::path latin1 = FDir / "caf\xe9";
  fs::create_directory(latin1);
  // Five bytes, the post_size expected below.
  std::ofstream(latin1 / "x.bin") << "12345";
  // No --name is given, so the post takes its name from the folder, and that byte goes into the
  // commands.
  const std::vector<std::string> args{"--commands", "--post", latin1.string(), "15", "MB", "3000"};
  const ProcessResult plain = RunProcess(KORVANTA_CALC, args);
  EXPECT_EQ(plain.exitStatus, 0) << plain.err;
  ExpectLinesInOrder(plain.out, {"post_size=5"});
  // The value is itself in single quotes for the shell, so each quote around the name appears as
  // '\''. The byte stands in a literal of its own, because a raw string would not read \xe9 as an
  // escape.
  EXPECT_THAT(plain.out, testing::HasSubstr(R"(-- '\''caf)"
                                            "\xe9"
                                            R"('\''.par2)"));
  // The same run with --json in front, so the form of the output is the only difference between
  // success and refusal.
  std::vector<std::string> json{"--json"};
  json.insert(json.end(), args.begin(), args.end());
  const ProcessResult refused = RunProcess(KORVANTA_CALC, json);
  EXPECT_EQ(refused.exitStatus, 2);
  ExpectErrLines(refused.err, {"the post's name 'caf\xe9' is not UTF-8, which JSON cannot carry "
                               "exactly: give a name in UTF-8 with --name NAME"});
  // A name given with --name takes the place of the folder's, while the files are still read from
  // the same folder. The refusal is thus about the name in the output, not about the path in the
  // arguments.
  json.insert(json.begin(), {"--name", "caf\u00e9"});
  const ProcessResult renamed = RunProcess(KORVANTA_CALC, json);
  EXPECT_EQ(renamed.exitStatus, 0) << renamed.err;
  EXPECT_THAT(renamed.out, testing::HasSubstr("\"input_size\": 15"));
  EXPECT_THAT(renamed.out, testing::HasSubstr("'caf\u00e9'.par2"));
}

// The tests run as root, who may read everything: the unreadable entries are tried as nobody,
// with a copy of the program that nobody may run.
TEST_F(KorvantaCalcPaths, NamesWhatTheUserMayNotRead) {
  // Only root can change to another user, and for root itself the permissions set below would
  // block nothing.
  if (geteuid() != 0)
    GTEST_SKIP() << "needs root to become nobody";
  // Copied into the scratch folder, which everybody may enter; the folder the program was built in
  // may be closed to nobody.
  const std::string program = Path("korvanta-calc");
  fs::copy_file(KORVANTA_CALC, program);
  // Takes away all reading. For nobody, who does not own the file, not even the right to write is
  // left.
  fs::permissions(Path("folder/b.bin"), fs::perms::owner_write);
  // Closes the subfolder to everyone but its owner: nobody can neither list it nor enter it,
  // although the files in it have kept their own permissions.
  fs::permissions(FDir / "folder" / "inner", fs::perms::owner_all);
  // An empty err means that the run must succeed. WalkedFolder names no path in its message, since
  // folder holds two unreadable entries and the order in which a directory lists them is not
  // fixed.
  struct {
    const char* name;
    std::string path;
    std::string err;
  } const cases[] = {
      {"FileNamed", "folder/b.bin", "--post: '" + Path("folder/b.bin") + "' may not be read"},
      {"FolderNamed", "folder/inner", "--post: '" + Path("folder/inner") + "' may not be read"},
      {"FileInAFolder", "a.bin", ""},
      {"WalkedFolder", "folder", "may not be read"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // setpriv takes on the other user and group and then runs the program in its own place, so the
    // status and the output are the program's. The extra groups are cleared as well, since one of
    // root's groups might still allow the reading.
    const ProcessResult r =
        RunProcess("/usr/bin/setpriv", {"--reuid=nobody", "--regid=nogroup", "--clear-groups",
                                        program, "--post", Path(c.path), "15", "MB", "3000"});
    // The file that is open to all shows that nobody can run the copy and reach the folder,
    // without which the refusals of the other cases would prove nothing.
    if (c.err.empty()) {
      EXPECT_EQ(r.exitStatus, 0) << r.err; // nobody may read the rest
      continue;
    }
    EXPECT_EQ(r.exitStatus, 2);
    ExpectErrLines(r.err, {c.err});
  }
}

// The help and every message follow the user's language as the windows do; the locale
// variables are set for the child, each unset one removed.
struct TLanguageCase {
  // A null pointer in one of the four variables means unset, which is not the same as set to an
  // empty text.
  const char* name;
  const char* language; // LANGUAGE
  const char* all;      // LC_ALL
  const char* messages; // LC_MESSAGES
  const char* lang;     // LANG
  char shown;           // 'e'nglish, 'n' Dutch, 'd' German
};

// French is not among the languages shown, so alone it gives English, and in "fr:en:nl" it is
// passed over for the next entry. LC_ALL=C asks for no language and makes LANGUAGE count for
// nothing: CLocale gets Dutch despite its "en", as NothingSet does. In GermanFirstInLanguage the
// list "de_AT:en" comes before the "en" of LANG.
const TLanguageCase LanguageCases[] = {
    {"English", nullptr, nullptr, nullptr, "en_GB.UTF-8", 'e'},
    {"EnglishMessagesOnly", nullptr, nullptr, "en_US.UTF-8", "nl_NL.UTF-8", 'e'},
    {"EnglishFirstInLanguage", "fr:en:nl", nullptr, nullptr, "nl_NL.UTF-8", 'e'},
    {"French", nullptr, nullptr, nullptr, "fr_FR.UTF-8", 'e'},
    {"Dutch", nullptr, nullptr, nullptr, "nl_NL.UTF-8", 'n'},
    {"CLocale", "en", "C", nullptr, "en_GB.UTF-8", 'n'},
    {"NothingSet", nullptr, nullptr, nullptr, nullptr, 'n'},
    {"German", nullptr, nullptr, nullptr, "de_DE.UTF-8", 'd'},
    {"GermanFirstInLanguage", "de_AT:en", nullptr, nullptr, "en_US.UTF-8", 'd'},
};

// Shows the case's name in failure messages, in place of a row of pointers.
void PrintTo(const TLanguageCase& c, std::ostream* os) { *os << c.name; }

class KorvantaCalcLanguage : public testing::TestWithParam<TLanguageCase> {
protected:
  // The variables are set in the test process itself and outlast the test, so English is put back
  // for whatever runs next in the same process.
  void TearDown() override { UseEnglish(); }
};

TEST_P(KorvantaCalcLanguage, HelpErrorsWarningsAndNotesAllInTheUsersLanguage) {
  const TLanguageCase& c = GetParam();
  const std::pair<const char*, const char*> variables[] = {
      {"LANGUAGE", c.language}, {"LC_ALL", c.all}, {"LC_MESSAGES", c.messages}, {"LANG", c.lang}};
  // Both halves are needed: a variable the machine has set must be removed when the case leaves it
  // out, or it would take part in the choice. The 1 lets setenv overwrite a value that is already
  // there.
  for (const auto& [name, value] : variables)
    value ? setenv(name, value, 1) : unsetenv(name);
  // Picks the text for the language the case expects; any letter other than 'e' and 'd' means
  // Dutch.
  const auto pick = [&c](const char* english, const char* dutch, const char* german) {
    return c.shown == 'e' ? english : c.shown == 'd' ? german : dutch;
  };

  const ProcessResult help = RunProcess(KORVANTA_CALC, {"--help"});
  EXPECT_EQ(help.exitStatus, 0);
  // Compares the first line only, with its newline, which is enough to tell the languages apart
  // and leaves the rest of the help free to change. Without any newline, npos + 1 wraps to 0 and
  // the empty text fails the comparison.
  EXPECT_EQ(help.out.substr(0, help.out.find('\n') + 1),
            pick("Usage: korvanta-calc [OPTION]... SIZE UNIT LINES\n",
                 "Gebruik: korvanta-calc [OPTIE]... SIZE UNIT LINES\n",
                 "Aufruf: korvanta-calc [OPTION]... SIZE UNIT LINES\n"));
  EXPECT_EQ(help.err, "");
  // The short option must give the whole help, so here all of it is compared and not just the
  // first line.
  EXPECT_EQ(RunProcess(KORVANTA_CALC, {"-h"}).out, help.out);

  const ProcessResult bad = RunProcess(KORVANTA_CALC, {"--nonsense"});
  // The option is quoted back unchanged, as is --help in the hint; only the words around them are
  // translated.
  ExpectErrLines(bad.err, {pick("unknown option '--nonsense' (see --help)",
                                "onbekende optie '--nonsense' (zie --help)",
                                "unbekannte Option '--nonsense' (siehe --help)")});
  // One run that brings a note and two warnings. 200 bytes hold one whole line of 128 bytes, so a
  // block is 128 bytes: 7 MB is 7340032 / 128 = 57344 blocks in a volume and 5 MB is 5242880 / 128
  // = 40960 in the post, both more than 32768.
  const ProcessResult warned =
      RunProcess(KORVANTA_CALC, {"--post", "5MB", "--article-size", "200", "7", "MB"});
  // Notes and warnings leave the run a success, in each language.
  EXPECT_EQ(warned.exitStatus, 0);
  // The order is part of the check: the note on the article size, then the volume, then the post.
  // As the number of lines must match too, no message can slip through untested in another
  // language.
  ExpectErrLines(
      warned.err,
      {pick("note: --article-size '200' is 200 bytes", "let op: --article-size '200' is 200 bytes",
            "Hinweis: --article-size '200' sind 200 Bytes"),
       pick("warning: 57344 PAR2 blocks in one RAR file exceed par2's limit of 32768. "
            "It fits from 2 yEnc lines per article on.",
            "waarschuwing: 57344 PAR2 blocks in een RAR bestand, meer dan de 32768 van "
            "par2. Vanaf 2 yEnc lines per artikel past het.",
            "Warnung: 57344 PAR2-Blöcke in einer RAR-Datei, mehr als die 32768 von par2. Ab 2 "
            "yEnc-Zeilen pro Artikel passt es."),
       pick("warning: 40960 PAR2 blocks in the post", "waarschuwing: 40960 PAR2 blocks in de post",
            "Warnung: 40960 PAR2-Blöcke im Post")});
}

// Names the tests after the cases, such as Dutch or CLocale, so these names must be unique and
// hold letters and digits only.
INSTANTIATE_TEST_SUITE_P(Cli, KorvantaCalcLanguage, testing::ValuesIn(LanguageCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
