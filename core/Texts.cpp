#include "Texts.h"

#include <array>
#include <atomic>

namespace korvanta {

namespace {

constexpr std::array Catalogue{
    TText{TTextId::NoValidFilesize, "Geen geldige bestandsgrootte", "Not a valid file size"},
    TText{TTextId::Par2VolumeRefused,
          "Meer dan %1 PAR2-blokken per volume: par2 weigert zo'n volume.",
          "More than %1 PAR2 blocks per volume: par2 refuses such a volume."},
    TText{TTextId::Par2VolumeFitsFrom, "Vanaf %1 regels per artikel past het.",
          "It fits from %1 lines per article on."},
    TText{TTextId::Par2VolumeNeverFits, "Ook met %1 regels per artikel past het niet.",
          "Even with %1 lines per article it does not fit."},
    TText{TTextId::CalcUsage,
          "Gebruik: korvanta-calc [--json] [--switches] [--post SIZE] SIZE UNIT LINES\n"
          "\n"
          "Berekent de PAR2-blokgrootte (LINES x 128), het aantal blokken per RAR-volume\n"
          "(bij een half naar even afgerond) en de meest efficiente RAR-volumegrootte voor\n"
          "een gewenst volume van SIZE in UNIT, gepost met LINES yEnc-regels per artikel.\n"
          "\n"
          "  SIZE    een geheel getal, 0 of meer\n"
          "  UNIT    Bytes, KB (1024 bytes) of MB (1048576 bytes), in hoofd- of kleine letters\n"
          "  LINES   yEnc-regels per artikel, %1 tot en met %2\n"
          "\n"
          "par2 weigert een herstelset van meer dan %3 bronblokken. Heeft een volume (of\n"
          "de post) er meer, dan noemt een waarschuwing op stderr de kleinste LINES waarbij\n"
          "het past; de exitstatus blijft 0.\n"
          "\n"
          "Opties:\n"
          "  --post SIZE  plan een post van SIZE (de hele RAR-set): een aantal bytes, of\n"
          "               met KB, MB of GB (per 1024, hoofd- of kleine letters), bijv. 4GB;\n"
          "               toont het aantal volumes, de grootte van het laatste en de\n"
          "               PAR2-bronblokken van de post (elk volume in hele blokken)\n"
          "  --switches   toon de volumeswitch voor rar (-v<bytes>b) en de blokgrootte-\n"
          "               switch voor par2 (-s<bytes>)\n"
          "  --json       toon een JSON-object in plaats van shell-toewijzingen\n"
          "  --help       toon deze tekst\n"
          "  --version    toon de versie\n"
          "\n"
          "Voorbeelden: korvanta-calc 15 MB 3000\n"
          "             korvanta-calc --post 4GB --switches 50 MB 3000\n",
          "Usage: korvanta-calc [--json] [--switches] [--post SIZE] SIZE UNIT LINES\n"
          "\n"
          "Computes the PAR2 block size (LINES x 128), the number of blocks per RAR volume\n"
          "(rounded half to even) and the most efficient RAR volume size for a desired\n"
          "volume of SIZE in UNIT, posted with LINES yEnc lines per article.\n"
          "\n"
          "  SIZE    a whole number, 0 or more\n"
          "  UNIT    Bytes, KB (1024 bytes) or MB (1048576 bytes), in any letter case\n"
          "  LINES   yEnc lines per article, %1 to %2\n"
          "\n"
          "par2 refuses a recovery set of more than %3 source blocks. When a volume (or\n"
          "the post) has more, a warning on stderr names the smallest LINES at which it\n"
          "fits; the exit status stays 0.\n"
          "\n"
          "Options:\n"
          "  --post SIZE  plan a post of SIZE (the whole RAR set): a number of bytes, or\n"
          "               with KB, MB or GB (1024-based, any letter case), e.g. 4GB; prints\n"
          "               the number of volumes, the size of the last one and the post's\n"
          "               PAR2 source blocks (each volume in whole blocks)\n"
          "  --switches   print rar's volume switch (-v<bytes>b) and par2's block size\n"
          "               switch (-s<bytes>)\n"
          "  --json       print one JSON object instead of shell assignments\n"
          "  --help       print this text\n"
          "  --version    print the version\n"
          "\n"
          "Examples: korvanta-calc 15 MB 3000\n"
          "          korvanta-calc --post 4GB --switches 50 MB 3000\n"},
    TText{TTextId::WindowUsage,
          "Gebruik: korvanta [OPTIE]...\n"
          "\n"
          "Opent het venster van Korvanta: uit de gewenste RAR-volumegrootte en het aantal\n"
          "yEnc-regels per artikel berekent het de PAR2-blokgrootte (regels x 128), het\n"
          "aantal blokken per volume (bij een half naar even afgerond) en de meest\n"
          "efficiente RAR-volumegrootte. Het venster heeft een desktopsessie nodig (X11 of\n"
          "Wayland); korvanta-calc geeft dezelfde getallen op de opdrachtregel.\n"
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
          "Opens Korvanta's window: from the RAR volume size you want and the yEnc lines\n"
          "per article it computes the PAR2 block size (lines x 128), the number of blocks\n"
          "per volume (rounded half to even) and the most efficient RAR volume size. The\n"
          "window needs a desktop session (X11 or Wayland); korvanta-calc gives the same\n"
          "numbers on the command line.\n"
          "\n"
          "Options:\n"
          "  -h, --help       print this text\n"
          "  -v, --version    print the version\n"
          "  -platform NAME   open the window on this Qt windowing system (xcb, wayland,\n"
          "                   offscreen) instead of the one Korvanta chooses\n"
          "\n"
          "Qt's other options, such as -display, work as in every Qt program.\n"},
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
