#include "app/Startup.h"

#include "workspace/SettingsPaths.h"
#include "workspace/Document.h"
#include "workspace/Settings.h"
#include "editing/FileCommands.h"
#include "editing/SourceEditor.h"
#include "platform/Platform.h"

#include <utility>

const QString Startup::FirstRunMessage = QStringLiteral(
    "Main Directory not found but created \"c:\\varnok_sys\", please do not erase that "
    "directory. You have to configure your application before using it.");

Startup::Startup(Document& document, Settings& settings, Platform& platform,
                 std::function<StartupControls()> controls)
    : m_document(document), m_settings(settings), m_platform(platform),
      m_controls(std::move(controls))
{
}

bool Startup::formCreate(const QStringList& arguments)
{
    if (!arguments.isEmpty()) {
        m_document.CurrentFile = arguments.constFirst();
        m_controls().files.loadSourceFile(m_document.CurrentFile);
    }
    if (m_platform.files.directoryExists(SettingsPaths::SettingsDir + u'\\')) {
        readSettings();
        return false;
    }
    firstRun();
    return true;
}

void Startup::readSettings()
{
    // Each file's whole content is its value, a line end included.
    const auto read = [this](const QString& pathText, QString& shown) {
        shown = m_platform.files.readPathText(pathText);
        return shown;
    };
    const QString python = read(SettingsPaths::PythonPathFile, m_settingsTexts[0]);
    const QString interpreter = read(SettingsPaths::InterpreterPathFile, m_settingsTexts[1]);
    const QString projects = read(SettingsPaths::ProjectsPathFile, m_settingsTexts[2]);
    // Only once all three were read.
    m_settings.PythonPath = python;
    m_settings.InterpreterPath = interpreter;
    m_settings.ProjectsPath = projects;
}

void Startup::firstRun()
{
    m_settings.ProjectsPath = SettingsPaths::DefaultProjectsPath;
    m_platform.files.createDirectory(SettingsPaths::SettingsDir); // a failure shows at the write
    m_platform.dialogs.message(FirstRunMessage);
    // What Memo1 shows: nothing was read into it.
    m_platform.files.writePathText(SettingsPaths::PythonPathFile, m_settingsTexts[0]);
    const StartupControls controls = m_controls();
    controls.debugEditor.appendLinesOf(controls.mainEditor);
}
