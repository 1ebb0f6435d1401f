#include "app/Form1Layout.h"
#include "app/TForm1.h"
#include "platform/DriveMap.h"
#include "platform/FileSystem.h"
#include "platform/HugePages.h"
#include "platform/NativeName.h"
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

    // From argv rather than QApplication::arguments(), which loses the bytes of a name that is not
    // UTF-8; the toolkit has taken its own options out of argv by now.
    TForm1 form(platform, NativeName::arguments(argc, argv));
    dialogs.setParent(&form);
    form.showMaximized();
    return QApplication::exec();
}
