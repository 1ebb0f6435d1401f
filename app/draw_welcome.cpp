// Draws the Index page's welcome picture, one pixel to the point, into the file the program
// keeps in its resources and shows it from:
//   draw_welcome FILE
// Run at build time, headless.

#include "app/Pictures.h"

#include <QFile>
#include <QGuiApplication>
#include <cstdio>

int main(int argc, char* argv[])
{
    // The picture is drawn, never shown: no display is needed at build time.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: draw_welcome FILE\n");
        return 2;
    }
    QFile file(QString::fromLocal8Bit(argv[1]));
    const QByteArray pixels = Pictures::keptPixels(Pictures::drawWelcome(1).toImage());
    if (!file.open(QIODevice::WriteOnly) || file.write(pixels) != pixels.size() || !file.flush()) {
        std::fprintf(stderr, "draw_welcome: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
