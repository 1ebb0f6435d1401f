#include "run/RunCommands.h"

#include "workspace/Settings.h"
#include "editing/SourceEditor.h"
#include "platform/Platform.h"

const QString RunCommands::ScratchRunFile = QStringLiteral("C:\\Varnok_sys\\file.py");
const QString RunCommands::ScratchDebugFile = QStringLiteral("C:\\Varnok_sys\\file2.py");
const QByteArray RunCommands::DebugPreamble =
    QByteArrayLiteral("#  -*- coding: utf8 -*-\nimport pdb\npdb.set_trace()\n");

RunCommands::RunCommands(SourceEditor& mainEditor, SourceEditor& debugEditor, Settings& settings,
                         Platform& platform, std::function<void()> showDebugPage,
                         std::function<void(const Failure&)> reportFailure)
    : m_main(mainEditor), m_debug(debugEditor), m_settings(settings), m_platform(platform),
      m_showDebugPage(std::move(showDebugPage)),
      m_process(platform.launcher, std::move(reportFailure))
{
}

void RunCommands::run()
{
    m_platform.files.writeFile(ScratchRunFile,
                               [this](QIODevice& out) { return m_main.writeLines(out); });
    // The interpreter path is one program, blanks and all, in either mode: no shorter part of
    // it is ever tried as the program.
    launch([this] {
        if (m_settings.LaunchFromSource)
            m_platform.launcher.shellOpen(m_settings.PythonPath, ScratchRunFile);
        else
            m_process.startProgram(m_settings.PythonPath, ScratchRunFile);
    });
}

void RunCommands::debug()
{
    // Rebuilt from scratch every time: edits made on the debug page are never run.
    m_debug.clearLines();
    m_debug.appendLines(DebugPreamble);
    m_debug.appendLinesOf(m_main);
    m_platform.files.writeFile(ScratchDebugFile,
                               [this](QIODevice& out) { return m_debug.writeLines(out); });
    m_showDebugPage();
    launch([this] { m_platform.launcher.shellOpen(m_settings.PythonPath, ScratchDebugFile); });
}

void RunCommands::pythonInterpreter()
{
    launch([this] { m_platform.launcher.shellOpen(m_settings.PythonPath, QString()); });
}

void RunCommands::secondInterpreter()
{
    launch([this] { m_platform.launcher.shellOpen(m_settings.InterpreterPath, QString()); });
}

void RunCommands::commandLine(const QString& commandText)
{
    launch([this, &commandText] { m_process.startProcess(commandText); });
}

void RunCommands::launch(const std::function<void()>& start)
{
    try {
        start();
    } catch (const NoTerminal& missing) {
        // Not a fault of the IDE's data: a plain box that says what to install.
        m_platform.dialogs.message(missing.message());
    }
}
