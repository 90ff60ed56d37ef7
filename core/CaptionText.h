#pragma once
// A caption as a label draws it, the same in both toolkits: a lone "&" marks the next letter as
// the mnemonic and is not shown, "&&" shows one "&". Screen readers get this text as the name.
#include <string>
#include <string_view>

namespace korvanta {

std::string CaptionAsDrawn(std::string_view caption);

// The character that the caption's first lone "&" marks, as UTF-8: what Alt and that key press.
// Empty when there is none: no "&", only doubled ones, or an "&" at the end.
std::string CaptionMnemonic(std::string_view caption);

} // namespace korvanta
