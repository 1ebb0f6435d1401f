#include "run/RunCommands.h"

#include "workspace/Workspace.h"
#include "editing/SourceEditor.h"
#include "platform/Platform.h"

const QString RunCommands::ScratchRunFile = QStringLiteral("C:\\Varnok_sys\\file.py");
const QString RunCommands::ScratchDebugFile = QStringLiteral("C:\\Varnok_sys\\file2.py");
const QByteArray RunCommands::DebugPreamble =
    QByteArrayLiteral("#  -*- coding: utf8 -*-\nimport pdb\npdb.set_trace()\n");

RunCommands::RunCommands(SourceEditor& mainEditor, SourceEditor& debugEditor, Workspace& workspace,
                         Platform& platform, std::function<void()> showDebugPage)
    : m_main(mainEditor), m_debug(debugEditor), m_workspace(workspace), m_platform(platform),
      m_showDebugPage(std::move(showDebugPage))
{
}

void RunCommands::run()
{
    m_platform.files.writeFile(ScratchRunFile,
                               [this](QIODevice& out) { return m_main.writeLines(out); });
    if (m_workspace.LaunchFromSource)
        m_platform.launcher.shellOpen(m_workspace.PythonPath, ScratchRunFile);
    else
        m_platform.launcher.startProcess(m_workspace.PythonPath + u' ' + ScratchRunFile);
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
    m_platform.launcher.shellOpen(m_workspace.PythonPath, ScratchDebugFile);
}

void RunCommands::pythonInterpreter()
{
    m_platform.launcher.shellOpen(m_workspace.PythonPath, QString());
}

void RunCommands::secondInterpreter()
{
    m_platform.launcher.shellOpen(m_workspace.InterpreterPath, QString());
}

void RunCommands::commandLine(const QString& commandText)
{
    m_platform.launcher.startProcess(commandText);
}
