// The page (WebAssembly): the browser's preferred languages (navigator.languages).
#include "UserLanguage.h"

#include <emscripten/emscripten.h>

#include <cstdlib>
#include <memory>
#include <vector>

namespace korvanta {

namespace {

// The languages as one text, separated by newlines (a language tag holds none); malloc'ed.
// clang-format off
EM_JS(char*, BrowserLanguages, (), {
  const languages = typeof navigator === "object" && navigator.languages ? navigator.languages : [];
  const text = Array.from(languages).join("\n");
  const size = lengthBytesUTF8(text) + 1;
  const buffer = _malloc(size);
  stringToUTF8(text, buffer, size);
  return buffer;
});
// clang-format on

} // namespace

std::vector<std::string> UserLanguages() {
  const std::unique_ptr<char, decltype(&std::free)> text(BrowserLanguages(), &std::free);
  std::vector<std::string> tags;
  std::string_view rest(text.get());
  while (!rest.empty()) {
    const std::size_t end = std::min(rest.find('\n'), rest.size());
    tags.emplace_back(rest.substr(0, end));
    rest.remove_prefix(std::min(end + 1, rest.size()));
  }
  return LanguagesFromBrowserLanguages(tags);
}

} // namespace korvanta
