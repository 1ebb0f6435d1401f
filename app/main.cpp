#include "app/Form1Layout.h"
#include "app/TForm1.h"
#include "platform/DriveMap.h"
#include "platform/FileSystem.h"
#include "platform/HugePages.h"
#include "platform/Platform.h"
#include "platform/QtDialogs.h"
#include "platform/SystemLauncher.h"

#include <QApplication>
#include <cstdlib>

int main(int argc, char* argv[])
{
    restartWithHugePages(argv);
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tesvio"));
    QApplication::setWindowIcon(Form1Layout::applicationIcon());
    // Lets a Wayland desktop match the window to its menu entry and icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("org.tesvio.Tesvio"));

    FileSystem files(DriveMap::fromEnvironment());
    QtDialogs dialogs(files.drives());
    SystemLauncher launcher(files.drives());
    // The error dialog's Cancel ends the program at once, whatever it was doing.
    Platform platform{files, dialogs, launcher, [] { std::_Exit(EXIT_FAILURE); }};

    TForm1 form(platform, QApplication::arguments().mid(1));
    dialogs.setParent(&form);
    form.showMaximized();
    return QApplication::exec();
}
