#pragma once

#include <QByteArray>
#include <QIcon>
#include <QImage>
#include <QPixmap>

#include <array>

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
QByteArray keptPixels(const QImage& image, QImage::Format format = KeptFormat);

QPixmap help(qreal pixelRatio = 1); // the picture beside the help text, 220 x 220
QPixmap applicationMark(int size);  // the program's mark, size x size pixels

// The program's icon: its mark at IconSizes. The marks are drawn while the program is built and
// kept in its resources (KeptMarksFile, named so in app/CMakeLists.txt too), each size's pixels
// in turn as keptPixels() gives them in KeptMarkFormat, smallest first (drawMarks); a program
// whose resources lack them draws them when the icon is first asked for.
inline constexpr std::array IconSizes{16, 24, 32, 48, 64, 128};
inline constexpr QImage::Format KeptMarkFormat = QImage::Format_ARGB32_Premultiplied;
inline constexpr char KeptMarksFile[] = "marks.argb32";
QByteArray drawMarks();
QIcon applicationIcon();

} // namespace Pictures
