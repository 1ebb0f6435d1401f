// Start-up beside the toolkit's floor: the bare window (bench/bare_window.cpp, a Qt Widgets
// main window with one plain-text editor) and Tesvio, each timed from the moment it is executed
// until its window is drawn and the event loop has nothing left to do, taking turns, and the
// medians set side by side with the steps in between (see platform/StartupClock.h).
//   build/bench/bench_startup [--runs N] [--with NAME=VALUE]... [--tesvio PROGRAM]
//                             [--bare PROGRAM] [--also PROGRAM]...
//
// Every run starts over a fresh home (HOME, XDG_DATA_HOME, XDG_STATE_HOME in a temporary
// folder) that already holds Tesvio's three settings files, so that its start asks nothing.
// The window is drawn on the X display when DISPLAY is set, else on the offscreen platform;
// QT_QPA_PLATFORM, when set, decides. Each `--with` adds a row: Tesvio with that variable set;
// each `--also` a row for another build of Tesvio (the one before a change, say).
// One run of every program comes first and is not counted: it fills the file cache. Each run
// starts 0.2 s after the one before has ended.

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <optional>
#include <poll.h>
#include <signal.h>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

constexpr const char* ClockVariable = "TESVIO_STARTUP_CLOCK";
constexpr double Goal = 1.3;
constexpr int PatienceMs = 60'000;
constexpr useconds_t SettleUs = 200'000;

struct Contender {
    std::string label;
    std::string program;
    std::vector<std::string> environment; // NAME=VALUE, on top of the common one
};

// The steps of one run, in the order reported, in nanoseconds since the program was executed,
// and "cpu", the processor time it had used by then.
using Steps = std::vector<std::pair<std::string, std::int64_t>>;

struct Run {
    Steps steps;
    std::string window; // the size it was drawn at, "WIDTHxHEIGHT"
};

std::int64_t now()
{
    timespec time{};
    clock_gettime(CLOCK_MONOTONIC, &time);
    return std::int64_t(time.tv_sec) * 1'000'000'000 + time.tv_nsec;
}

[[noreturn]] void fail(const std::string& message)
{
    std::fprintf(stderr, "bench_startup: %s\n", message.c_str());
    std::exit(1);
}

std::string loadAverage()
{
    std::ifstream file("/proc/loadavg");
    std::string one, five, fifteen;
    file >> one >> five >> fifteen;
    return one + ' ' + five + ' ' + fifteen;
}

void writeFile(const fs::path& path, const std::string& content)
{
    std::ofstream file(path, std::ios::binary);
    file << content;
    if (!file)
        fail("cannot write " + path.string());
}

// A home in which Tesvio finds its settings in place (drive C: is tesvio/drive_c under the
// data home).
fs::path makeHome()
{
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/tesvio-startup-XXXXXX";
    if (!mkdtemp(pattern.data()))
        fail("cannot make a temporary folder");
    const fs::path root = pattern;
    const fs::path settings = root / "data/tesvio/drive_c/Varnok_sys";
    fs::create_directories(settings);
    fs::create_directories(root / "home");
    fs::create_directories(root / "state");
    writeFile(settings / "pypath.txt", "/usr/bin");
    writeFile(settings / "filee.txt", "/usr/bin/python3");
    writeFile(settings / "project.txt", "C:\\Varnok_sys");
    return root;
}

// The environment of every run: this one's, over the fresh home, with the platform chosen.
std::vector<std::string> commonEnvironment(const fs::path& root, std::string& platform)
{
    std::vector<std::string> result;
    for (char** entry = environ; *entry; ++entry) {
        const std::string text = *entry;
        const std::string name = text.substr(0, text.find('='));
        if (name == "HOME" || name == "XDG_DATA_HOME" || name == "XDG_STATE_HOME" ||
            name == "XDG_CONFIG_HOME" || name == "XDG_CACHE_HOME" || name == ClockVariable)
            continue;
        result.push_back(text);
    }
    result.push_back("HOME=" + (root / "home").string());
    result.push_back("XDG_DATA_HOME=" + (root / "data").string());
    result.push_back("XDG_STATE_HOME=" + (root / "state").string());
    const char* chosen = std::getenv("QT_QPA_PLATFORM");
    const char* display = std::getenv("DISPLAY");
    if (chosen && *chosen) {
        platform = std::string(chosen) + " (QT_QPA_PLATFORM)";
    } else if (display && *display) {
        platform = std::string("the X display ") + display;
    } else {
        platform = "offscreen";
        result.push_back("QT_QPA_PLATFORM=offscreen");
    }
    return result;
}

// Runs the program once and answers what it reported, or nothing if it did not report.
std::optional<Run> runOnce(const Contender& contender, std::vector<std::string> environment,
                           const fs::path& log)
{
    for (const std::string& extra : contender.environment) {
        const std::string name = extra.substr(0, extra.find('=') + 1);
        std::erase_if(environment, [&](const std::string& e) { return e.starts_with(name); });
        environment.push_back(extra);
    }
    int report[2];
    if (pipe2(report, O_CLOEXEC) != 0)
        fail("cannot make a pipe");
    const std::int64_t started = now();
    environment.push_back(std::string(ClockVariable) + '=' + std::to_string(started) + ' ' +
                          std::to_string(report[1]));
    std::vector<char*> envp;
    for (std::string& e : environment)
        envp.push_back(e.data());
    envp.push_back(nullptr);
    std::string program = contender.program;
    char* argv[] = {program.data(), nullptr};

    const pid_t child = fork();
    if (child < 0)
        fail("cannot fork");
    if (child == 0) {
        fcntl(report[1], F_SETFD, 0);
        const int output = open(log.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
        if (output >= 0) {
            dup2(output, STDOUT_FILENO);
            dup2(output, STDERR_FILENO);
        }
        execve(argv[0], argv, envp.data());
        _exit(127);
    }
    close(report[1]);

    std::string text;
    bool timedOut = false;
    const std::int64_t deadline = now() + std::int64_t(PatienceMs) * 1'000'000;
    for (;;) {
        const std::int64_t left = (deadline - now()) / 1'000'000;
        if (left <= 0) {
            timedOut = true;
            break;
        }
        pollfd wait{report[0], POLLIN, 0};
        const int ready = poll(&wait, 1, int(left));
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready <= 0) {
            timedOut = true;
            break;
        }
        char buffer[4096];
        const ssize_t size = read(report[0], buffer, sizeof buffer);
        if (size <= 0)
            break;
        text.append(buffer, std::size_t(size));
    }
    close(report[0]);
    if (timedOut)
        kill(child, SIGKILL);
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }

    Run run;
    std::int64_t width = 0;
    std::int64_t height = 0;
    std::istringstream lines(text);
    std::string step;
    std::int64_t at = 0;
    while (lines >> step >> at) {
        if (step == "width")
            width = at;
        else if (step == "height")
            height = at;
        else
            run.steps.emplace_back(step, at);
    }
    const Steps& steps = run.steps;
    if (steps.size() < 2 || steps.back().first != "cpu" || steps[steps.size() - 2].first != "idle")
        return std::nullopt;
    run.window = std::to_string(width) + 'x' + std::to_string(height);
    return run;
}

double medianMs(std::vector<std::int64_t> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    const double middle = n % 2 ? double(values[n / 2]) : (values[n / 2 - 1] + values[n / 2]) / 2.0;
    return middle / 1e6;
}

fs::path ownFolder()
{
    std::error_code error;
    const fs::path self = fs::read_symlink("/proc/self/exe", error);
    return error ? fs::current_path() : self.parent_path();
}

} // namespace

int main(int argc, char* argv[])
{
    int runs = 10;
    const fs::path folder = ownFolder();
    std::string bare = (folder / "bench_bare_window").string();
    std::string tesvio = (folder.parent_path() / "tesvio").string();
    std::vector<std::string> variants;
    std::vector<std::string> others;
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        const bool hasValue = i + 1 < argc;
        if (option == "--runs" && hasValue)
            runs = std::max(1, std::atoi(argv[++i]));
        else if (option == "--with" && hasValue)
            variants.emplace_back(argv[++i]);
        else if (option == "--tesvio" && hasValue)
            tesvio = argv[++i];
        else if (option == "--bare" && hasValue)
            bare = argv[++i];
        else if (option == "--also" && hasValue)
            others.emplace_back(argv[++i]);
        else
            fail("usage: bench_startup [--runs N] [--with NAME=VALUE]... [--tesvio PROGRAM] "
                 "[--bare PROGRAM] [--also PROGRAM]...");
    }
    std::vector<Contender> contenders{{"bare window", bare, {}}, {"tesvio", tesvio, {}}};
    for (const std::string& variant : variants) {
        if (variant.find('=') == std::string::npos)
            fail("--with takes NAME=VALUE, not " + variant);
        contenders.push_back({"tesvio, " + variant, tesvio, {variant}});
    }
    for (const std::string& other : others)
        contenders.push_back({other, other, {}});
    for (const Contender& contender : contenders)
        if (access(contender.program.c_str(), X_OK) != 0)
            fail("cannot run " + contender.program);

    const fs::path root = makeHome();
    const fs::path log = root / "output.log";
    std::string platform;
    const std::vector<std::string> environment = commonEnvironment(root, platform);
    const std::string loadAtStart = loadAverage();

    std::vector<std::vector<Steps>> results(contenders.size());
    std::vector<std::string> windows(contenders.size());
    bool failed = false;
    for (int run = -1; run < runs && !failed; ++run) {
        for (std::size_t c = 0; c < contenders.size(); ++c) {
            const std::optional<Run> ran = runOnce(contenders[c], environment, log);
            if (!ran) {
                std::fprintf(stderr, "bench_startup: %s did not report its window (output: %s)\n",
                             contenders[c].program.c_str(), log.c_str());
                failed = true;
                break;
            }
            if (run >= 0)
                results[c].push_back(ran->steps);
            windows[c] = ran->window;
            // The X server cleans up after the program that just ended, and the system frees its
            // memory, while the next would start: let them finish first.
            usleep(SettleUs);
        }
    }
    if (failed)
        return 1;

    // The columns: every step in the order the first row reported them, "idle" and "cpu" last.
    std::vector<std::string> columns;
    for (const std::vector<Steps>& rows : results)
        for (const auto& [step, at] : rows.front())
            if (std::find(columns.begin(), columns.end(), step) == columns.end())
                columns.push_back(step);
    std::stable_partition(columns.begin(), columns.end(),
                          [](const std::string& step) { return step != "idle" && step != "cpu"; });

    std::printf("Start-up from exec until the window is drawn and idle, on %s: %d runs of each "
                "program in turn\n",
                platform.c_str(), runs);
    int width = 20;
    for (const Contender& contender : contenders)
        width = std::max(width, int(contender.label.size()));
    std::printf("%-*s", width, "Median ms since exec");
    for (const std::string& column : columns)
        std::printf(" %11s", column.c_str());
    std::printf(" %15s\n", "idle min-max");
    std::vector<double> idle(contenders.size());
    std::vector<double> cpu(contenders.size());
    for (std::size_t c = 0; c < contenders.size(); ++c) {
        std::printf("%-*s", width, contenders[c].label.c_str());
        for (const std::string& column : columns) {
            std::vector<std::int64_t> values;
            for (const Steps& steps : results[c])
                for (const auto& [step, at] : steps)
                    if (step == column)
                        values.push_back(at);
            if (values.size() == results[c].size())
                std::printf(" %11.1f", medianMs(values));
            else
                std::printf(" %11s", "-");
            if (column == "idle")
                idle[c] = medianMs(values);
            if (column == "cpu")
                cpu[c] = medianMs(values);
        }
        {
            std::vector<std::int64_t> values;
            for (const Steps& steps : results[c])
                values.push_back(steps[steps.size() - 2].second);
            const auto [low, high] = std::minmax_element(values.begin(), values.end());
            std::printf(" %7.1f-%-7.1f", double(*low) / 1e6, double(*high) / 1e6);
        }
        std::printf("\n");
    }
    std::printf("(\"cpu\": the processor time used by then, every thread and the restart's first "
                "image included)\n");
    std::printf("Windows drawn at:");
    for (std::size_t c = 0; c < contenders.size(); ++c)
        std::printf("%s %s %s", c ? "," : "", contenders[c].label.c_str(), windows[c].c_str());
    std::printf("\n");
    // A larger window draws and sends more pixels: without a window manager to maximise them,
    // each program keeps the size it asked for.
    for (std::size_t c = 1; c < contenders.size(); ++c)
        if (windows[c] != windows[0])
            std::printf("WARNING: %s was drawn at %s and the bare window at %s: the two do not "
                        "compare\n",
                        contenders[c].label.c_str(), windows[c].c_str(), windows[0].c_str());
    for (std::size_t c = 1; c < contenders.size(); ++c)
        std::printf("%s / bare window: %.2f until idle (goal at most %.1f: %s), %.2f in processor "
                    "time\n",
                    contenders[c].label.c_str(), idle[c] / idle[0], Goal,
                    idle[c] / idle[0] <= Goal ? "met" : "NOT met", cpu[c] / cpu[0]);
    std::printf("Load average at the start: %s, at the end: %s\n", loadAtStart.c_str(),
                loadAverage().c_str());
    std::error_code ignored;
    fs::remove_all(root, ignored);
    return 0;
}
