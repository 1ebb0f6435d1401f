#include "platform/CommandLine.h"
#include "platform/DriveMap.h"
#include "platform/Failure.h"
#include "platform/NativeName.h"
#include "platform/SystemLauncher.h"
#include "platform/Terminal.h"
#include "support/ByteNames.h"
#include "support/FailOnWarnings.h"
#include "support/HeldTerminal.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <cerrno>
#include <csignal>
#include <memory>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr int startTimeout = 30000; // ms; the machine may be busy

QString consoleHost()
{
    return QStringLiteral(TESVIO_CONSOLE_HOST);
}

void writeFile(const QString& path, const QByteArray& bytes, bool executable)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY2(file.open(QIODevice::WriteOnly | QIODevice::Truncate), qPrintable(path));
    file.write(bytes);
    file.close();
    QFile::Permissions permissions =
        QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther;
    if (executable)
        permissions |= QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther;
    file.setPermissions(permissions);
}

// A shell script that finds its own tools whatever PATH the test gives the launcher.
void writeScript(const QString& path, const QByteArray& body)
{
    writeFile(path, "#!/bin/sh\nPATH=/usr/local/bin:/usr/bin:/bin\n" + body, true);
}

QString expand(QString text, const QString& root)
{
    return text.replace(u'@', root);
}

QStringList expand(QStringList texts, const QString& root)
{
    for (QString& text : texts)
        text.replace(u'@', root);
    return texts;
}

QStringList lines(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QString text = QString::fromUtf8(file.readAll());
    if (text.endsWith(u'\n'))
        text.chop(1);
    return text.split(u'\n');
}

// The programs the resolver tests look for, under one temporary folder ("@" in the tables):
// bin/ is the search path, home/ the data home holding the drives.
class ProgramTree {
public:
    ProgramTree()
    {
        for (const char* program :
             {"bin/tool", "bin/run", "bin/run me", "my tools/prog", "py/python3", "both/python",
              "both/python3", "data/tesvio/drive_c/Tools/prog"})
            writeScript(path(program), "exit 0\n");
        writeFile(path("notes.txt"), "not a program\n", false);
    }

    QString path(const QString& relative) const { return root.path() + u'/' + relative; }
    DriveMap drives() const { return DriveMap(path(QStringLiteral("data"))); }
    CommandResolver resolver() const { return CommandResolver(drives(), path("bin")); }

    QTemporaryDir root;
};

// Stands in for the terminal, first in PATH: runs its command without a window, with no
// keyboard (so the "Press Enter" wait ends at once), and keeps what the window would show.
class StandInTerminal {
public:
    StandInTerminal() : m_savedPath(qgetenv("PATH"))
    {
        writeFile(dir.path() + QStringLiteral("/x-terminal-emulator"),
                  "#!/bin/sh\n"
                  "[ \"$1\" = -e ] && shift\n"
                  "exec \"$@\" </dev/null >>'" +
                      QFile::encodeName(console()) + "' 2>&1\n",
                  true);
        qputenv("PATH", QFile::encodeName(dir.path()) + ':' + m_savedPath);
    }
    ~StandInTerminal() { qputenv("PATH", m_savedPath); }

    QString console() const { return dir.path() + QStringLiteral("/console.txt"); }
    QByteArray shown() const
    {
        QFile file(console());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QTemporaryDir dir;

private:
    QByteArray m_savedPath;
};

// What a launcher reports after its starts have returned, for as long as this lives.
class LateFailures {
public:
    explicit LateFailures(Launcher& launcher) : m_launcher(launcher)
    {
        m_launcher.setLateFailureHandler(
            [this](const Failure& failure) { messages.append(failure.message()); });
    }
    ~LateFailures() { m_launcher.setLateFailureHandler({}); }

    QStringList messages;

private:
    Launcher& m_launcher;
};

// The programs the launcher starts, and the files they leave behind.
class Work {
public:
    Work()
    {
        // write OUT ARGS...: its niceness, then each argument on a line of its own.
        writeScript(program("write"), "out=$1; shift\n"
                                      "{ nice; printf '%s\\n' \"$@\"; } >\"$out.part\"\n"
                                      "mv \"$out.part\" \"$out\"\n");
        // hold RELEASE OUT: leaves OUT.running, runs until RELEASE exists, then leaves OUT.
        writeScript(program("hold"), ": >\"$2.running\"\n"
                                     "while [ ! -e \"$1\" ]; do sleep 0.05; done\n"
                                     "echo done >\"$2\"\n");
        writeScript(program("fail"), "exit 3\n");
        // where OUT: its niceness and its session, from the kernel's own record of it.
        writeScript(program("where"), "set -- \"$1\" $(cat /proc/$$/stat)\n"
                                      "printf '%s\\n' \"$(nice)\" \"$7\" >\"$1.part\"\n"
                                      "mv \"$1.part\" \"$1\"\n");
        writeFile(path("notes.txt"), "not a program\n", false);
        // Programs the system refuses although they are runnable files.
        writeFile(program("broken-interpreter"), "#!/nonexistent/python\nexit 0\n", true);
        writeFile(program("no-format"),
                  QByteArray("\x7f"
                             "ELF garbage",
                             12),
                  true);
    }

    QString path(const QString& relative) const { return dir.path() + u'/' + relative; }
    QString program(const QString& name) const { return path(QStringLiteral("bin/") + name); }
    // A command text that runs one of the programs.
    QString command(const QString& name, const QString& arguments) const
    {
        return u'"' + program(name) + QStringLiteral("\" ") + arguments;
    }
    DriveMap drives() const { return DriveMap(path(QStringLiteral("data"))); }
    static void touch(const QString& path) { writeFile(path, "", false); }

    QTemporaryDir dir;
};

// Whether the process is a child of this one that nobody has collected yet: one still
// running, or one that has ended and lingers as a zombie. Collects nothing itself.
bool uncollectedChild(qint64 pid)
{
    siginfo_t info{};
    return ::waitid(P_PID, id_t(pid), &info, WEXITED | WNOHANG | WNOWAIT) == 0;
}

} // namespace

class LauncherTest : public QObject {
    Q_OBJECT
private slots:
    void init() { failOnWarnings(); }
    void resolvesCommandTexts_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("program"); // empty: no program found
        QTest::addColumn<QStringList>("arguments");

        QTest::newRow("unquoted program with blanks")
            << "@/my tools/prog script.py -v"
            << "@/my tools/prog" << QStringList{"script.py", "-v"};
        QTest::newRow("shortest existing prefix wins") << "@/bin/run me now"
                                                       << "@/bin/run" << QStringList{"me", "now"};
        QTest::newRow("quoted program with blanks") << "\"@/my tools/prog\" a \"b c\""
                                                    << "@/my tools/prog" << QStringList{"a", "b c"};
        QTest::newRow("quoted program taken whole") << "\"@/bin/run me\" now"
                                                    << "@/bin/run me" << QStringList{"now"};
        QTest::newRow("name without folder found in the search path")
            << "tool -c \"print(1)\""
            << "@/bin/tool" << QStringList{"-c", "print(1)"};
        QTest::newRow(".exe tried without extension") << "@/bin/tool.exe a"
                                                      << "@/bin/tool" << QStringList{"a"};
        QTest::newRow(".EXE of a searched name, any case") << "tool.EXE"
                                                           << "@/bin/tool" << QStringList{};
        QTest::newRow("python.exe found as python3 beside it")
            << "@/py\\python.exe script.py"
            << "@/py/python3" << QStringList{"script.py"};
        QTest::newRow("python.exe found as python before python3")
            << "@/both\\python.exe"
            << "@/both/python" << QStringList{};
        QTest::newRow("drive path program")
            << "C:\\Tools\\prog.exe x"
            << "@/data/tesvio/drive_c/Tools/prog" << QStringList{"x"};
        QTest::newRow("drive path arguments handed over native")
            << "tool C:\\Varnok_sys\\demo.py \"d:/My Files/a.py\""
            << "@/bin/tool"
            << QStringList{"@/data/tesvio/drive_c/Varnok_sys/demo.py",
                           "@/data/tesvio/drive_d/My Files/a.py"};
        QTest::newRow("other arguments unchanged")
            << "tool -u ab:\\x C:rel \\\\server\\share /tmp\\x"
            << "@/bin/tool" << QStringList{"-u", "ab:\\x", "C:rel", "\\\\server\\share", "/tmp\\x"};
        QTest::newRow("leading blanks skipped") << " \t  tool a"
                                                << "@/bin/tool" << QStringList{"a"};
        QTest::newRow("no prefix names a program")
            << "nothing at all" << QString() << QStringList{};
        QTest::newRow("quoted program missing")
            << "\"@/my tools/missing\" x" << QString() << QStringList{};
        QTest::newRow("only blanks") << " \t " << QString() << QStringList{};
        QTest::newRow("file that may not be executed")
            << "@/notes.txt" << QString() << QStringList{};
        QTest::newRow("folder is no program") << "@/bin" << QString() << QStringList{};
    }
    void resolvesCommandTexts()
    {
        QFETCH(QString, text);
        QFETCH(QString, program);
        QFETCH(QStringList, arguments);
        const ProgramTree tree;
        const QString root = tree.root.path();
        const auto resolved = tree.resolver().resolve(expand(text, root));
        if (program.isEmpty()) {
            QVERIFY(!resolved);
            return;
        }
        QVERIFY(resolved);
        QCOMPARE(resolved->program, expand(program, root));
        QCOMPARE(resolved->arguments, expand(arguments, root));
    }

    void findsOneProgram_data()
    {
        QTest::addColumn<QString>("pathText");
        QTest::addColumn<QString>("program"); // empty: not found

        QTest::newRow("path with blanks") << "@/my tools/prog"
                                          << "@/my tools/prog";
        QTest::newRow("settings python path") << "@/py\\python.exe"
                                              << "@/py/python3";
        QTest::newRow("name in the search path") << "tool"
                                                 << "@/bin/tool";
        QTest::newRow("drive path") << "c:\\Tools\\prog.exe"
                                    << "@/data/tesvio/drive_c/Tools/prog";
        QTest::newRow("no prefix of the path is tried") << "@/bin/run you" << QString();
        QTest::newRow("empty file") << "" << QString();
        QTest::newRow("file that may not be executed") << "@/notes.txt" << QString();
    }
    void findsOneProgram()
    {
        QFETCH(QString, pathText);
        QFETCH(QString, program);
        const ProgramTree tree;
        const auto found = tree.resolver().findProgram(expand(pathText, tree.root.path()));
        if (program.isEmpty())
            QVERIFY(!found);
        else
            QCOMPARE(found.value_or(QString()), expand(program, tree.root.path()));
    }

    void splitsArgumentsAsWindows_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("arguments");

        QTest::newRow("blanks and tabs separate") << "a  b\tc " << QStringList{"a", "b", "c"};
        QTest::newRow("quotes group") << "\"a b\" c" << QStringList{"a b", "c"};
        QTest::newRow("quotes inside a word") << "a\"b c\"d" << QStringList{"ab cd"};
        QTest::newRow("empty quotes are an argument") << "a \"\" b" << QStringList{"a", "", "b"};
        QTest::newRow("escaped quote") << "a\\\"b" << QStringList{"a\"b"};
        QTest::newRow("even backslashes before a quote are halved, the quote groups")
            << "a\\\\\"b c\"" << QStringList{"a\\b c"};
        QTest::newRow("odd backslashes before a quote give a literal quote")
            << "\\\\\\\"x y" << QStringList{"\\\"x", "y"};
        QTest::newRow("other backslashes literal")
            << "C:\\dir\\ x\\\\y z\\\\" << QStringList{"C:\\dir\\", "x\\\\y", "z\\\\"};
        QTest::newRow("unclosed quote runs to the end") << "\"a b" << QStringList{"a b"};
        QTest::newRow("nothing but blanks") << " \t " << QStringList{};
    }
    void splitsArgumentsAsWindows()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, arguments);
        QCOMPARE(CommandResolver::splitArguments(text), arguments);
    }

    void speaksEachTerminalsSyntax_data()
    {
        QTest::addColumn<QStringList>("installed"); // "name" or "link->target"
        QTest::addColumn<QString>("program");
        QTest::addColumn<QStringList>("options"); // before the command
        QTest::addColumn<bool>("commandAsOneText");

        const QString title = Terminal::windowTitle();
        QTest::newRow("x-terminal-emulator of unknown kind, preferred")
            << QStringList{"xterm", "x-terminal-emulator"} << "x-terminal-emulator"
            << QStringList{"-e"} << false;
        QTest::newRow("x-terminal-emulator leading to xterm")
            << QStringList{"xterm", "x-terminal-emulator->xterm"} << "xterm"
            << QStringList{"-T", title, "-e"} << false;
        QTest::newRow("wrapper leads to the terminal beside it")
            << QStringList{"gnome-terminal", "gnome-terminal.wrapper",
                           "x-terminal-emulator->gnome-terminal.wrapper"}
            << "gnome-terminal" << QStringList{"--wait", "-t", title, "--"} << false;
        QTest::newRow("wrapper without its terminal stays generic")
            << QStringList{"xfce4-terminal.wrapper", "x-terminal-emulator->xfce4-terminal.wrapper"}
            << "x-terminal-emulator" << QStringList{"-e"} << false;
        QTest::newRow("rxvt-unicode behind the link")
            << QStringList{"rxvt-unicode", "x-terminal-emulator->rxvt-unicode"} << "rxvt-unicode"
            << QStringList{"-title", title, "-e"} << false;
        QTest::newRow("gnome-terminal waits for its window")
            << QStringList{"gnome-terminal"} << "gnome-terminal"
            << QStringList{"--wait", "-t", title, "--"} << false;
        QTest::newRow("konsole does not fork")
            << QStringList{"konsole"} << "konsole" << QStringList{"--nofork", "-e"} << false;
        QTest::newRow("xfce4-terminal without its server")
            << QStringList{"xfce4-terminal"} << "xfce4-terminal"
            << QStringList{"--disable-server", "-T", title, "-x"} << false;
        QTest::newRow("mate-terminal without its factory")
            << QStringList{"mate-terminal"} << "mate-terminal"
            << QStringList{"--disable-factory", "-t", title, "-x"} << false;
        QTest::newRow("lxterminal as a process of its own, command as one text")
            << QStringList{"lxterminal"} << "lxterminal"
            << QStringList{"--no-remote", "-t", title, "-e"} << true;
        QTest::newRow("terminator without D-Bus") << QStringList{"terminator"} << "terminator"
                                                  << QStringList{"-u", "-T", title, "-x"} << false;
        QTest::newRow("tilix as a new process, command as one text")
            << QStringList{"tilix"} << "tilix" << QStringList{"--new-process", "-t", title, "-e"}
            << true;
        QTest::newRow("kitty takes the command after its options")
            << QStringList{"kitty"} << "kitty" << QStringList{"-T", title} << false;
        QTest::newRow("alacritty") << QStringList{"alacritty"} << "alacritty"
                                   << QStringList{"--title", title, "-e"} << false;
        QTest::newRow("urxvt") << QStringList{"urxvt"} << "urxvt"
                               << QStringList{"-title", title, "-e"} << false;
        QTest::newRow("xterm") << QStringList{"xterm"} << "xterm" << QStringList{"-T", title, "-e"}
                               << false;
        QTest::newRow("desktop terminals before xterm")
            << QStringList{"xterm", "konsole"} << "konsole" << QStringList{"--nofork", "-e"}
            << false;
    }
    void speaksEachTerminalsSyntax()
    {
        QFETCH(QStringList, installed);
        QFETCH(QString, program);
        QFETCH(QStringList, options);
        QFETCH(bool, commandAsOneText);
        QTemporaryDir bin;
        for (const QString& entry : installed) {
            const QStringList link = entry.split(QStringLiteral("->"));
            if (link.size() == 2)
                QVERIFY(QFile::link(link[1], bin.path() + u'/' + link[0]));
            else
                writeScript(bin.path() + u'/' + entry, "exit 0\n");
        }

        const auto terminal = Terminal::find(bin.path());
        QVERIFY(terminal);
        const ResolvedCommand inner{QStringLiteral("/opt/x/python3"),
                                    {QStringLiteral("it's"), QStringLiteral("$HOME \"q\"")}};
        const ResolvedCommand outer = terminal->command(inner);
        QCOMPARE(outer.program, bin.path() + u'/' + program);
        QCOMPARE(outer.arguments.mid(0, options.size()), options);
        const QStringList command = outer.arguments.mid(options.size());
        const QStringList shell = QStringList{inner.program} + inner.arguments;
        if (!commandAsOneText) {
            QCOMPARE(command, shell);
            return;
        }
        // The one text must give back the same words when a shell splits it.
        QCOMPARE(command.size(), 1);
        QProcess sh;
        sh.start(QStringLiteral("/bin/sh"),
                 {QStringLiteral("-c"),
                  QStringLiteral("eval \"set -- $1\"; for w; do printf '%s\\0' \"$w\"; done"),
                  QStringLiteral("sh"), command[0]});
        QVERIFY(sh.waitForFinished(startTimeout));
        QStringList words = QString::fromUtf8(sh.readAllStandardOutput()).split(QChar(0));
        words.removeLast();
        QCOMPARE(words, shell);
    }

    void startsNothingWithoutTerminal_data()
    {
        QTest::addColumn<QString>("way");
        QTest::newRow("command text through startProcess") << "process";
        QTest::newRow("one program through startProgram") << "program";
        QTest::newRow("shellOpen") << "shell";
    }
    void startsNothingWithoutTerminal()
    {
        QFETCH(QString, way);
        QTemporaryDir empty;
        QVERIFY(!Terminal::find(empty.path()));

        // Nothing but the programs in PATH: a program run there would have no window at all.
        const Work work;
        const QByteArray savedPath = qgetenv("PATH");
        qputenv("PATH", QFile::encodeName(work.path("bin")));
        SystemLauncher launcher(work.drives(), consoleHost());
        const QString marker = work.path("marker");
        bool refused = false;
        try {
            if (way == "process")
                launcher.startProcess(work.command("write", u'"' + marker + u'"'));
            else if (way == "program")
                launcher.startProgram(work.program("write"), u'"' + marker + u'"');
            else
                launcher.shellOpen(work.program("write"), u'"' + marker + u'"');
        } catch (const NoTerminal& failure) {
            refused = failure.message().contains("install one, for example xterm");
        }
        qputenv("PATH", savedPath);
        QVERIFY(refused);
        QVERIFY(!launcher.processRunning());
        QVERIFY(!QFile::exists(marker));
    }

    void startsProgramInTerminal_data()
    {
        QTest::addColumn<bool>("shellOpen");
        QTest::newRow("command text through startProcess") << false;
        QTest::newRow("file and parameters through shellOpen") << true;
    }
    void startsProgramInTerminal()
    {
        QFETCH(bool, shellOpen);
        const StandInTerminal terminal;
        const Work work;
        SystemLauncher launcher(work.drives(), consoleHost());
        const QString marker = work.path("marker");
        const QString arguments = u'"' + marker + QStringLiteral("\" a \"b c\" C:\\x\\y.py");
        if (shellOpen)
            launcher.shellOpen(work.program("write"), arguments);
        else
            launcher.startProcess(work.command("write", arguments));
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(marker), startTimeout);
        QCOMPARE(lines(marker).mid(1),
                 (QStringList{"a", "b c", work.path("data/tesvio/drive_c/x/y.py")}));
        QTRY_VERIFY_WITH_TIMEOUT(terminal.shown().contains("Press Enter to close"), startTimeout);
    }

    void runsInSessionOfItsOwn_data()
    {
        QTest::addColumn<QString>("way");
        QTest::addColumn<bool>("idle");
        QTest::newRow("command text: idle priority") << "process" << true;
        QTest::newRow("one program: idle priority") << "program" << true;
        QTest::newRow("shellOpen: normal priority") << "shell" << false;
    }
    void runsInSessionOfItsOwn()
    {
        QFETCH(QString, way);
        QFETCH(bool, idle);
        const StandInTerminal terminal;
        const Work work;
        SystemLauncher launcher(work.drives(), consoleHost());
        const QString marker = work.path("marker");
        const QString quoted = u'"' + marker + u'"';
        if (way == "process")
            launcher.startProcess(work.command("where", quoted));
        else if (way == "program")
            launcher.startProgram(work.program("where"), quoted);
        else
            launcher.shellOpen(work.program("where"), quoted);
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(marker), startTimeout);
        const QStringList where = lines(marker);
        QCOMPARE(where.size(), 2);
        // The console host lowers the program's own priority, whatever the terminal does.
        errno = 0;
        const int own = ::getpriority(PRIO_PROCESS, 0);
        QCOMPARE(where[0].toInt(), idle ? 19 : own);
        // Ctrl+C in the terminal that started the IDE reaches the IDE's session only.
        QVERIFY(where[1].toLongLong() != qint64(::getsid(0)));
    }

    // A program in a folder whose name is not UTF-8, given a drive path of such a name: both
    // reach the system as their own bytes.
    void startsProgramsAndFilesOfAnyName()
    {
        const StandInTerminal terminal;
        const Work work;
        const QByteArray folder = work.dir.path().toUtf8() + "/caf\xe9";
        const auto removeAll =
            qScopeGuard([&] { ByteNames::removeContents(work.dir.path().toUtf8()); });
        // write OUT ARGS...: each argument on a line of its own.
        QVERIFY(ByteNames::write(folder + "/write", "#!/bin/sh\n"
                                                    "out=$1; shift\n"
                                                    "printf '%s\\n' \"$@\" >\"$out.part\"\n"
                                                    "/bin/mv \"$out.part\" \"$out\"\n"));
        QCOMPARE(::chmod((folder + "/write").constData(), 0755), 0);
        SystemLauncher launcher(work.drives(), consoleHost());
        const QString marker = work.path("marker");
        launcher.startProgram(NativeName::decode(folder + "/write"),
                              u'"' + marker + QStringView(u"\" C:\\x\\caf\xDCE9.py").toString());
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(marker), startTimeout);
        QCOMPARE(ByteNames::read(QFile::encodeName(marker)),
                 work.dir.path().toUtf8() + "/data/tesvio/drive_c/x/caf\xe9.py\n");
    }

    // A Python path with a blank: the launcher never tries a shorter part of it, so nothing
    // planted beside the folder can take the interpreter's place.
    void takesTheProgramPathWhole()
    {
        const StandInTerminal terminal;
        const Work work;
        writeScript(work.path("opt/my py/python3"), "echo real >\"$1\"\n");
        writeScript(work.path("opt/my"), "echo planted >\"$1\"\n");
        SystemLauncher launcher(work.drives(), consoleHost());
        const QString marker = work.path("data/tesvio/drive_c/ran");
        launcher.startProgram(work.path("opt/my py\\python.exe"), QStringLiteral("C:\\ran"));
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(marker), startTimeout);
        QCOMPARE(lines(marker), QStringList{"real"});
    }

    // Nothing is started, so no window opens. A command text is split as Windows does; one
    // program path is taken whole.
    void reportsWhyNothingStarted_data()
    {
        QTest::addColumn<QString>("way");
        QTest::addColumn<QString>("file"); // the command text, or the one program's path
        QTest::addColumn<QString>("parameters");
        QTest::addColumn<QString>("message");

        QTest::newRow("program missing") << "process"
                                         << "@/bin/nothing.exe -x"
                                         << ""
                                         << "Failed to execute @/bin/nothing.exe -x : 2";
        QTest::newRow("only blanks, kept in the message") << "process"
                                                          << "   "
                                                          << ""
                                                          << "Failed to execute     : 2";
        QTest::newRow("file that may not be executed") << "process"
                                                       << "@/notes.txt arg"
                                                       << ""
                                                       << "Failed to execute @/notes.txt arg : 13";
        QTest::newRow("interpreter missing")
            << "program"
            << "@/py\\python.exe"
            << "C:\\Varnok_sys\\file.py"
            << "Failed to execute @/py\\python.exe C:\\Varnok_sys\\file.py : 2";
        QTest::newRow("no interpreter path: one blank before the file")
            << "program"
            << ""
            << "C:\\Varnok_sys\\file.py"
            << "Failed to execute  C:\\Varnok_sys\\file.py : 2";
        QTest::newRow("a blank-separated prefix of the program is no fallback")
            << "program"
            << "@/bin/write me"
            << "x"
            << "Failed to execute @/bin/write me x : 2";
        QTest::newRow("program that may not be executed") << "program"
                                                          << "@/notes.txt"
                                                          << "x"
                                                          << "Failed to execute @/notes.txt x : 13";
    }
    void reportsWhyNothingStarted()
    {
        QFETCH(QString, way);
        QFETCH(QString, file);
        QFETCH(QString, parameters);
        QFETCH(QString, message);
        const StandInTerminal terminal;
        const Work work;
        SystemLauncher launcher(work.drives(), consoleHost());
        try {
            if (way == "process")
                launcher.startProcess(expand(file, work.dir.path()));
            else
                launcher.startProgram(expand(file, work.dir.path()), parameters);
            QFAIL("no failure raised");
        } catch (const Failure& failure) {
            QCOMPARE(failure.message(), expand(message, work.dir.path()));
        }
        QVERIFY(!launcher.processRunning());
        QVERIFY(terminal.shown().isEmpty());
    }

    // The program's own exec fails inside the window: the start returns first, then the
    // launcher hears of the failure and reports it late with the system's error number, the
    // window closes, and the launcher is idle. A window slow to open changes only the moment.
    void reportsProgramTheSystemRefuses_data()
    {
        QTest::addColumn<QString>("way");
        QTest::addColumn<QString>("program");
        QTest::addColumn<int>("error");
        QTest::addColumn<bool>("slowWindow");
        QTest::newRow("#! names a missing interpreter, command text")
            << "process"
            << "broken-interpreter" << ENOENT << false;
        QTest::newRow("#! names a missing interpreter, one program")
            << "program"
            << "broken-interpreter" << ENOENT << false;
        QTest::newRow("not a format the system runs") << "program"
                                                      << "no-format" << ENOEXEC << false;
        QTest::newRow("#! names a missing interpreter, window slow to open")
            << "program"
            << "broken-interpreter" << ENOENT << true;
    }
    void reportsProgramTheSystemRefuses()
    {
        QFETCH(QString, way);
        QFETCH(QString, program);
        QFETCH(int, error);
        QFETCH(bool, slowWindow);
        const HeldTerminal terminal(slowWindow ? HeldTerminal::Opening::Late
                                               : HeldTerminal::Opening::AtOnce);
        const Work work;
        SystemLauncher launcher(work.drives(), consoleHost());
        LateFailures failures(launcher);
        const QString text = work.program(program) + QStringLiteral(" arg");
        if (way == "process")
            launcher.startProcess(text);
        else
            launcher.startProgram(work.program(program), QStringLiteral("arg"));
        // Nothing is known yet: the start counts as running.
        QVERIFY(launcher.processRunning());
        QVERIFY(failures.messages.isEmpty());
        terminal.letGo();
        QTRY_COMPARE_WITH_TIMEOUT(
            failures.messages,
            QStringList{"Failed to execute " + text + " : " + QString::number(error)},
            startTimeout);
        QVERIFY(!launcher.processRunning());
        // The window did not wait for Enter: it closed by itself.
        QCOMPARE(terminal.windows().size(), 1);
        QTRY_VERIFY_WITH_TIMEOUT(!HeldTerminal::isOpen(terminal.windows()[0]), startTimeout);

        // Idle: the next start runs.
        const QString marker = work.path("marker");
        launcher.startProgram(work.program("write"), u'"' + marker + u'"');
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(marker), startTimeout);
    }

    // A terminal that is slow to open its window holds nothing up: the start returns with the
    // window still waiting and counts as running, and the event loop goes on. Here only a
    // timer on that loop lets the window go, and the window then says how the start went.
    void slowWindowLeavesTheEventLoopRunning_data()
    {
        QTest::addColumn<bool>("windowFails");
        QTest::addColumn<QString>("failure"); // reported late; "@" is the command text
        QTest::newRow("program starts once its window opens") << false << "";
        QTest::newRow("window that closes before its program started")
            << true << "Failed to execute @ : the terminal window closed before it started";
    }
    void slowWindowLeavesTheEventLoopRunning()
    {
        QFETCH(bool, windowFails);
        QFETCH(QString, failure);
        const HeldTerminal terminal(windowFails ? HeldTerminal::Opening::LateAndFails
                                                : HeldTerminal::Opening::Late);
        const Work work;
        SystemLauncher launcher(work.drives(), consoleHost());
        LateFailures failures(launcher);
        const QString marker = work.path("marker");
        const QString parameters = u'"' + marker + u'"';
        const QString text = work.program("write") + u' ' + parameters;

        bool timerFired = false;
        bool pendingWhenFired = false;
        QTimer::singleShot(0, [&] {
            timerFired = true;
            pendingWhenFired = launcher.processRunning() && failures.messages.isEmpty();
            terminal.letGo();
        });
        launcher.startProgram(work.program("write"), parameters);
        QVERIFY(launcher.processRunning());
        QVERIFY(!timerFired); // nothing has run the loop yet
        QTRY_VERIFY_WITH_TIMEOUT(timerFired, startTimeout);
        QVERIFY(pendingWhenFired);

        if (failure.isEmpty()) {
            QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(marker), startTimeout);
            QTRY_VERIFY_WITH_TIMEOUT(!launcher.processRunning(), startTimeout);
            QCOMPARE(failures.messages, QStringList());
        } else {
            QTRY_COMPARE_WITH_TIMEOUT(failures.messages, QStringList{failure.replace(u'@', text)},
                                      startTimeout);
            QVERIFY(!launcher.processRunning());
            QVERIFY(!QFile::exists(marker));
        }
        QCOMPARE(terminal.windows().size(), 1);
    }

    // The launcher follows the program, not its window: once the program has ended, the next
    // start runs even while the first window still waits for Enter.
    void idleOnceProgramEndsWhileWindowStaysOpen()
    {
        const HeldTerminal terminal;
        const Work work;
        SystemLauncher launcher(work.drives(), consoleHost());
        const QString release = work.path("release");
        launcher.startProgram(work.program("hold"),
                              u'"' + release + QStringLiteral("\" \"") + work.path("first") + u'"');
        QVERIFY(launcher.processRunning());
        Work::touch(release);
        QTRY_VERIFY_WITH_TIMEOUT(!launcher.processRunning(), startTimeout);
        QTRY_VERIFY_WITH_TIMEOUT(terminal.shown().contains("Exit code: 0\nPress Enter to close"),
                                 startTimeout);
        const qint64 firstWindow = terminal.windows().value(0);
        QVERIFY(HeldTerminal::isOpen(firstWindow));

        const QString second = work.path("second");
        launcher.startProcess(work.command("write", u'"' + second + u'"'));
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(second), startTimeout);
        QVERIFY(HeldTerminal::isOpen(firstWindow));
    }

    // A window that closes is collected at once, with no launcher call to wait for: the IDE
    // may run for days after its last Execute. Only the launcher's own windows are collected:
    // a child that another part of the program waits for keeps its exit code.
    void collectsEachClosedWindow_data()
    {
        QTest::addColumn<QString>("way");
        QTest::addColumn<int>("starts");
        QTest::newRow("one Execute") << "process" << 1;
        QTest::newRow("two Executes, each once the one before has ended") << "process" << 2;
        QTest::newRow("two shell opens") << "shell" << 2;
    }
    void collectsEachClosedWindow()
    {
        QFETCH(QString, way);
        QFETCH(int, starts);
        HeldTerminal terminal;
        const Work work;
        SystemLauncher launcher(work.drives(), consoleHost());
        for (int i = 0; i < starts; ++i) {
            const QString marker = u'"' + work.path(QString::number(i)) + u'"';
            if (way == "process")
                launcher.startProcess(work.command("write", marker));
            else
                launcher.shellOpen(work.program("write"), marker);
            QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(work.path(QString::number(i))), startTimeout);
            QTRY_VERIFY_WITH_TIMEOUT(!launcher.processRunning(), startTimeout);
        }
        const QList<qint64> windows = terminal.windows();
        QCOMPARE(windows.size(), starts);
        for (const qint64 window : windows)
            QVERIFY(HeldTerminal::isOpen(window)); // waiting for Enter

        // Someone else's child, over before the windows close.
        const pid_t bystander = ::fork();
        QVERIFY(bystander >= 0);
        if (bystander == 0)
            ::_exit(7);
        siginfo_t info{};
        QCOMPARE(::waitid(P_PID, id_t(bystander), &info, WEXITED | WNOWAIT), 0);

        terminal.release();
        for (const qint64 window : windows)
            QTRY_VERIFY_WITH_TIMEOUT(!uncollectedChild(window), startTimeout);
        int status = 0;
        QCOMPARE(::waitpid(bystander, &status, WNOHANG), bystander);
        QVERIFY(WIFEXITED(status));
        QCOMPARE(WEXITSTATUS(status), 7);
    }

    // Closing a window while its program runs ends the program as far as the launcher knows.
    void idleOnceWindowCloses()
    {
        HeldTerminal terminal;
        const Work work;
        SystemLauncher launcher(work.drives(), consoleHost());
        LateFailures failures(launcher);
        launcher.startProgram(work.program("hold"), u'"' + work.path("never") +
                                                        QStringLiteral("\" \"") + work.path("out") +
                                                        u'"');
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(work.path("out.running")), startTimeout);
        QVERIFY(launcher.processRunning());
        QCOMPARE(terminal.windows().size(), 1);
        // As a real window does: a hang-up for everything running in it.
        ::kill(-pid_t(terminal.windows()[0]), SIGHUP);
        QTRY_VERIFY_WITH_TIMEOUT(!launcher.processRunning(), startTimeout);
        QCOMPARE(failures.messages, QStringList()); // it did start
    }

    // The shell in the window gets the arguments as words of their own: nothing in them is
    // run or expanded.
    void argumentsReachProgramUnchanged()
    {
        const StandInTerminal terminal;
        const Work work;
        SystemLauncher launcher(work.drives(), consoleHost());
        const QString marker = work.path("marker");
        const QString trap = work.path("trapped");
        launcher.startProcess(
            work.command("write", u'"' + marker + QStringLiteral("\" \"$(touch ") + trap +
                                      QStringLiteral(")\" ; * it's `id` \\\"q\\\" $HOME")));
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(marker), startTimeout);
        QCOMPARE(lines(marker).mid(1), (QStringList{"$(touch " + trap + ")", ";", "*", "it's",
                                                    "`id`", "\"q\"", "$HOME"}));
        QTRY_VERIFY_WITH_TIMEOUT(!launcher.processRunning(), startTimeout);
        QVERIFY(!QFile::exists(trap));
    }

    void windowShowsExitCodeAndWaitsForEnter()
    {
        const StandInTerminal terminal;
        const Work work;
        SystemLauncher launcher(work.drives(), consoleHost());
        launcher.startProcess(work.command("fail", QString()));
        QTRY_VERIFY_WITH_TIMEOUT(!launcher.processRunning(), startTimeout);
        const QByteArray shown = terminal.shown();
        QVERIFY2(shown.contains("Exit code: 3\nPress Enter to close"), shown.constData());
    }

    // Whether a start may happen is not the launcher's to decide: a start while another
    // program runs goes ahead, and from then on the launcher follows the newer program.
    void followsTheProgramStartedLast()
    {
        const StandInTerminal terminal;
        const Work work;
        SystemLauncher launcher(work.drives(), consoleHost());
        const QString release = work.path("release");
        const QString first = work.path("first");
        const QString second = work.path("second");
        launcher.startProcess(
            work.command("hold", u'"' + release + QStringLiteral("\" \"") + first + u'"'));
        QVERIFY(launcher.processRunning());

        launcher.startProcess(work.command("write", u'"' + second + u'"'));
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(second), startTimeout);
        QTRY_VERIFY_WITH_TIMEOUT(!launcher.processRunning(), startTimeout);
        QVERIFY(!QFile::exists(first)); // still held

        Work::touch(release);
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(first), startTimeout);
        QVERIFY(!launcher.processRunning());
    }

    // Closing the IDE stops nothing it started, not even a start whose window has yet to open.
    void childOutlivesTheLauncher_data()
    {
        QTest::addColumn<bool>("slowWindow");
        QTest::newRow("launcher gone at once") << false;
        QTest::newRow("launcher gone before the window opened") << true;
    }
    void childOutlivesTheLauncher()
    {
        QFETCH(bool, slowWindow);
        const HeldTerminal terminal(slowWindow ? HeldTerminal::Opening::Late
                                               : HeldTerminal::Opening::AtOnce);
        const Work work;
        auto launcher = std::make_unique<SystemLauncher>(work.drives(), consoleHost());
        const QString release = work.path("release");
        const QString marker = work.path("marker");
        launcher->startProcess(
            work.command("hold", u'"' + release + QStringLiteral("\" \"") + marker + u'"'));
        launcher.reset();
        terminal.letGo();
        Work::touch(release);
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(marker), startTimeout);
    }

    // A broken installation says what is missing instead of blaming the program.
    void reportsMissingConsoleHost()
    {
        const StandInTerminal terminal;
        const Work work;
        SystemLauncher launcher(work.drives(), work.path("missing/tesvio-console"));
        QString message;
        try {
            launcher.startProgram(work.program("write"), work.path("marker"));
        } catch (const Failure& failure) {
            message = failure.message();
        }
        QVERIFY2(message.contains("console program \"" + work.path("missing/tesvio-console") +
                                  "\" that shows it is missing"),
                 qPrintable(message));
        QVERIFY(!launcher.processRunning());
    }

    // Exec's own error, from the child, when the terminal itself cannot be run.
    void reportsFailedExec()
    {
        const Work work;
        QTemporaryDir bin;
        writeFile(bin.path() + QStringLiteral("/x-terminal-emulator"), "no interpreter line\n",
                  true);
        const QByteArray savedPath = qgetenv("PATH");
        qputenv("PATH", QFile::encodeName(bin.path()));
        SystemLauncher launcher(work.drives(), consoleHost());
        const QString text = work.command("write", work.path("marker"));
        QString message;
        try {
            launcher.startProcess(text);
        } catch (const Failure& failure) {
            message = failure.message();
        }
        qputenv("PATH", savedPath);
        QCOMPARE(message, "Failed to execute " + text + " : " + QString::number(ENOEXEC));
        QVERIFY(!launcher.processRunning());
    }

    void shellOpenFailsSilently_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("parameters");
        QTest::newRow("no file") << ""
                                 << "x";
        QTest::newRow("program missing") << "@/bin/nothing"
                                         << "x";
        QTest::newRow("file that may not be executed") << "@/notes.txt"
                                                       << "";
    }
    void shellOpenFailsSilently()
    {
        QFETCH(QString, file);
        QFETCH(QString, parameters);
        const StandInTerminal terminal;
        const Work work;
        SystemLauncher launcher(work.drives(), consoleHost());
        launcher.shellOpen(expand(file, work.dir.path()), parameters);
        QVERIFY(!launcher.processRunning());
    }
};

QTEST_GUILESS_MAIN(LauncherTest)
#include "tst_launcher.moc"
