// Execute and Debugg starting the real Python interpreter. A stand-in terminal, first in
// PATH, runs its command without a window and answers the debugger's prompt with "c".

#include "app/Form1Layout.h"
#include "app/PathEdit.h"
#include "app/TForm1.h"
#include "editing/SourceEditor.h"
#include "support/FailOnWarnings.h"
#include "support/HeldTerminal.h"
#include "support/TestDrive.h"
#include "workspace/Document.h"
#include "workspace/Settings.h"

#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

namespace {
constexpr int Patience = 30000; // ms: a loaded machine may take a while to start Python

QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

struct Session {
    QTemporaryDir bin;
    QByteArray savedPath = qgetenv("PATH");
    TestDrive drive{TestDrive::Starts::Real};
    TForm1* form = nullptr;
    Form1Layout* ui = nullptr;

    // A terminal that answers the debugger's prompt with "c", or none when the test brings
    // its own.
    enum class Terminal { AnswersC, Own };
    explicit Session(Terminal terminal = Terminal::AnswersC, const QString& folder = pythonFolder())
    {
        if (terminal == Terminal::AnswersC) {
            QFile program(bin.path() + "/x-terminal-emulator");
            program.open(QIODevice::WriteOnly);
            program.write("#!/bin/sh\n[ \"$1\" = \"-e\" ] && shift\nprintf 'c\\n' | \"$@\"\n");
            program.close();
            program.setPermissions(program.permissions() | QFile::ExeOwner);
            qputenv("PATH", bin.path().toUtf8() + ':' + savedPath);
        }

        drive.writeSettings("", "", "");
        form = &drive.startForm();
        ui = &form->ui();
        // As a user sets it up: the folder of Python on the Option page.
        ui->DirectoryEdit1->setText(folder);
        ui->BitBtn14->click();
        drive.dialogs.clear();
    }
    ~Session() { qputenv("PATH", savedPath); }

    static QString pythonFolder()
    {
        if (QFileInfo::exists(QStringLiteral("/usr/bin/python3")))
            return QStringLiteral("/usr/bin");
        return QFileInfo(QStandardPaths::findExecutable(QStringLiteral("python3"))).path();
    }
    QString marker(const QString& name) { return drive.home.filePath(name); }
    void program(const QString& text)
    {
        ui->SynEdit1->clearLines();
        ui->SynEdit1->appendLines(text.toUtf8());
    }
    // A program that writes `text` to the marker file.
    void writer(const QString& name, const QString& text)
    {
        program(QStringLiteral("open(r'%1', 'w').write('%2')\n").arg(marker(name), text));
    }
};
// A python3 whose "#!" line names a program that is not there: the system refuses to start it.
struct BrokenPython {
    QTemporaryDir folder;
    BrokenPython()
    {
        QFile program(folder.path() + "/python3");
        program.open(QIODevice::WriteOnly);
        program.write("#!/nonexistent/bin/python3\n");
        program.close();
        program.setPermissions(program.permissions() | QFile::ExeOwner);
    }
};
} // namespace

class RunEndToEndTest : public QObject {
    Q_OBJECT
private slots:
    void init() { failOnWarnings(); }
    void initTestCase()
    {
        if (Session::pythonFolder() == ".")
            QSKIP("python3 is not installed");
    }

    void executeInEachMode_data()
    {
        QTest::addColumn<bool>("fromSource");
        QTest::newRow("launched from the command line") << false;
        QTest::newRow("launched from the source") << true;
    }
    void executeInEachMode()
    {
        QFETCH(bool, fromSource);
        Session s;
        QVERIFY(s.form->settings().PythonPath.endsWith("\\python.exe"));
        (fromSource ? s.ui->RadioButton4 : s.ui->RadioButton5)->click();
        s.writer("ran", "hello from python");
        s.ui->BitBtn2->click();
        QCOMPARE(s.drive.dialogs.texts("error"), QStringList());
        QTRY_COMPARE_WITH_TIMEOUT(readAll(s.marker("ran")), QByteArray("hello from python"),
                                  Patience);
    }

    void debugRunsUnderPdb()
    {
        Session s;
        s.program(QStringLiteral("import sys\n"
                                 "open(r'%1', 'w').write(str('pdb' in sys.modules))\n")
                      .arg(s.marker("debugged")));
        for (int round = 0; round < 2; ++round) {
            QFile::remove(s.marker("debugged"));
            s.ui->BitBtn3->click();
            QCOMPARE(readAll(s.drive.native("C:\\Varnok_sys\\file2.py")).count('\n'), 2 + 3);
            // The debugger was loaded before the program ran.
            QTRY_COMPARE_WITH_TIMEOUT(readAll(s.marker("debugged")), QByteArray("True"), Patience);
        }
    }

    void secondRunWhileTheFirstRunsStartsNothing()
    {
        Session s;
        s.program(QStringLiteral("import os, time\n"
                                 "open(r'%1', 'w').write('started')\n"
                                 "while not os.path.exists(r'%2'):\n"
                                 "    time.sleep(0.02)\n")
                      .arg(s.marker("first"), s.marker("release")));
        s.ui->BitBtn2->click();
        QTRY_COMPARE_WITH_TIMEOUT(readAll(s.marker("first")), QByteArray("started"), Patience);
        QVERIFY(s.drive.system->processRunning());

        s.writer("second", "should not run");
        s.ui->BitBtn2->click();
        // The scratch file holds the new text, but nothing was started for it.
        QVERIFY(readAll(s.drive.native("C:\\Varnok_sys\\file.py")).contains("should not run"));
        QCOMPARE(s.drive.dialogs.shown.size(), 0);

        QFile release(s.marker("release"));
        QVERIFY(release.open(QIODevice::WriteOnly));
        release.close();
        QTRY_VERIFY_WITH_TIMEOUT(!s.drive.system->processRunning(), Patience);
        QVERIFY(!QFileInfo::exists(s.marker("second")));

        // Idle again: the next Execute starts.
        s.ui->BitBtn2->click();
        QTRY_COMPARE_WITH_TIMEOUT(readAll(s.marker("second")), QByteArray("should not run"),
                                  Patience);
    }

    // Once the program has ended its window waits for Enter; Execute starts the next run
    // without waiting for that.
    void executeAgainWhileTheLastWindowWaitsForEnter()
    {
        const HeldTerminal terminal;
        Session s(Session::Terminal::Own);
        s.writer("first", "one");
        s.ui->BitBtn2->click();
        QTRY_COMPARE_WITH_TIMEOUT(readAll(s.marker("first")), QByteArray("one"), Patience);
        QTRY_VERIFY_WITH_TIMEOUT(terminal.shown().contains("Press Enter to close"), Patience);
        const qint64 firstWindow = terminal.windows().value(0);
        QVERIFY(HeldTerminal::isOpen(firstWindow));

        s.writer("second", "two");
        s.ui->BitBtn2->click();
        QTRY_COMPARE_WITH_TIMEOUT(readAll(s.marker("second")), QByteArray("two"), Patience);
        QVERIFY(HeldTerminal::isOpen(firstWindow)); // nobody has pressed Enter yet
        QCOMPARE(terminal.windows().size(), 2);
        QCOMPARE(s.drive.dialogs.shown.size(), 0);
    }

    // A terminal slow to open its window holds nothing up: Execute returns while the window
    // is still on its way, and until the window says how the start went the program counts as
    // running, so Execute again starts nothing and says nothing.
    void executeWhileTheTerminalIsSlowToOpen()
    {
        const HeldTerminal terminal(HeldTerminal::Opening::Late);
        Session s(Session::Terminal::Own);
        s.program(QStringLiteral("open(r'%1', 'a').write('ran\\n')\n").arg(s.marker("ran")));
        s.ui->BitBtn2->click();
        QVERIFY(s.drive.system->processRunning());
        s.ui->BitBtn2->click();
        s.ui->MenuItem15->trigger();
        s.ui->LabeledEdit1->setText(QStringLiteral("python3 -c pass"));
        s.ui->BitBtn17->click();
        QCOMPARE(s.drive.dialogs.shown.size(), 0);

        terminal.letGo();
        QTRY_COMPARE_WITH_TIMEOUT(readAll(s.marker("ran")), QByteArray("ran\n"), Patience);
        QTRY_VERIFY_WITH_TIMEOUT(!s.drive.system->processRunning(), Patience);
        QCOMPARE(terminal.windows().size(), 1);
        QCOMPARE(s.drive.dialogs.shown.size(), 0);

        // Idle again: the next Execute starts.
        s.ui->BitBtn2->click();
        QTRY_COMPARE_WITH_TIMEOUT(readAll(s.marker("ran")), QByteArray("ran\nran\n"), Patience);
        QCOMPARE(terminal.windows().size(), 2);
    }

    // What only the window can tell comes after Execute has returned, and reaches the error
    // dialog then: an interpreter whose "#!" line names a program that is not there, or a
    // window that closes before Python started.
    void executeReportsWhatTheWindowTellsLater_data()
    {
        QTest::addColumn<bool>("brokenInterpreter");
        QTest::addColumn<bool>("windowFails");
        QTest::addColumn<QString>("reason");
        QTest::newRow("interpreter the system refuses") << true << false << "2";
        QTest::newRow("window that closes before Python started")
            << false << true << "the terminal window closed before it started";
    }
    void executeReportsWhatTheWindowTellsLater()
    {
        QFETCH(bool, brokenInterpreter);
        QFETCH(bool, windowFails);
        QFETCH(QString, reason);
        const HeldTerminal terminal(windowFails ? HeldTerminal::Opening::LateAndFails
                                                : HeldTerminal::Opening::Late);
        const BrokenPython python;
        const QString folder = brokenInterpreter ? python.folder.path() : Session::pythonFolder();

        Session s(Session::Terminal::Own, folder);
        s.writer("ran", "never");
        s.ui->BitBtn2->click();
        QCOMPARE(s.drive.dialogs.shown.size(), 0);
        QVERIFY(s.drive.system->processRunning());

        terminal.letGo();
        QTRY_COMPARE_WITH_TIMEOUT(s.drive.dialogs.texts("error"),
                                  QStringList{"Failed to execute " + folder +
                                              "\\python.exe C:\\Varnok_sys\\file.py : " + reason +
                                              '.' + ErrorDialogTail},
                                  Patience);
        QVERIFY(!s.drive.system->processRunning());
        QCOMPARE(s.drive.kills, 0);
        QVERIFY(!QFileInfo::exists(s.marker("ran")));
    }

    // The window may close while its last start is still on its way: the program still runs,
    // and a failure found later is shown to nobody.
    void closingTheWindowWhileAStartIsPending_data()
    {
        QTest::addColumn<bool>("brokenInterpreter");
        QTest::newRow("the program runs on") << false;
        QTest::newRow("its failure goes unreported") << true;
    }
    void closingTheWindowWhileAStartIsPending()
    {
        QFETCH(bool, brokenInterpreter);
        const HeldTerminal terminal(HeldTerminal::Opening::Late);
        const BrokenPython python;

        Session s(Session::Terminal::Own,
                  brokenInterpreter ? python.folder.path() : Session::pythonFolder());
        s.writer("ran", "after the window");
        s.ui->BitBtn2->click();
        QVERIFY(s.drive.system->processRunning());
        s.drive.closeForm();

        terminal.letGo();
        if (brokenInterpreter) {
            QTRY_VERIFY_WITH_TIMEOUT(!s.drive.system->processRunning(), Patience);
        } else {
            QTRY_COMPARE_WITH_TIMEOUT(readAll(s.marker("ran")), QByteArray("after the window"),
                                      Patience);
        }
        QCOMPARE(s.drive.dialogs.shown.size(), 0);
        QCOMPARE(s.drive.kills, 0);
    }

    void commandPageRunsAnyProgram()
    {
        Session s;
        s.drive.write(
            QStringLiteral("C:\\tools\\hello.py"),
            QStringLiteral("open(r'%1', 'w').write('typed')\n").arg(s.marker("typed")).toUtf8());
        // A drive path as an argument reaches the child as its native path.
        s.ui->LabeledEdit1->setText(QStringLiteral("python3 C:\\tools\\hello.py"));
        s.ui->BitBtn17->click();
        QTRY_COMPARE_WITH_TIMEOUT(readAll(s.marker("typed")), QByteArray("typed"), Patience);
    }
};

QTEST_MAIN(RunEndToEndTest)
#include "tst_run_e2e.moc"
