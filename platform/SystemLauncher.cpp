#include "platform/SystemLauncher.h"

#include "platform/CommandLine.h"
#include "platform/Failure.h"
#include "platform/NativeName.h"
#include "platform/Terminal.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <optional>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

// How long a launch waits for word that its program has started. A terminal usually opens in
// well under a second; past this the program counts as started and its window tells the rest.
constexpr int startPatience = 15000; // ms
// How often a pending start is looked at, from the event loop. A look is cheap (one file that
// may be there, one waitpid), and it answers all three questions at once: has the host
// written its record, has the window closed, has the patience run out. A folder watcher
// would answer only the first, the terminal's end needs a look of its own anyway, and
// nothing of ours can ride along in the terminal to signal it: each terminal treats the
// descriptors and signals it is given its own way.
constexpr int startCheckInterval = 20; // ms

struct Spawned {
    pid_t pid = -1;
    int error = 0; // errno of the failed fork or exec
};

Failure failedToExecute(const QString& commandText, int error)
{
    return Failure(QStringLiteral("Failed to execute ") + commandText + QStringLiteral(" : ") +
                   QString::number(error));
}

Failure closedBeforeStart(const QString& commandText)
{
    return Failure(QStringLiteral("Failed to execute ") + commandText +
                   QStringLiteral(" : the terminal window closed before it started"));
}

// Why a program that was not found cannot run, as exec would have said: missing, or there but
// not runnable.
int whyNotRunnable(const std::optional<QString>& anyFile)
{
    if (!anyFile)
        return ENOENT;
    return ::access(NativeName::encodeText(*anyFile).constData(), X_OK) == 0 ? EACCES : errno;
}

// Starts the command as a child of this process in a session of its own, with this process's
// environment, current directory and standard channels, and answers once exec has either
// succeeded or failed: the child writes exec's errno to a pipe that exec closes.
Spawned spawnInNewSession(const ResolvedCommand& command)
{
    // Everything the child needs is prepared here: between fork and exec a program with other
    // threads may only make async-signal-safe calls (no allocation, no locks).
    std::vector<QByteArray> words;
    words.reserve(size_t(command.arguments.size()) + 1);
    words.push_back(NativeName::encodeText(command.program));
    for (const QString& argument : command.arguments)
        words.push_back(NativeName::encodeText(argument));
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
        // Ctrl+C or a hang-up in the terminal the IDE was started from is not for the program.
        ::setsid();
        // The child starts with what a program expects, not with this process's signal set-up.
        ::sigprocmask(SIG_SETMASK, &noSignals, nullptr);
        ::sigaction(SIGPIPE, &defaultAction, nullptr);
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

// A number the console host recorded, once the record is there.
std::optional<int> readRecord(const QString& statusFolder, const char* name)
{
    QFile record(statusFolder + u'/' + QLatin1String(name));
    if (!record.open(QIODevice::ReadOnly))
        return std::nullopt;
    bool ok = false;
    const int value = record.readAll().trimmed().toInt(&ok);
    return ok ? std::optional<int>(value) : std::nullopt;
}

} // namespace

SystemLauncher::SystemLauncher(const DriveMap& drives, QString consoleHost)
    : m_drives(drives), m_consoleHost(std::move(consoleHost))
{
    m_startCheck.setInterval(startCheckInterval);
    QObject::connect(&m_startCheck, &QTimer::timeout, &m_startCheck, [this] { checkStart(); });
}

// A pending start is left to itself: its program starts or not, and nobody is told.
SystemLauncher::~SystemLauncher()
{
    m_startCheck.stop();
    dropStatusFolder();
}

void SystemLauncher::setLateFailureHandler(LateFailureHandler handler)
{
    m_lateFailure = std::move(handler);
}

// The console host may write its last record while the folder is being removed, and the
// removal then fails on what it wrote: removing again takes that too.
void SystemLauncher::dropStatusFolder()
{
    if (!m_status)
        return;
    m_status->setAutoRemove(false);
    QDir folder(m_status->path());
    for (int attempt = 0; attempt < 3 && !folder.removeRecursively(); ++attempt) {
    }
    m_status.reset();
}

QString SystemLauncher::defaultConsoleHost()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/tesvio-console");
}

void SystemLauncher::shellOpen(const QString& file, const QString& parameters)
{
    forgetClosedWindows();
    const QString searchPath = NativeName::environment("PATH");
    const auto terminal = Terminal::find(searchPath);
    if (!terminal)
        throw NoTerminal();
    const CommandResolver resolver(m_drives, searchPath);
    const auto program = resolver.findProgram(file);
    if (!program || !isExecutableFile(m_consoleHost))
        return;
    const ResolvedCommand hosted{m_consoleHost, QStringList{QStringLiteral("--"), *program} +
                                                    resolver.childArguments(parameters)};
    const Spawned window = spawnInNewSession(terminal->command(hosted));
    if (window.pid > 0)
        m_closing.push_back(std::make_unique<ChildWatch>(window.pid));
}

void SystemLauncher::startProcess(const QString& commandText)
{
    const Ready ready = readyToStart();
    const CommandResolver resolver(m_drives, ready.searchPath);
    const auto command = resolver.resolve(commandText);
    if (!command) {
        const auto anyFile = resolver.resolveAnyFile(commandText);
        throw failedToExecute(
            commandText, whyNotRunnable(anyFile ? std::optional(anyFile->program) : std::nullopt));
    }
    startTracked(ready.terminal, *command, commandText);
}

void SystemLauncher::startProgram(const QString& file, const QString& parameters)
{
    const QString commandText = parameters.isEmpty() ? file : file + u' ' + parameters;
    const Ready ready = readyToStart();
    const CommandResolver resolver(m_drives, ready.searchPath);
    const auto program = resolver.findProgram(file);
    if (!program)
        throw failedToExecute(commandText, whyNotRunnable(resolver.findAnyFile(file)));
    startTracked(ready.terminal, ResolvedCommand{*program, resolver.childArguments(parameters)},
                 commandText);
}

SystemLauncher::Ready SystemLauncher::readyToStart()
{
    forgetClosedWindows();
    QString searchPath = NativeName::environment("PATH");
    auto terminal = Terminal::find(searchPath);
    if (!terminal)
        throw NoTerminal();
    return Ready{std::move(searchPath), std::move(*terminal)};
}

void SystemLauncher::startTracked(const Terminal& terminal, const ResolvedCommand& command,
                                  const QString& commandText)
{
    if (!isExecutableFile(m_consoleHost))
        throw Failure(QStringLiteral("Failed to execute %1 : the console program \"%2\" that "
                                     "shows it is missing; build or install Tesvio again")
                          .arg(commandText, m_consoleHost));
    auto status =
        std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/tesvio-run-XXXXXX"));
    if (!status->isValid())
        throw failedToExecute(commandText, errno ? errno : EIO);

    const ResolvedCommand hosted{
        m_consoleHost, QStringList{QStringLiteral("--idle"), QStringLiteral("--status"),
                                   status->path(), QStringLiteral("--"), command.program} +
                           command.arguments};
    const Spawned window = spawnInNewSession(terminal.command(hosted));
    if (window.error != 0)
        throw failedToExecute(commandText, window.error);
    // A program started before is followed no longer, nor is a start still pending; their
    // windows are still reaped.
    stopFollowing();
    m_window = std::make_unique<ChildWatch>(window.pid);
    m_status = std::move(status);
    m_pending = PendingStart{commandText, QDeadlineTimer(startPatience)};
    m_startCheck.start();
}

// One look at the pending start. The host's record says whether exec worked; a window that has
// closed without one never ran the program; past the patience the program counts as started.
void SystemLauncher::checkStart()
{
    if (!m_pending) {
        m_startCheck.stop();
        return;
    }
    auto started = readRecord(m_status->path(), "started");
    const bool windowClosed = !started && m_window->hasEnded();
    if (windowClosed)
        started = readRecord(m_status->path(), "started"); // written as the window closed
    if (!started && !windowClosed && !m_pending->patience.hasExpired())
        return;

    const QString commandText = m_pending->commandText;
    m_pending.reset();
    m_startCheck.stop();
    const int error = started.value_or(0);
    if (!windowClosed && error == 0)
        return; // runs
    if (!windowClosed)
        m_closing.push_back(std::move(m_window)); // the host closes it at once
    m_window.reset();
    dropStatusFolder();
    if (started && error == 0)
        return; // over already
    reportLate(started ? failedToExecute(commandText, error) : closedBeforeStart(commandText));
}

void SystemLauncher::reportLate(const Failure& failure)
{
    // A copy: what the handler shows may take long enough for its owner to replace it.
    const LateFailureHandler report = m_lateFailure;
    if (report)
        report(failure);
}

void SystemLauncher::stopFollowing()
{
    if (m_window)
        m_closing.push_back(std::move(m_window));
    m_window.reset();
    m_pending.reset();
    m_startCheck.stop();
    dropStatusFolder();
}

bool SystemLauncher::processRunning()
{
    forgetClosedWindows();
    if (m_pending)
        return true; // no word yet
    if (!m_window)
        return false;
    if (m_status && readRecord(m_status->path(), "ended")) {
        // The window may stay open for a while yet; it is no longer the program.
        m_closing.push_back(std::move(m_window));
    } else if (!m_window->hasEnded()) {
        return true;
    }
    m_window.reset();
    dropStatusFolder();
    return false;
}

// Each window was collected as it closed; only its watch is left to drop.
void SystemLauncher::forgetClosedWindows()
{
    std::erase_if(m_closing,
                  [](const std::unique_ptr<ChildWatch>& window) { return window->hasEnded(); });
}
