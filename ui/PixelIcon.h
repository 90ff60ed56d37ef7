#pragma once
// An icon from the program's pixel files: PNGs that the build has decoded (PngToPixels.cpp) into
// their pixels as Qt draws them, 8 bytes of width and height and then the rows, premultiplied
// RGBA; so the start, which needs the window icon and the copy glyph before the window is
// shown, decodes no PNG (eight of them took a twentieth of it). Each file is one size of the
// icon, chosen by its pixels alone; on a scaled screen the icon is drawn from the smallest image
// that has the pixels it needs (the largest where none has), shrunk where it has more.
#include <QIcon>
#include <QStringList>

namespace korvanta {

QIcon PixelIcon(const QStringList& files);

} // namespace korvanta
