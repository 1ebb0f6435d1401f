// Draws the pictures the program keeps in its resources and shows from, the Index page's welcome
// picture at one pixel to the point and the marks of the program's icon, into FOLDER:
//   draw_pictures FOLDER
// Run at build time, headless.

#include "app/Pictures.h"

#include <QDir>
#include <QSaveFile>
#include <QGuiApplication>
#include <cstdio>

namespace {

// Written beside the file and renamed over it: a build stopped half-way leaves no half picture,
// and whatever stood at the name (a link, a pipe) is replaced, not written through.
bool write(const QString& path, const QByteArray& pixels)
{
    QSaveFile file(path);
    if (file.open(QIODevice::WriteOnly) && file.write(pixels) == pixels.size() && file.commit())
        return true;
    std::fprintf(stderr, "draw_pictures: cannot write %s\n", qPrintable(path));
    return false;
}

} // namespace

int main(int argc, char* argv[])
{
    // The pictures are drawn, never shown: no display is needed at build time.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: draw_pictures FOLDER\n");
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    const bool written =
        write(folder.filePath(QLatin1String(Pictures::KeptWelcomeFile)),
              Pictures::keptPixels(Pictures::drawWelcome(1).toImage())) &&
        write(folder.filePath(QLatin1String(Pictures::KeptMarksFile)), Pictures::drawMarks());
    return written ? 0 : 1;
}
