// Start-up reading the three settings files of the settings folder into the settings.
#include "FuzzSupport.h"

#include "app/Startup.h"
#include "editing/FileCommands.h"
#include "editing/SourceEditor.h"
#include "platform/NativeName.h"
#include "support/QuietWindow.h"
#include "support/TestDrive.h"
#include "workspace/Document.h"
#include "workspace/Settings.h"

namespace {

struct Machine {
    TestDrive drive;
    SourceEditor mainEditor;
    SourceEditor debugEditor;
    QuietWindow window;
};

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    startFuzzApplication();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static Machine machine;
    FuzzInput input(data, size);
    const QByteArray python = input.part();
    const QByteArray interpreter = input.part();
    const QByteArray projects = input.rest();
    machine.drive.writeSettings(python, interpreter, projects);

    Document document;

    Settings settings;
    FileCommands files(machine.mainEditor, document, machine.drive.platform, machine.window);
    Startup startup(document, settings, machine.drive.platform, [&files] {
        return StartupControls{files, machine.mainEditor, machine.debugEditor};
    });
    FUZZ_CHECK(!startup.formCreate({}));
    // Every byte kept: a setting may name a folder whose name is not UTF-8.
    FUZZ_CHECK(NativeName::encodeText(settings.PythonPath) == python);
    FUZZ_CHECK(NativeName::encodeText(settings.InterpreterPath) == interpreter);
    FUZZ_CHECK(NativeName::encodeText(settings.ProjectsPath) == projects);
    // What the Option page's memos show once built: the same values.
    FUZZ_CHECK(startup.settingsTexts()[0] == settings.PythonPath);
    FUZZ_CHECK(startup.settingsTexts()[1] == settings.InterpreterPath);
    FUZZ_CHECK(startup.settingsTexts()[2] == settings.ProjectsPath);
    FUZZ_CHECK(machine.drive.dialogs.shown.isEmpty());
    return 0;
}
