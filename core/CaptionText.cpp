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

} // namespace korvanta
