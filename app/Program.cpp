#include "app/ApplicationSetup.h"
#include "app/TForm1.h"
#include "platform/DriveMap.h"
#include "platform/FileSystem.h"
#include "platform/NativeName.h"
#include "platform/Platform.h"
#include "platform/QtDialogs.h"
#include "platform/RecoveryFolder.h"
#include "platform/ShutdownSignals.h"
#include "platform/StartupClock.h"
#include "platform/SystemLauncher.h"

#include <QApplication>
#include <cstdlib>

// The program itself, loaded and run by its starter (app/main.cpp) once that has restarted
// with huge pages where it should.
extern "C" __attribute__((visibility("default"))) int tesvio_main(int argc, char* argv[])
{
    StartupClock::mark("main");
    QApplication app(argc, argv);
    StartupClock::mark("application");
    setUpApplication();

    FileSystem files(DriveMap::fromEnvironment());
    QtDialogs dialogs(files.drives());
    SystemLauncher launcher(files.drives());
    // The error dialog's Cancel ends the program at once, whatever it was doing.
    // TESVIO_RECOVERY=off keeps nothing of unsaved work.
    std::optional<RecoveryFolder> recovery;
    if (qgetenv("TESVIO_RECOVERY") != "off") {
        if (const auto folder = RecoveryFolder::fromEnvironment())
            recovery.emplace(*folder);
    }
    Platform platform{files, dialogs, launcher, [] { std::_Exit(EXIT_FAILURE); },
                      recovery ? &*recovery : nullptr};

    // From argv rather than QApplication::arguments(), which loses the bytes of a name that is not
    // UTF-8; the toolkit has taken its own options out of argv by now.
    TForm1 form(platform, NativeName::arguments(argc, argv));
    dialogs.setParent(&form);
    // A logout, a closed terminal or Ctrl+C end the program once unsaved work is on the disk.
    ShutdownSignals shutdown([&form] { form.writeUnsavedWorkNow(); });
    StartupClock::mark("window");
    StartupClock::reportWhenIdle(form);
    form.showMaximized();
    StartupClock::mark("shown");
    return QApplication::exec();
}
