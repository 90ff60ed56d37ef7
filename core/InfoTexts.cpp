/*
 * Joins design texts with a file's version, and builds links whose address carries a scheme.
 */
#include "InfoTexts.h"

#include "SysStuff.h"

namespace korvanta {

std::string InfoTitle(const std::string& designText, const std::string& exeName) {
  return designText + ' ' + GetFileVersionStr(exeName, 1);
}

std::string InfoVersionLine(const std::string& designText, const std::string& exeName) {
  return designText + ' ' + GetFileVersionStr(exeName, 3);
}

TLink MakerEmailLink() {
  // Starting from a std::string makes + join the texts; two literals could not be added.
  return {std::string("mailto:") + KORVANTA_MAKER_EMAIL, KORVANTA_MAKER_EMAIL};
}

TLink MakerWebLink() { return {std::string("http://") + KORVANTA_MAKER_HOST, KORVANTA_MAKER_HOST}; }

} // namespace korvanta
