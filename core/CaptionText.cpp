#include "CaptionText.h"

namespace korvanta {

std::string CaptionAsDrawn(std::string_view caption) {
  std::string shown;
  for (std::size_t i = 0; i < caption.size(); ++i) {
    if (caption[i] == '&' && ++i == caption.size())
      break; // a final "&" marks nothing
    shown += caption[i];
  }
  return shown;
}

std::string CaptionMnemonic(std::string_view caption) {
  for (std::size_t i = 0; i + 1 < caption.size(); ++i) {
    if (caption[i] != '&')
      continue;
    if (caption[++i] == '&')
      continue;
    // The whole character: its lead byte and the continuation bytes after it.
    std::size_t end = i + 1;
    while (end < caption.size() && (static_cast<unsigned char>(caption[end]) & 0xC0) == 0x80)
      ++end;
    return std::string(caption.substr(i, end - i));
  }
  return {};
}

} // namespace korvanta
