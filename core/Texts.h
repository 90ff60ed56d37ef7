#pragma once
// Every text of Korvanta in every language it speaks: the windows', the page's, korvanta-calc's
// and the desktop files'. The catalogue is texts/korvanta.pot (Dutch, the program's own) with
// one texts/<language>.po per translation; the build compiles them into this library (the ids,
// TTextId, are made from the catalogue too: TextIds.h). The process's language is chosen once
// at start (SetTextLanguage(UserLanguage())); Text() gives a text in it. Placeholders are %1 to
// %9 in every language alike.
#include "TextIds.h"

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace korvanta {

// A language that Korvanta speaks: its place in the catalogue's list, Dutch first.
struct TLanguage {
  std::size_t Index = 0;
  friend bool operator==(TLanguage, TLanguage) = default;
};

inline constexpr TLanguage Dutch{0};

// The languages' codes ("nl", "en", "de"), Dutch first.
std::span<const std::string_view> LanguageCodes();
std::string_view LanguageCode(TLanguage language);
// The language of this code, in any letter case; none where Korvanta does not speak it.
std::optional<TLanguage> SpokenLanguage(std::string_view code);
// The language of a code that the catalogue has ("en"); raises Exception for another.
TLanguage Language(std::string_view code);

// The language for a user who asks for these languages (codes, best first, as
// UserLanguages() reads them): the first that Korvanta speaks; English where it speaks none of
// them; Dutch, the program's own, where the user asks for none.
TLanguage ChooseLanguage(std::span<const std::string> asked);

// The running user's language: ChooseLanguage(UserLanguages()).
TLanguage UserLanguage();

// The language Text() answers in; Dutch until set.
void SetTextLanguage(TLanguage language);
TLanguage TextLanguage();

// A text; of a text with plural forms, its first form.
std::string Text(TTextId id, TLanguage language);
std::string Text(TTextId id);

// Of a text with a count (msgid_plural and msgstr[n] in the catalogue), the form that the
// language's Plural-Forms rule gives for count; a text without plural forms as it is.
std::string PluralText(TTextId id, std::int64_t count, TLanguage language);
std::string PluralText(TTextId id, std::int64_t count);
bool HasPluralForms(TTextId id);

// The id named so in the catalogue ("MainCalculate"), as the forms, dialog templates and the
// page name their texts; none for another name.
std::optional<TTextId> TextIdNamed(std::string_view name);
std::string_view TextIdName(TTextId id);

// The text with %1 to %9 replaced by the arguments in turn.
std::string Substitute(std::string text, std::initializer_list<std::string> arguments);

// The form of the text for count, its placeholders replaced: Substitute(PluralText(...), ...).
std::string CountedText(TTextId id, std::int64_t count,
                        std::initializer_list<std::string> arguments);

} // namespace korvanta
