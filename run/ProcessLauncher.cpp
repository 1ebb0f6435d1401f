#include "run/ProcessLauncher.h"

#include "platform/Failure.h"
#include "platform/Launcher.h"

ProcessLauncher::ProcessLauncher(Launcher& launcher, Launcher::LateFailureHandler reportLateFailure)
    : m_launcher(launcher)
{
    m_launcher.setLateFailureHandler(std::move(reportLateFailure));
}

// The platform's launcher outlives the window, and with it whatever the handler reports to.
ProcessLauncher::~ProcessLauncher()
{
    m_launcher.setLateFailureHandler({});
}

void ProcessLauncher::startProcess(const QString& commandText)
{
    if (mayStart(commandText.isEmpty()))
        m_launcher.startProcess(commandText);
}

void ProcessLauncher::startProgram(const QString& file, const QString& parameters)
{
    // The command text is the file, a blank and the parameters, or the file alone.
    if (mayStart(file.isEmpty() && parameters.isEmpty()))
        m_launcher.startProgram(file, parameters);
}

bool ProcessLauncher::mayStart(bool emptyCommand)
{
    // A running program comes first: while it runs, even an empty command is no failure.
    if (m_launcher.processRunning())
        return false;
    if (emptyCommand)
        throw Failure(QStringLiteral("Cannot execute empty command-line"));
    return true;
}
