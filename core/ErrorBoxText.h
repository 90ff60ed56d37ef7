#pragma once
// What the application's error box shows, the same in both front-ends.
#include <string>

namespace korvanta {

// The caption of the error box, and the application's title.
inline constexpr char ApplicationTitle[] = "Korvanta";

// The message as the box shows it: a "." is appended when the message is not empty and its last
// byte, taken unsigned, comes after "." (so "...waarde" gets one, "...'" and "...)" do not).
std::string ErrorBoxText(std::string message);

} // namespace korvanta
