/*
 * Looks texts up in the included catalogue tables, first by language and then by id, picks the
 * plural form and fills in the placeholders. A TLanguage is an index shared by the codes, texts
 * and plural rules, so these tables must keep one order. Calls that name no language read Current,
 * so SetTextLanguage affects only the texts fetched after it.
 */
#include "Texts.h"

#include "Exception.h"
#include "UserLanguage.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cctype>

namespace korvanta {

namespace {

#include "TextCatalogue.inc"

std::atomic<std::size_t> Current{Dutch.Index};

// Codes of different lengths never match, so "en-GB" is not taken for "en".
bool SameCode(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return std::tolower(static_cast<unsigned char>(x)) ==
           std::tolower(static_cast<unsigned char>(y));
  });
}

} // namespace

std::span<const std::string_view> LanguageCodes() { return Codes; }

std::string_view LanguageCode(TLanguage language) { return Codes.at(language.Index); }

std::optional<TLanguage> SpokenLanguage(std::string_view code) {
  for (std::size_t index = 0; index < Codes.size(); ++index)
    if (SameCode(Codes[index], code))
      return TLanguage{index};
  return std::nullopt;
}

TLanguage Language(std::string_view code) {
  if (const std::optional<TLanguage> language = SpokenLanguage(code))
    return *language;
  throw Exception("Korvanta has no texts in " + std::string(code));
}

// The user's order decides, not the catalogue's. The fallback needs "en" in the catalogue, or
// Language raises.
TLanguage ChooseLanguage(std::span<const std::string> asked) {
  if (asked.empty())
    return Dutch;
  for (const std::string& code : asked)
    if (const std::optional<TLanguage> language = SpokenLanguage(code))
      return *language;
  return Language("en");
}

TLanguage UserLanguage() { return ChooseLanguage(UserLanguages()); }

void SetTextLanguage(TLanguage language) { Current = language.Index; }

TLanguage TextLanguage() { return TLanguage{Current}; }

std::string Text(TTextId id, TLanguage language) { return PluralText(id, 1, language); }

std::string Text(TTextId id) { return Text(id, TextLanguage()); }

// The rule gets the count's magnitude, so -1 reads like 1; subtracting from unsigned zero also
// holds for the lowest int64, which has no positive counterpart.
std::string PluralText(TTextId id, std::int64_t count, TLanguage language) {
  std::string_view forms = Texts.at(language.Index).at(static_cast<std::size_t>(id));
  if (!HasPluralForms(id))
    return std::string(forms);
  // The forms stand one after the other, a NUL between them; a rule beyond them takes the last.
  const unsigned long long n = count < 0 ? 0ULL - static_cast<unsigned long long>(count)
                                         : static_cast<unsigned long long>(count);
  // Each step drops one form and its NUL: form 1 of "file", NUL, "files" leaves "files".
  for (std::size_t form = PluralRules.at(language.Index)(n); form > 0; --form) {
    const std::size_t end = forms.find('\0');
    if (end == std::string_view::npos)
      break;
    forms.remove_prefix(end + 1);
  }
  return std::string(forms.substr(0, forms.find('\0')));
}

std::string PluralText(TTextId id, std::int64_t count) {
  return PluralText(id, count, TextLanguage());
}

bool HasPluralForms(TTextId id) { return HasPlurals.at(static_cast<std::size_t>(id)); }

// An id's value is its position in Ids, which makes this the inverse of TextIdName.
std::optional<TTextId> TextIdNamed(std::string_view name) {
  const auto found = std::find(Ids.begin(), Ids.end(), name);
  if (found == Ids.end())
    return std::nullopt;
  return static_cast<TTextId>(found - Ids.begin());
}

std::string_view TextIdName(TTextId id) { return Ids.at(static_cast<std::size_t>(id)); }

// The count only chooses the form; to be shown, it must be among the arguments too.
std::string CountedText(TTextId id, std::int64_t count,
                        std::initializer_list<std::string> arguments) {
  return Substitute(PluralText(id, count), arguments);
}

std::string Substitute(std::string text, std::initializer_list<std::string> arguments) {
  // One pass, so that an argument is never searched for placeholders itself.
  std::string result;
  for (std::size_t at = 0; at < text.size(); ++at) {
    // A character below '0' wraps to a huge number and fails the range test, so "%0", "%%" or a
    // placeholder without an argument stays as written. Only one digit is read: "%12" is the first
    // argument followed by a 2.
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
