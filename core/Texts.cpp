#include "Texts.h"

#include <array>
#include <atomic>

namespace korvanta {

namespace {

constexpr std::array Catalogue{
    TText{TTextId::NoValidFilesize, "Geen geldige bestandsgrootte", "Not a valid file size"},
    TText{TTextId::Par2VolumeRefused,
          "Meer dan %1 PAR2 blocks per RAR bestand: par2 weigert zo'n bestand.",
          "More than %1 PAR2 blocks per RAR file: par2 refuses such a file."},
    TText{TTextId::Par2VolumeFitsFrom, "Vanaf %1 yEnc lines per artikel past het.",
          "It fits from %1 yEnc lines per article on."},
    TText{TTextId::Par2NeverFits,
          "Ook met PAR2 blocks van meer artikelen, of meer yEnc lines per artikel (tot de %1 die "
          "servers aannemen), past het niet.",
          "Neither PAR2 blocks of several articles nor more yEnc lines per article (up to the %1 "
          "that "
          "servers take) make it fit."},
    TText{
        TTextId::Par2FitsWithArticlesPerBlock,
        "Servers nemen hoogstens %1 yEnc lines per artikel aan; met PAR2 blocks van %2 hele "
        "artikelen (par2 -s = %2 x de PAR2 block size) past het, maar een verloren artikel "
        "kost dan een block van %2 artikelen.",
        "Servers take at most %1 yEnc lines per article; with PAR2 blocks of %2 whole articles "
        "(par2 -s = %2 x the PAR2 block size) it fits, but a lost article then costs a block of %2 "
        "articles."},
    TText{TTextId::CalcUsage,
          "Gebruik: korvanta-calc [OPTIE]... SIZE UNIT LINES\n"
          "   of:   korvanta-calc [OPTIE]... --article-size BYTES SIZE UNIT\n"
          "   of:   korvanta-calc [OPTIE]... --post PATH SIZE UNIT LINES [PATH]...\n"
          "\n"
          "Berekent de PAR2 block size (LINES x 128, de inhoud van een artikel), het\n"
          "aantal blocks per RAR bestand (bij een half naar even afgerond) en de meest\n"
          "efficiënte RAR bestandsgrootte voor een gewenste grootte van SIZE in UNIT,\n"
          "gepost met LINES yEnc lines per artikel.\n"
          "\n"
          "  SIZE    een geheel getal, 0 of meer; een RAR bestand is hoogstens 2 GiB\n"
          "          (%5 bytes)\n"
          "  UNIT    Bytes, KB (1024 bytes) of MB (1048576 bytes), zoals in het venster,\n"
          "          ook B, KiB en MiB, in hoofd- of kleine letters; 15MB mag ook\n"
          "  LINES   yEnc lines per artikel, %1 tot en met %2\n"
          "\n"
          "par2 weigert een herstelset van meer dan %3 PAR2 blocks. Heeft een RAR\n"
          "bestand (of de post) er meer, dan zegt een waarschuwing op stderr hoe het\n"
          "past; de exitstatus blijft 0. Eerst met meer yEnc lines per artikel, tot de %4\n"
          "die de meeste servers aannemen; daarboven met PAR2 blocks van enkele hele\n"
          "artikelen (par2 -s), zodat een verloren artikel zo'n block kost.\n"
          "\n"
          "Opties:\n"
          "  --post SIZE       plan een post (de hele RAR-set) van SIZE: een getal met een\n"
          "                    eenheid, bijv. 4.7GB, 4,7 GB of 4 GB; B of geen, en K, M,\n"
          "                    G, T met of zonder B of iB, in hoofd- of kleine letters\n"
          "  --post PATH       plan een post van deze bestanden en mappen (meer PATHs na\n"
          "                    LINES): de som van hun groottes, mappen doorlopen, links\n"
          "                    in mappen niet gevolgd; een naam als een grootte schrijf\n"
          "                    je als ./NAAM\n"
          "  --article-size BYTES\n"
          "                    de artikelgrootte zoals posttools die nemen, in plaats\n"
          "                    van LINES: bytes, of met een eenheid als hierboven\n"
          "                    (700K); in hele yEnc lines van 128 bytes, naar\n"
          "                    beneden afgerond\n"
          "  --switches        toon ook de volumeswitch voor rar (-v<bytes>b) en de\n"
          "                    switch voor de PAR2 block size van par2 (-s<bytes>)\n"
          "  --commands        toon ook de par2-opdracht voor het plan, met rar's switch\n"
          "  --shell SHELL     schrijf de opdrachten voor sh (een POSIX-shell), cmd of\n"
          "                    powershell (standaard: %6)\n"
          "  --name NAAM       de naam van de post: rar noemt de RAR bestanden\n"
          "                    NAAM.part1.rar ..., par2 zijn bestanden NAAM.par2 ...\n"
          "                    (standaard: de naam van het eerste PATH, anders post)\n"
          "  --json            toon een JSON-object in plaats van shell-toewijzingen\n"
          "  -h, --help        toon deze tekst\n"
          "  -v, --version     toon de versie\n"
          "  --                einde van de opties\n"
          "\n"
          "De uitvoer noemt de gebruikte invoer (input_...), de uitkomsten en de velden\n"
          "van par2's grens, als regels NAAM=WAARDE voor eval in een shell (leeg waar JSON\n"
          "null heeft) of als een JSON-object met dezelfde velden. Een fout: een regel op\n"
          "stderr, exitstatus 2, niets op stdout.\n"
          "\n"
          "Elke eenheid is een macht van 1024, zoals in het venster en zoals Windows\n"
          "bestandsgroottes toont: KB en KiB zijn allebei 1024 bytes, MB en MiB 1048576,\n"
          "GB en GiB, TB en TiB evenzo.\n"
          "\n"
          "Voorbeelden: korvanta-calc 15 MB 3000\n"
          "             korvanta-calc --post 20GB --commands 100 MB 3000\n",
          "Usage: korvanta-calc [OPTION]... SIZE UNIT LINES\n"
          "  or:  korvanta-calc [OPTION]... --article-size BYTES SIZE UNIT\n"
          "  or:  korvanta-calc [OPTION]... --post PATH SIZE UNIT LINES [PATH]...\n"
          "\n"
          "Computes the PAR2 block size (LINES x 128, one article's payload), the number\n"
          "of blocks per RAR file (rounded half to even) and the most efficient RAR file\n"
          "size for a desired size of SIZE in UNIT, posted with LINES yEnc lines per\n"
          "article.\n"
          "\n"
          "  SIZE    a whole number, 0 or more; a RAR file is at most 2 GiB\n"
          "          (%5 bytes)\n"
          "  UNIT    Bytes, KB (1024 bytes) or MB (1048576 bytes), as in the window,\n"
          "          also B, KiB and MiB, in any letter case; 15MB will do too\n"
          "  LINES   yEnc lines per article, %1 to %2\n"
          "\n"
          "par2 refuses a recovery set of more than %3 PAR2 blocks. When a RAR file (or\n"
          "the post) has more, a warning on stderr says how it fits; the exit status stays\n"
          "0. First with more yEnc lines per article, up to the %4 that most servers take;\n"
          "beyond that with PAR2 blocks of several whole articles (par2 -s), so that a\n"
          "lost article costs such a block.\n"
          "\n"
          "Options:\n"
          "  --post SIZE       plan a post (the whole RAR set) of SIZE: a number with a\n"
          "                    unit, e.g. 4.7GB, 4,7 GB or 4 GB; B or none, and K, M, G,\n"
          "                    T with or without B or iB, in any letter case\n"
          "  --post PATH       plan a post of these files and folders (more PATHs after\n"
          "                    LINES): the sum of their sizes, folders walked, links\n"
          "                    inside folders not followed; a name like a size is\n"
          "                    written ./NAME\n"
          "  --article-size BYTES\n"
          "                    the article size as posting tools take it, in place of\n"
          "                    LINES: bytes, or with a unit as above (700K); in whole\n"
          "                    yEnc lines of 128 bytes, rounded down\n"
          "  --switches        add rar's volume switch (-v<bytes>b) and par2's switch for\n"
          "                    the PAR2 block size (-s<bytes>)\n"
          "  --commands        add the par2 command line for the plan, with rar's switch\n"
          "  --shell SHELL     quote the commands for sh (a POSIX shell), cmd or\n"
          "                    powershell (default: %6)\n"
          "  --name NAME       the post's name: rar names the RAR files NAME.part1.rar\n"
          "                    ..., par2 its files NAME.par2 ... (default: the first\n"
          "                    PATH's name, else post)\n"
          "  --json            print one JSON object instead of shell assignments\n"
          "  -h, --help        print this text\n"
          "  -v, --version     print the version\n"
          "  --                end of the options\n"
          "\n"
          "The output names the inputs used (input_...), the results and the fields of\n"
          "par2's limit, as NAME=VALUE lines for a shell's eval (empty where JSON has\n"
          "null) or as one JSON object with the same fields. An error: one line on stderr,\n"
          "exit status 2, nothing on stdout.\n"
          "\n"
          "Every unit is a power of 1024, as in the window and as Windows shows file\n"
          "sizes: KB and KiB are both 1024 bytes, MB and MiB 1048576, GB and GiB, TB and\n"
          "TiB the same.\n"
          "\n"
          "Examples: korvanta-calc 15 MB 3000\n"
          "          korvanta-calc --post 20GB --commands 100 MB 3000\n"},
    TText{TTextId::CalcSeeHelp, " (zie --help)", " (see --help)"},
    TText{TTextId::CalcNotWhole, "%1 %2 is geen geheel getal", "%1 %2 is not a whole number"},
    TText{TTextId::CalcNegative, "%1 %2 is negatief", "%1 %2 is negative"},
    TText{TTextId::CalcBeyond2GiB,
          "SIZE %1 gaat over de grens van 2 GiB: een RAR bestand (in hele blocks) heeft "
          "hoogstens 2147483647 bytes",
          "SIZE %1 is beyond the 2 GiB limit: a RAR file (in whole blocks) has at most "
          "2147483647 bytes"},
    TText{TTextId::CalcBadUnit, "UNIT %1 is niet Bytes (B), KB (KiB) of MB (MiB)",
          "UNIT %1 is not Bytes (B), KB (KiB) or MB (MiB)"},
    TText{TTextId::CalcLinesRange, "LINES %1 ligt niet tussen %2 en %3",
          "LINES %1 is not from %2 to %3"},
    TText{TTextId::CalcOperandCount, "verwacht %1 (%2 argumenten), maar het aantal is %3",
          "expected %1 (%2 arguments), but their number is %3"},
    TText{TTextId::CalcUnknownOption, "onbekende optie %1", "unknown option %1"},
    TText{TTextId::CalcNeedsValue, "%1 heeft een waarde nodig", "%1 needs a value"},
    TText{TTextId::CalcTakesNoValue, "%1 neemt geen waarde", "%1 takes no value"},
    TText{TTextId::CalcRepeated, "%1 staat er meer dan eens", "%1 is given more than once"},
    TText{TTextId::CalcBadSize,
          "%1 %2 is geen grootte: een getal met B, KB, MB, GB, TB, KiB, MiB, GiB, TiB, K, M, G of "
          "T",
          "%1 %2 is not a size: a number with B, KB, MB, GB, TB, KiB, MiB, GiB, TiB, K, M, G or "
          "T"},
    TText{TTextId::CalcSizeTooLarge, "%1 %2 is groter dan 9223372036854775807 bytes",
          "%1 %2 is more than 9223372036854775807 bytes"},
    TText{TTextId::CalcSizeZero, "%1 %2 is geen 1 byte of meer", "%1 %2 is not 1 byte or more"},
    TText{TTextId::CalcArticleRange,
          "--article-size %1 ligt niet tussen %2 en %3 bytes (1 tot en met 10000 yEnc lines van "
          "128 bytes)",
          "--article-size %1 is not from %2 to %3 bytes (1 to 10000 yEnc lines of 128 bytes)"},
    TText{TTextId::CalcArticleRounded,
          "let op: --article-size %1 is %2 bytes, geen geheel aantal yEnc lines van 128 bytes; "
          "een artikel draagt hele lines, dus gelden %3 yEnc lines (%4 bytes)",
          "note: --article-size %1 is %2 bytes, not a whole number of 128-byte yEnc lines; an "
          "article carries whole lines, so %3 yEnc lines (%4 bytes) are used"},
    TText{TTextId::CalcVolumeHoldsNoBlock,
          "SIZE %1 geeft een RAR bestand van 0 bytes: geen post of volumeswitch mogelijk. %2",
          "SIZE %1 gives a RAR file of 0 bytes: no post or volume switch is possible. %2"},
    TText{TTextId::CalcPathUnreadable, "--post: %1 is niet te lezen: %2",
          "--post: %1 cannot be read: %2"},
    TText{TTextId::CalcPathMissing, "--post: %1 bestaat niet", "--post: %1 does not exist"},
    TText{TTextId::CalcPathDenied, "--post: %1 mag niet gelezen worden",
          "--post: %1 may not be read"},
    TText{TTextId::CalcPathNotFileOrFolder, "--post: %1 is geen bestand of map",
          "--post: %1 is neither a file nor a folder"},
    TText{TTextId::CalcNameWildcard,
          "de naam van de post %1 heeft een * of ?, die par2 als jokertekens leest",
          "the post's name %1 holds a * or ?, which par2 reads as wildcards"},
    TText{TTextId::CalcWriteFailed, "het antwoord is niet geschreven: %1",
          "the answer could not be written: %1"},
    TText{TTextId::CalcNoSpace, "geen ruimte meer op het apparaat", "no space left on the device"},
    TText{TTextId::CalcWarnVolume,
          "waarschuwing: %1 PAR2 blocks in een RAR bestand, meer dan de %2 van par2. %3",
          "warning: %1 PAR2 blocks in one RAR file exceed par2's limit of %2. %3"},
    TText{TTextId::CalcWarnPost,
          "waarschuwing: %1 PAR2 blocks in de post, meer dan de %2 van par2. %3",
          "warning: %1 PAR2 blocks in the post exceed par2's limit of %2. %3"},
    TText{TTextId::CalcFailed, "mislukt: %1", "failed: %1"},
    TText{TTextId::CalcRecoveryUsage,
          "\n"
          "Herstel (met --post):\n"
          "  --redundancy PCT     plan de herstelbestanden van par2 voor PCT procent van\n"
          "                       de PAR2 blocks (een geheel getal, 0 tot en met 100;\n"
          "                       par2 -r)\n"
          "  --recovery-blocks N  of voor N PAR2 blocks voor herstel (0 tot en met 32768;\n"
          "                       par2 -c)\n"
          "  --recovery-files N   in N herstelbestanden (par2 -n) in plaats van het aantal\n"
          "                       dat par2 kiest\n"
          "  --uniform            van gelijke grootte (par2 -u) in plaats van verdubbelend\n"
          "Toont elk PAR2 bestand met zijn grootte en artikelen (van LINES x 128 bytes),\n"
          "en de artikelen en bytes van de hele upload voor yEnc; --switches en\n"
          "--commands voegen de switches voor par2 toe die precies die bestanden maken,\n"
          "met de naam van --name. De groottes zijn die van par2cmdline 0.8.1.\n"
          "\n"
          "Voorbeeld: korvanta-calc --post 4.7GB --redundancy 10 --commands 50 MB 3000\n",
          "\n"
          "Recovery (with --post):\n"
          "  --redundancy PCT     plan par2's recovery files for PCT percent of the PAR2\n"
          "                       blocks (a whole number, 0 to 100; par2 -r)\n"
          "  --recovery-blocks N  or for N recovery blocks (0 to 32768; par2 -c)\n"
          "  --recovery-files N   in N recovery files (par2 -n) instead of par2's count\n"
          "  --uniform            of alike sizes (par2 -u) instead of doubling ones\n"
          "Prints each PAR2 file with its size and articles (of LINES x 128 bytes), and\n"
          "the whole upload's articles and bytes before yEnc; --switches and --commands\n"
          "add the par2 switches that make exactly those files, named after --name. The\n"
          "sizes are par2cmdline 0.8.1's.\n"
          "\n"
          "Example: korvanta-calc --post 4.7GB --redundancy 10 --commands 50 MB 3000\n"},
    TText{TTextId::CalcExclusive, "%1 en %2 sluiten elkaar uit", "%1 and %2 exclude each other"},
    TText{TTextId::CalcNeedsOption, "%1 heeft %2 nodig", "%1 needs %2"},
    TText{TTextId::CalcNotFromTo, "%1 %2 ligt niet tussen %3 en %4", "%1 %2 is not from %3 to %4"},
    TText{TTextId::CalcNameEmpty,
          "de naam van de post is leeg, maar rar en par2 noemen hun bestanden ernaar: geef een "
          "naam met --name NAAM",
          "the post's name is empty, but rar and par2 name their files after it: give one with "
          "--name NAME"},
    TText{TTextId::CalcNameFolder,
          "de naam van de post %1 heeft een / of \\, maar rar en par2 schrijven in de map zelf",
          "the post's name %1 holds a / or \\, but rar and par2 write in the folder itself"},
    TText{TTextId::CalcRecoveryRefused, "deze herstelset kan niet: %1", "no such recovery set: %1"},
    TText{TTextId::CalcSizeNoUnit,
          "%1 %2 heeft geen eenheid, en een deel van een byte is geen grootte: schrijf het getal "
          "met KB, MB, GB of TB (of KiB, MiB, GiB, TiB, K, M, G, T)",
          "%1 %2 has no unit, and a fraction of a byte is no size: write the number with KB, MB, "
          "GB or TB (or KiB, MiB, GiB, TiB, K, M, G, T)"},
    TText{TTextId::CalcSizeFractionOfByte,
          "%1 %2 is een deel van een byte: bytes zijn hele getallen",
          "%1 %2 is a fraction of a byte: bytes are whole"},
    TText{TTextId::CalcSizeAmbiguousComma,
          "%1 %2 is dubbelzinnig: schrijf %3 voor decimalen of %4 voor duizendtallen",
          "%1 %2 is ambiguous: write %3 for decimals or %4 for thousands"},
    TText{TTextId::CalcPathsTooLarge,
          "--post: met %1 is de post groter dan 9223372036854775807 bytes",
          "--post: with %1 the post is more than 9223372036854775807 bytes"},
    TText{TTextId::CalcWarnNoBlock, "waarschuwing: %1", "warning: %1"},
    TText{TTextId::CalcNameNotUtf8,
          "de naam van de post %1 is geen UTF-8, en JSON kan hem niet precies dragen: geef een "
          "naam in UTF-8 met --name NAAM",
          "the post's name %1 is not UTF-8, which JSON cannot carry exactly: give a name in "
          "UTF-8 with --name NAME"},
    TText{TTextId::CalcArgumentNotText, "argument %1 is geen geldige Unicode-tekst",
          "argument %1 is not valid Unicode text"},
    TText{TTextId::CalcBadShell, "--shell %1 is niet sh, cmd of powershell",
          "--shell %1 is not sh, cmd or powershell"},
    TText{TTextId::CalcNameForCmd,
          "de naam van de post %1 heeft een %2, die cmd in een opdracht niet letterlijk neemt: "
          "geef een andere met --name NAAM, of kies --shell powershell",
          "the post's name %1 holds a %2, which cmd does not take literally in a command: give "
          "another with --name NAME, or choose --shell powershell"},
    TText{TTextId::CalcSystemError, "systeemfout %1", "system error %1"},
    TText{TTextId::CalcLinkLoop, "te veel symbolische links achter elkaar",
          "too many symbolic links in a row"},
    TText{TTextId::CalcNameTooLong, "de naam is te lang voor het systeem",
          "the name is too long for the system"},
    TText{TTextId::CalcArticleUsage,
          "\n"
          "Artikelen en posttools:\n"
          "  --header-bytes N     bytes voor de headers van elk artikel (standaard 1024)\n"
          "  --server-article-bytes N\n"
          "                       de meeste bytes die de server per artikel aanneemt\n"
          "                       (standaard 1000000)\n"
          "  --raw                post de bestanden van --post PATH zelf, zonder RAR, en\n"
          "                       tel hun yEnc lines en bytes precies door ze te lezen:\n"
          "                       --raw [OPTIE]... --post PATH LINES [PATH]...\n"
          "Toont de bytes van een artikel (article_size), zijn yEnc lines van 128 tekens en\n"
          "zijn bytes met headers, en met --post wat de hele upload over de lijn kost;\n"
          "--commands voegt de opdrachten voor ParPar, par2j en Nyuu en de regel voor\n"
          "ngPost toe.\n",
          "\n"
          "Articles and posting tools:\n"
          "  --header-bytes N     bytes for each article's headers (default 1024)\n"
          "  --server-article-bytes N\n"
          "                       the most bytes the server takes per article (default\n"
          "                       1000000)\n"
          "  --raw                post the files of --post PATH themselves, without RAR,\n"
          "                       counting their yEnc lines and bytes exactly by reading\n"
          "                       them: --raw [OPTION]... --post PATH LINES [PATH]...\n"
          "Prints the bytes of one article (article_size), its yEnc lines of 128\n"
          "characters and its bytes with headers, and with --post what the whole upload\n"
          "takes on the wire; --commands adds the command lines for ParPar, par2j and Nyuu\n"
          "and ngPost's setting.\n"},
    TText{TTextId::CalcWarnArticleLines,
          "waarschuwing: een artikel heeft %1 regels van 128 tekens, meer dan de %2 die de "
          "meeste servers aannemen; tot %3 yEnc lines per artikel blijft het daarbinnen.",
          "warning: an article has %1 lines of 128 characters, more than the %2 that most "
          "servers take; up to %3 yEnc lines per article it stays within them."},
    TText{TTextId::CalcWarnArticleBytes,
          "waarschuwing: een artikel heeft %1 bytes, meer dan de %2 die de server aanneemt.",
          "warning: an article has %1 bytes, more than the %2 that the server takes."},
    TText{TTextId::CalcRawNeedsPaths, "--raw heeft --post PATH nodig: de bestanden zelf",
          "--raw needs --post PATH: the files themselves"},
    TText{TTextId::CalcRawOutsideFolder,
          "%1 ligt niet onder de huidige map, waar par2 de PAR2 bestanden schrijft",
          "%1 is not below the current folder, where par2 writes the PAR2 files"},
    TText{TTextId::CalcRawNoBytes, "de bestanden van --post hebben geen enkele byte",
          "the files of --post hold no byte at all"},
    TText{TTextId::CalcFileForCmd,
          "het bestand %1 heeft een %2, die cmd in een opdracht niet letterlijk neemt: geef het "
          "een andere naam, of kies --shell powershell",
          "the file %1 holds a %2, which cmd does not take literally in a command: rename it, or "
          "choose --shell powershell"},
    TText{TTextId::NoBlockUseless, "Een RAR bestand van 0 PAR2 blocks beschermt niets.",
          "A RAR file of 0 PAR2 blocks protects nothing."},
    TText{TTextId::NoBlockFrom,
          "Bij %1 yEnc lines per artikel houdt een RAR bestand een block vanaf een gewenste "
          "grootte van %2 %3.",
          "At %1 yEnc lines per article a RAR file holds a block from a desired size of %2 %3 "
          "on."},
    TText{TTextId::PostNoBytes, "een post heeft 1 byte of meer", "a post has 1 byte or more"},
    TText{TTextId::PostVolumeHoldsNoBlock, "een RAR bestand houdt 1 of meer hele PAR2 blocks",
          "a RAR file holds 1 or more whole PAR2 blocks"},
    TText{TTextId::RecoveryNameEmpty, "de naam van een RAR-set is leeg",
          "a RAR set's name is empty"},
    TText{TTextId::RecoveryNameFolder,
          "de naam van een RAR-set %1 heeft een / of \\, maar par2 zou de map mee opslaan",
          "a RAR set's name %1 holds a / or \\, but par2 would record the folder with it"},
    TText{TTextId::RecoveryPercentRange,
          "par2 neemt een redundantie van 0 tot en met %2 procent, niet %1",
          "par2 takes a redundancy of 0 to %2 percent, not %1"},
    TText{TTextId::RecoveryBlocksRange,
          "par2 maakt 0 tot en met %2 PAR2 blocks voor herstel, niet %1",
          "par2 makes 0 to %2 recovery blocks, not %1"},
    TText{TTextId::RecoveryFilesNegative, "een aantal herstelbestanden is 1 of meer, niet %1",
          "a count of recovery files is 1 or more, not %1"},
    TText{TTextId::RecoveryNoArticle, "een artikel draagt 1 byte of meer",
          "an article carries 1 byte or more"},
    TText{TTextId::RecoveryFilesWithoutBlocks,
          "par2 maakt geen %1 herstelbestanden zonder PAR2 blocks voor herstel",
          "par2 makes no %1 recovery files without recovery blocks"},
    TText{TTextId::RecoveryTooManyFiles,
          "par2 weigert %1 herstelbestanden voor %2 PAR2 blocks voor herstel",
          "par2 refuses %1 recovery files for %2 recovery blocks"},
    TText{TTextId::RecoveryDoublingFails,
          "par2 faalt op %1 herstelbestanden van %2 PAR2 blocks voor herstel in verdubbelende "
          "groottes: neem er hoogstens %3, of gelijke groottes (--uniform)",
          "par2 fails on %1 recovery files of %2 recovery blocks in doubling sizes: use at most "
          "%3, or alike sizes (--uniform)"},
    TText{TTextId::RecoveryTooManyBlocks,
          "par2 maakt geen herstelset van meer dan %1 PAR2 blocks; de post heeft er %2",
          "par2 makes no recovery set of more than %1 PAR2 blocks; the post has %2"},
    TText{TTextId::WindowUsage,
          "Gebruik: korvanta [OPTIE]...\n"
          "\n"
          "Opent het venster van Korvanta: uit de gewenste grootte van de RAR bestanden en\n"
          "het aantal yEnc lines per artikel berekent het de PAR2 block size (lines x\n"
          "128), het aantal blocks per RAR bestand (bij een half naar even afgerond) en de\n"
          "meest efficiënte RAR bestandsgrootte. Het venster heeft een desktopsessie nodig\n"
          "(X11 of Wayland); korvanta-calc geeft dezelfde getallen op de opdrachtregel.\n"
          "\n"
          "Opties:\n"
          "  -h, --help       toon deze tekst\n"
          "  -v, --version    toon de versie\n"
          "  -platform NAAM   open het venster op dit venstersysteem van Qt (xcb, wayland,\n"
          "                   offscreen) in plaats van het systeem dat Korvanta kiest\n"
          "\n"
          "De andere opties van Qt, zoals -display, werken zoals in elk Qt-programma.\n",
          "Usage: korvanta [OPTION]...\n"
          "\n"
          "Opens Korvanta's window: from the desired size of the RAR files and the yEnc\n"
          "lines per article it computes the PAR2 block size (lines x 128), the number of\n"
          "blocks per RAR file (rounded half to even) and the most efficient RAR file size.\n"
          "The window needs a desktop session (X11 or Wayland); korvanta-calc gives the\n"
          "same numbers on the command line.\n"
          "\n"
          "Options:\n"
          "  -h, --help       print this text\n"
          "  -v, --version    print the version\n"
          "  -platform NAME   open the window on this Qt windowing system (xcb, wayland,\n"
          "                   offscreen) instead of the one Korvanta chooses\n"
          "\n"
          "Qt's other options, such as -display, work as in every Qt program.\n"},
    TText{TTextId::PostVolumeLine, "RAR bestanden van %1 bytes, PAR2 blocks van %2 bytes",
          "RAR files of %1 bytes, PAR2 blocks of %2 bytes"},
    TText{TTextId::PostRarFiles, "%1, het laatste %2 bytes", "%1, the last one %2 bytes"},
    TText{TTextId::PostRecovery, "%1 bestanden, %2 blocks, %3 bytes",
          "%1 files, %2 blocks, %3 bytes"},
    TText{TTextId::PostUpload, "%1 artikelen, %2 bytes", "%1 articles, %2 bytes"},
    TText{TTextId::PostPar2Refused, "Meer dan %1 PAR2 blocks in de set: par2 weigert zo'n post.",
          "More than %1 PAR2 blocks in the set: par2 refuses such a post."},
};

std::atomic<TLanguage> Language{TLanguage::Dutch};

} // namespace

std::span<const TText> TextCatalogue() { return Catalogue; }

void SetTextLanguage(TLanguage language) { Language = language; }

TLanguage TextLanguage() { return Language; }

std::string Text(TTextId id, TLanguage language) {
  const TText& text = Catalogue.at(static_cast<std::size_t>(id));
  return language == TLanguage::English ? text.English : text.Dutch;
}

std::string Text(TTextId id) { return Text(id, Language); }

std::string Substitute(std::string text, std::initializer_list<std::string> arguments) {
  // One pass, so that an argument is never searched for placeholders itself.
  std::string result;
  for (std::size_t at = 0; at < text.size(); ++at) {
    const std::size_t number =
        at + 1 < text.size() && text[at] == '%' ? static_cast<std::size_t>(text[at + 1] - '0') : 0;
    if (number >= 1 && number <= arguments.size() && number <= 9) {
      result += arguments.begin()[number - 1];
      ++at;
    } else {
      result += text[at];
    }
  }
  return result;
}

} // namespace korvanta
