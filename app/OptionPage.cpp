#include "app/OptionPage.h"

#include "app/PathEdit.h"
#include "workspace/SettingsPaths.h"
#include "workspace/Settings.h"
#include "editing/PythonHighlighter.h"
#include "editing/SourceEditor.h"
#include "platform/Platform.h"

#include <QFontDatabase>
#include <QPlainTextEdit>

const QString OptionPage::FontDialogTitle =
    QStringLiteral("Select Font Properties (Font selection is ignored)");

namespace {
QFont presetDialogFont()
{
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setPixelSize(15);
    font.setItalic(true);
    font.setFixedPitch(true);
    return font;
}

struct Theme {
    QColor background;
    PythonHighlighter (*highlighter)();
};

const Theme Themes[] = {
    {QColor(255, 255, 255), &PythonHighlighter::synPythonSyn1},
    {QColor(80, 64, 52), &PythonHighlighter::synPythonSyn2},
    {QColor(0, 0, 0), &PythonHighlighter::synPythonSyn3},
};
} // namespace

OptionPage::OptionPage(Settings& settings, Platform& platform, OptionControls controls)
    : m_settings(settings), m_platform(platform), m_controls(controls),
      m_fontDialogFont(presetDialogFont())
{
}

void OptionPage::applyPythonPath()
{
    // The value comes from the field, not back from the memo: a text document turns a
    // no-break space into a space and a line or paragraph separator into a line feed.
    const QString value = m_controls.pythonFolder.text() + QStringLiteral("\\python.exe");
    m_controls.pythonMemo.setPlainText(value);
    // Only this setting makes the settings folder when it is missing.
    if (!m_platform.files.directoryExists(SettingsPaths::SettingsDir))
        m_platform.files.createDirectory(SettingsPaths::SettingsDir);
    m_platform.files.writePathText(SettingsPaths::PythonPathFile, value);
    m_settings.PythonPath = value;
    m_platform.dialogs.message(QStringLiteral("Python path:") + m_settings.PythonPath);
}

void OptionPage::applyInterpreterPath()
{
    const QString value = m_controls.interpreterFile.text();
    m_controls.interpreterMemo.setPlainText(value);
    m_platform.files.writePathText(SettingsPaths::InterpreterPathFile, value);
    m_settings.InterpreterPath = value;
}

void OptionPage::applyProjectsPath()
{
    // The project pages use the new root even when the file cannot be written.
    m_settings.ProjectsPath = m_controls.projectsFolder.text();
    m_controls.projectsMemo.setPlainText(m_settings.ProjectsPath);
    m_platform.files.writePathText(SettingsPaths::ProjectsPathFile, m_settings.ProjectsPath);
}

void OptionPage::applyTheme(int theme)
{
    const Theme& chosen = Themes[theme - 1];
    for (SourceEditor* editor :
         {&m_controls.mainEditor, &m_controls.debugEditor, &m_controls.outputPane}) {
        editor->setBackgroundColour(chosen.background);
        editor->setHighlighter(chosen.highlighter());
    }
}

void OptionPage::setLaunchFromSource(bool fromSource)
{
    m_settings.LaunchFromSource = fromSource;
}

void OptionPage::changeFont()
{
    FontDialogOptions options;
    options.title = FontDialogTitle;
    options.fixedPitchOnly = true;
    options.styleSelection = false;
    const auto chosen = m_platform.dialogs.chooseFont(m_fontDialogFont, options);
    if (!chosen)
        return;
    m_fontDialogFont = *chosen;
    m_controls.mainEditor.setEditorFont(m_fontDialogFont);
    m_controls.debugEditor.setEditorFont(m_fontDialogFont);
}
