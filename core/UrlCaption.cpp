#include "UrlCaption.h"

namespace korvanta {

bool TUrlCaption::SetURL(const std::string& value) {
  if (value == FURL)
    return false;
  const bool captionFollows = FCaption.empty() || FCaption == FURL;
  // Stored before the caption changes, so that an empty URL leaves an empty caption behind.
  FURL = value;
  return captionFollows && SetCaption(value);
}

bool TUrlCaption::SetCaption(const std::string& value) {
  const std::string& shown = value.empty() ? FURL : value;
  if (shown == FCaption)
    return false;
  FCaption = shown;
  return true;
}

} // namespace korvanta
