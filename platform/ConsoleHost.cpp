// tesvio-console: what a terminal window started by Tesvio runs. It starts the user's program,
// tells the launcher whether the start worked and when the program has ended, then keeps the
// window open with the exit code until Enter is pressed.
//
//   tesvio-console [--idle] [--status FOLDER] [--] PROGRAM [ARGUMENTS...]
//
// --idle runs the program at the lowest priority. This is done here, not by whoever starts the
// terminal, because some terminals run their programs from a server process of their own.
// --status FOLDER: the launcher is waiting for word of this program. "started" is written
// there once exec has succeeded (0) or failed (its error number), "ended" with the exit code
// once the program is over. A program that cannot be started is then the launcher's to
// report, so the window closes at once; without --status the window shows why.
//
// Plain POSIX and no Qt: it starts in a moment and leaves the program's terminal alone.

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr int idleNiceness = 19;
constexpr int cannotStart = 127; // the shell's exit code for a program it could not run

struct Options {
    bool idle = false;
    const char* statusFolder = nullptr;
    char** program = nullptr; // PROGRAM, ARGUMENTS..., null-terminated
};

bool parse(int argc, char** argv, Options& options)
{
    int i = 1;
    for (; i < argc; ++i) {
        if (std::strcmp(argv[i], "--idle") == 0) {
            options.idle = true;
        } else if (std::strcmp(argv[i], "--status") == 0 && i + 1 < argc) {
            options.statusFolder = argv[++i];
        } else if (std::strcmp(argv[i], "--") == 0) {
            ++i;
            break;
        } else {
            break;
        }
    }
    if (i >= argc)
        return false;
    options.program = argv + i;
    return true;
}

// Each record appears whole or not at all: it is written aside and renamed into place.
void record(const Options& options, const char* name, int value)
{
    if (!options.statusFolder)
        return;
    const std::string path = std::string(options.statusFolder) + '/' + name;
    const std::string part = path + ".part";
    const int fd = ::open(part.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0)
        return; // the launcher is gone; the window still does its job
    const std::string text = std::to_string(value) + '\n';
    const bool written = ::write(fd, text.data(), text.size()) == ssize_t(text.size());
    ::close(fd);
    if (written)
        ::rename(part.c_str(), path.c_str());
    else
        ::unlink(part.c_str());
}

// Starts the program and answers 0 once exec has succeeded, or exec's error number. The child
// writes that number to a pipe that a successful exec closes.
int start(const Options& options, const struct sigaction& interrupt, const struct sigaction& quit,
          pid_t& pid)
{
    int report[2];
    if (::pipe2(report, O_CLOEXEC) != 0)
        return errno;
    pid = ::fork();
    if (pid < 0) {
        const int error = errno;
        ::close(report[0]);
        ::close(report[1]);
        return error;
    }
    if (pid == 0) {
        ::close(report[0]);
        ::sigaction(SIGINT, &interrupt, nullptr);
        ::sigaction(SIGQUIT, &quit, nullptr);
        if (options.idle)
            ::setpriority(PRIO_PROCESS, 0, idleNiceness);
        ::execv(options.program[0], options.program);
        const int error = errno;
        while (::write(report[1], &error, sizeof error) < 0 && errno == EINTR) {
        }
        ::_exit(cannotStart);
    }
    ::close(report[1]);
    int error = 0;
    ssize_t got;
    do {
        got = ::read(report[0], &error, sizeof error);
    } while (got < 0 && errno == EINTR);
    ::close(report[0]);
    if (got != ssize_t(sizeof error))
        return 0;
    while (::waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {
    }
    return error;
}

int waitForExit(pid_t pid)
{
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR)
            return cannotStart;
    }
    if (WIFEXITED(status))
        return WEXITSTATUS(status);
    return 128 + WTERMSIG(status); // as a shell reports a program ended by a signal
}

// Until Enter, or the end of the input, so a window without a keyboard does not hang.
void waitForEnter()
{
    char c;
    for (;;) {
        const ssize_t got = ::read(STDIN_FILENO, &c, 1);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0 || c == '\n')
            return;
    }
}

} // namespace

int main(int argc, char** argv)
{
    Options options;
    if (!parse(argc, argv, options)) {
        std::fprintf(stderr, "usage: %s [--idle] [--status FOLDER] [--] PROGRAM [ARGUMENTS...]\n",
                     argv[0]);
        return 2;
    }

    // Ctrl+C in the window is for the program: this host outlives it to show how it ended.
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    struct sigaction interrupt {};
    struct sigaction quit {};
    ::sigaction(SIGINT, &ignore, &interrupt);
    ::sigaction(SIGQUIT, &ignore, &quit);

    pid_t pid = -1;
    const int error = start(options, interrupt, quit, pid);
    record(options, "started", error);
    int code;
    if (error != 0) {
        if (options.statusFolder)
            return cannotStart;
        std::printf("Cannot run %s: %s\n", options.program[0], std::strerror(error));
        code = cannotStart;
    } else {
        code = waitForExit(pid);
        record(options, "ended", code);
    }
    std::printf("\nExit code: %d\nPress Enter to close", code);
    std::fflush(stdout);
    waitForEnter();
    return code;
}
