#pragma once
// The Info dialog's computed texts, the same in both front-ends: the title and the version line
// complete their design texts with the running program's version, and the two links are built
// from the maker's addresses (defined once, in the top-level CMakeLists.txt).
#include <string>

namespace korvanta {

// The design text, one blank and the version at the given detail level of exeName (see
// GetFileVersionStr); a file without a version leaves the blank at the end.
std::string InfoTitle(const std::string& designText, const std::string& exeName); // major.minor
std::string InfoVersionLine(const std::string& designText, const std::string& exeName); // all four

struct TLink {
  std::string URL;
  std::string Caption;
};

// "mailto:" with the maker's e-mail address, the bare address as caption.
TLink MakerEmailLink();
// "http://" with the maker's host name, the bare host name as caption.
TLink MakerWebLink();

} // namespace korvanta
