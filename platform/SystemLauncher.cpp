#include "platform/SystemLauncher.h"

#include "platform/CommandLine.h"
#include "platform/Failure.h"
#include "platform/Terminal.h"

#include <QFile>
#include <QProcess>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

// Programs run at the lowest priority, so a busy script leaves the IDE responsive.
constexpr int idleNiceness = 19;

struct Spawned {
    pid_t pid = -1;
    int error = 0; // errno of the failed fork or exec
};

Failure failedToExecute(const QString& commandText, int error)
{
    return Failure(QStringLiteral("Failed to execute ") + commandText + QStringLiteral(" : ") +
                   QString::number(error));
}

// Starts the command as a child of this process at idle priority, with this process's
// environment, current directory and standard channels, and answers once exec has either
// succeeded or failed: the child writes exec's errno to a pipe that exec closes.
Spawned spawnAtIdlePriority(const ResolvedCommand& command)
{
    // Everything the child needs is prepared here: between fork and exec a program with other
    // threads may only make async-signal-safe calls (no allocation, no locks).
    std::vector<QByteArray> words;
    words.reserve(size_t(command.arguments.size()) + 1);
    words.push_back(QFile::encodeName(command.program));
    for (const QString& argument : command.arguments)
        words.push_back(argument.toLocal8Bit());
    std::vector<char*> argv;
    argv.reserve(words.size() + 1);
    for (QByteArray& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);
    char** const envp = environ;
    char* const* const args = argv.data();
    sigset_t noSignals;
    sigemptyset(&noSignals);
    struct sigaction defaultAction {};
    defaultAction.sa_handler = SIG_DFL;

    int report[2];
    if (::pipe2(report, O_CLOEXEC) != 0)
        return {-1, errno};
    const pid_t pid = ::fork();
    if (pid < 0) {
        const int error = errno;
        ::close(report[0]);
        ::close(report[1]);
        return {-1, error};
    }
    if (pid == 0) {
        ::close(report[0]);
        // The child starts with what a program expects, not with this process's signal set-up.
        ::sigprocmask(SIG_SETMASK, &noSignals, nullptr);
        ::sigaction(SIGPIPE, &defaultAction, nullptr);
        ::setpriority(PRIO_PROCESS, 0, idleNiceness);
        ::execve(args[0], args, envp);
        const int error = errno;
        while (::write(report[1], &error, sizeof error) < 0 && errno == EINTR) {
        }
        ::_exit(127);
    }

    ::close(report[1]);
    int error = 0;
    size_t received = 0;
    char buffer[sizeof error];
    for (;;) {
        char chunk[sizeof error];
        const ssize_t got = ::read(report[0], chunk, sizeof chunk);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            break;
        for (ssize_t i = 0; i < got && received < sizeof buffer; ++i)
            buffer[received++] = chunk[i];
    }
    ::close(report[0]);
    if (received == sizeof error) {
        std::memcpy(&error, buffer, sizeof error);
        while (::waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {
        }
        return {-1, error};
    }
    return {pid, 0};
}

} // namespace

SystemLauncher::SystemLauncher(const DriveMap& drives) : m_drives(drives) {}

SystemLauncher::~SystemLauncher() = default;

void SystemLauncher::shellOpen(const QString& file, const QString& parameters)
{
    const QString searchPath = qEnvironmentVariable("PATH");
    const CommandResolver resolver(m_drives, searchPath);
    const auto program = resolver.findProgram(file);
    if (!program)
        return;
    const ResolvedCommand command{*program, resolver.childArguments(parameters)};
    const ResolvedCommand launched = inTerminal(command, searchPath);
    QProcess::startDetached(launched.program, launched.arguments);
}

void SystemLauncher::startProcess(const QString& commandText)
{
    if (processRunning())
        return;
    if (commandText.isEmpty())
        throw Failure(QStringLiteral("Cannot execute empty command-line"));

    const QString searchPath = qEnvironmentVariable("PATH");
    const CommandResolver resolver(m_drives, searchPath);
    const auto command = resolver.resolve(commandText);
    if (!command) {
        // A file that is there but may not be run fails as exec would fail on it.
        const auto blocked = resolver.resolveAnyFile(commandText);
        if (!blocked)
            throw failedToExecute(commandText, ENOENT);
        const int error = ::access(QFile::encodeName(blocked->program), X_OK) == 0 ? EACCES : errno;
        throw failedToExecute(commandText, error);
    }

    const Spawned child = spawnAtIdlePriority(inTerminal(*command, searchPath));
    if (child.error != 0)
        throw failedToExecute(commandText, child.error);
    m_child = child.pid;
}

bool SystemLauncher::processRunning()
{
    if (m_child <= 0)
        return false;
    pid_t ended;
    do {
        ended = ::waitpid(m_child, nullptr, WNOHANG);
    } while (ended < 0 && errno == EINTR);
    if (ended == 0)
        return true;
    // Ended and reaped now, or no longer this process's child at all.
    m_child = -1;
    return false;
}
