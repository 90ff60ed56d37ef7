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
  NoValidFilesize,     // an unknown unit code
  Par2VolumeRefused,   // %1 = par2's source block limit
  Par2VolumeFitsFrom,  // %1 = the smallest line count that fits
  Par2VolumeNeverFits, // %1 = the largest line count
  CalcUsage,           // korvanta-calc --help; %1 to %2 = the line counts, %3 = par2's limit
  WindowUsage,         // korvanta --help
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
