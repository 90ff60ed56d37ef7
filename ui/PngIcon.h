#pragma once
// Icons from PNG files that come with the program.
#include <QIcon>
#include <QStringList>

namespace korvanta {

// An icon from one or more PNG files of different sizes. Read as PNG without asking the image
// format plugins first: QIcon::addFile loads every one of them (gif, ico, jpeg) to recognise a
// file, which a start-up does not need to pay for the program's own PNGs. On a scaled screen the
// icon is drawn from the smallest image that has the pixels it needs (the largest where none
// has), shrunk where it has more.
QIcon PngIcon(const QStringList& files);

} // namespace korvanta
