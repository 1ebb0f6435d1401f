#include "app/Startup.h"

#include "workspace/SettingsPaths.h"
#include "workspace/Document.h"
#include "workspace/Settings.h"
#include "editing/FileCommands.h"
#include "editing/SourceEditor.h"
#include "platform/Platform.h"

#include <QPlainTextEdit>

const QString Startup::FirstRunMessage = QStringLiteral(
    "Main Directory not found but created \"c:\\varnok_sys\", please do not erase that "
    "directory. You have to configure your application before using it.");

Startup::Startup(Document& document, Settings& settings, Platform& platform, FileCommands& files,
                 StartupControls controls)
    : m_document(document), m_settings(settings), m_platform(platform), m_files(files),
      m_controls(controls)
{
}

bool Startup::formCreate(const QStringList& arguments)
{
    if (!arguments.isEmpty()) {
        m_document.CurrentFile = arguments.constFirst();
        m_files.loadSourceFile(m_document.CurrentFile);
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
    const auto read = [this](const QString& pathText, QPlainTextEdit& memo) {
        const QString value = m_platform.files.readPathText(pathText);
        memo.setPlainText(value);
        return value;
    };
    const QString python = read(SettingsPaths::PythonPathFile, m_controls.pythonPathMemo);
    const QString interpreter =
        read(SettingsPaths::InterpreterPathFile, m_controls.interpreterPathMemo);
    const QString projects = read(SettingsPaths::ProjectsPathFile, m_controls.projectsPathMemo);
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
    m_platform.files.writePathText(SettingsPaths::PythonPathFile,
                                   m_controls.pythonPathMemo.toPlainText());
    m_controls.debugEditor.appendLinesOf(m_controls.mainEditor);
}
