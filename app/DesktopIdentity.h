#pragma once
// How the desktop knows the program: the icon of its windows and taskbar entry, and the desktop
// entry it belongs to (whose id the build passes in as KORVANTA_APP_ID).
namespace korvanta {

// Call once the application object exists and before the first window is shown.
void SetDesktopIdentity();

} // namespace korvanta
