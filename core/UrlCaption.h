#pragma once
// The caption rules of a link label, the same in both front-ends: a caption that shows the URL
// follows it when the URL changes, a caption of its own stays, and an emptied caption shows the
// URL. The front-end draws Caption() (with "&" as the mnemonic marker) and opens URL() on a click.
#include <string>

namespace korvanta {

class TUrlCaption {
public:
  const std::string& URL() const { return FURL; }
  const std::string& Caption() const { return FCaption; }

  // Both return whether the caption changed, so that the label is redrawn and resized.
  bool SetURL(const std::string& value);
  bool SetCaption(const std::string& value);

private:
  std::string FURL;
  std::string FCaption;
};

} // namespace korvanta
