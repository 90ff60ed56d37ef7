#pragma once
// How assistive technology (a screen reader, through Qt's accessibility interface and AT-SPI on
// Linux) sees the controls where Qt's own view falls short:
//   - a combo box is named like any other input: its accessible name, or else the text of the
//     label whose buddy it is. Qt on Linux names a combo box by its current text, so that the
//     boxes were read out as "15", "3000" and "MB" and could not be told apart;
//   - the up-down is a spin button named like the box it steps, with its position as value;
//   - a link label is a link: its caption the name, its address the description, and pressing
//     it (the screen reader's activation) opens the address as a click does;
//   - the main window, a plain widget to Qt, is a window (a frame to AT-SPI), named by its title;
//   - a plain frame inside a window (the Info dialog's panel) is a grouping (a panel to AT-SPI),
//     not a border, which AT-SPI would announce as a frame, as if it were a window.
namespace korvanta {

// Qt asks the factory installed last first, so this runs once the application object exists,
// after Qt has installed its own for the standard widgets.
void InstallAccessibleInterfaces();

} // namespace korvanta
