#pragma once

#include <QIcon>
#include <QPixmap>
#include <QByteArray>
#include <QImage>

// The program's pictures, drawn in code so that no binary asset has to be shipped. The
// pictures of the pages are given in points and drawn with `pixelRatio` device pixels to a
// point, as sharp as the screen they are shown on (see PictureLabel).
namespace Pictures {

// The large picture of the Index page, WelcomeSize. At one pixel to the point it is drawn
// while the program is built and kept in its resources (KeptWelcomeFile), else drawn now
// (drawWelcome).
QPixmap welcome(qreal pixelRatio = 1);
QPixmap drawWelcome(qreal pixelRatio = 1);
inline constexpr QSize WelcomeSize{420, 300}; // in points
// The kept picture's file (named so in app/CMakeLists.txt too): its pixels as they lie in a
// QImage of KeptFormat, row after row, as keptPixels() gives them.
inline constexpr QImage::Format KeptFormat = QImage::Format_RGB32;
inline constexpr char KeptWelcomeFile[] = "welcome-420x300.rgb32";
QByteArray keptPixels(const QImage& image);

QPixmap help(qreal pixelRatio = 1); // the picture beside the help text, 220 x 220
QPixmap applicationMark(int size);  // the program's mark, size x size pixels
QIcon applicationIcon();

} // namespace Pictures
