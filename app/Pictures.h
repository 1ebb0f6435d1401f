#pragma once

#include <QIcon>
#include <QPixmap>

// The program's pictures, drawn in code so that no binary asset has to be shipped. The
// pictures of the pages are given in points and drawn with `pixelRatio` device pixels to a
// point, as sharp as the screen they are shown on (see PictureLabel).
namespace Pictures {

QPixmap welcome(qreal pixelRatio = 1); // the large picture of the Index page, 420 x 300
QPixmap help(qreal pixelRatio = 1);    // the picture beside the help text, 220 x 220
QPixmap applicationMark(int size);     // the program's mark, size x size pixels
QIcon applicationIcon();

} // namespace Pictures
