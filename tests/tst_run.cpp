#include "app/Form1Layout.h"
#include "app/TForm1.h"
#include "editing/SourceEditor.h"
#include "platform/Failure.h"
#include "run/ProcessLauncher.h"
#include "support/FailOnWarnings.h"
#include "support/TestDrive.h"
#include "workspace/Document.h"
#include "workspace/Settings.h"

#include <QAbstractButton>
#include <QDir>
#include <QTest>

#include <functional>

namespace {
const QString RunFile = QStringLiteral("C:\\Varnok_sys\\file.py");
const QString DebugFile = QStringLiteral("C:\\Varnok_sys\\file2.py");
using Start = RecordingLauncher::Start;
const QString EmptyCommand = QStringLiteral("Cannot execute empty command-line");

// The message of the failure the call raises; empty when it raises none.
QString failureOf(const std::function<void()>& call)
{
    try {
        call();
    } catch (const Failure& failure) {
        return failure.message();
    }
    return {};
}

// A window whose launches are only recorded, with Python at a path that has a blank in it.
struct Session {
    TestDrive drive;
    TForm1* form = nullptr;
    Form1Layout* ui = nullptr;
    Session()
    {
        drive.writeSettings("C:\\Program Files\\Python\\python.exe", "C:\\Varnok\\varnok.exe", "");
        drive.write(QStringLiteral("C:\\prog.py"), "print('hi')\nx = 1\n");
        form = &drive.startForm({QStringLiteral("C:\\prog.py")});
        ui = &form->ui();
    }
    const QList<Start>& starts() { return drive.recorder.starts; }
};
} // namespace

class RunTest : public QObject {
    Q_OBJECT
private slots:
    void init() { failOnWarnings(); }
    // The "Code" menu items do what their buttons do.
    void executeThroughTheLauncher_data()
    {
        QTest::addColumn<bool>("viaMenu");
        QTest::newRow("Execute button") << false;
        QTest::newRow("Code > Execute") << true;
    }
    void executeThroughTheLauncher()
    {
        QFETCH(bool, viaMenu);
        Session s;
        viaMenu ? s.ui->MenuItem15->trigger() : s.ui->BitBtn2->click();
        QCOMPARE(s.drive.read(RunFile), QByteArray("print('hi')\nx = 1\n"));
        // The interpreter path as one program, blanks and all, and the scratch file.
        QCOMPARE(s.starts(), (QList<Start>{{"program", "C:\\Program Files\\Python\\python.exe",
                                            "C:\\Varnok_sys\\file.py"}}));
        QVERIFY(s.form->document().SaveTarget.isEmpty());
    }

    void executeFromTheSourceUsesTheShell()
    {
        Session s;
        s.ui->RadioButton4->click();
        s.ui->BitBtn2->click();
        s.ui->BitBtn2->click();
        const Start shell{"shell", "C:\\Program Files\\Python\\python.exe", RunFile};
        QCOMPARE(s.starts(), (QList<Start>{shell, shell}));
    }

    void executeRunsTheUnsavedText()
    {
        Session s;
        QTest::keyClicks(s.ui->SynEdit1, "# edited");
        QTest::keyClick(s.ui->SynEdit1, Qt::Key_Return);
        s.ui->BitBtn2->click();
        QCOMPARE(s.drive.read(RunFile), QByteArray("# edited\nprint('hi')\nx = 1\n"));
        QCOMPARE(s.drive.read(QStringLiteral("C:\\prog.py")), QByteArray("print('hi')\nx = 1\n"));
    }

    void debugWritesThePreambleFirst_data()
    {
        QTest::addColumn<bool>("viaMenu");
        QTest::newRow("Debugg button") << false;
        QTest::newRow("Code > Debugg") << true;
    }
    void debugWritesThePreambleFirst()
    {
        QFETCH(bool, viaMenu);
        Session s;
        const QByteArray expected =
            "#  -*- coding: utf8 -*-\nimport pdb\npdb.set_trace()\nprint('hi')\nx = 1\n";
        for (int round = 0; round < 2; ++round) { // the preamble is not repeated
            viaMenu ? s.ui->MenuItem16->trigger() : s.ui->BitBtn3->click();
            QCOMPARE(s.drive.read(DebugFile), expected);
            QCOMPARE(s.ui->SynEdit2->lineCount(), s.ui->SynEdit1->lineCount() + 3);
        }
        QCOMPARE(s.ui->PageControl2->currentWidget(), s.ui->debug);
        // Always through the shell, whatever the execution mode says.
        const Start shell{"shell", "C:\\Program Files\\Python\\python.exe", DebugFile};
        QCOMPARE(s.starts(), (QList<Start>{shell, shell}));
        QCOMPARE(s.ui->SynEdit1->lineCount(), 2);
    }

    void interpreters()
    {
        Session s;
        s.ui->BitBtn1->click();
        s.ui->MenuItem17->trigger();
        s.ui->BitBtn4->click();
        QCOMPARE(s.starts(), (QList<Start>{{"shell", "C:\\Program Files\\Python\\python.exe", {}},
                                           {"shell", "C:\\Program Files\\Python\\python.exe", {}},
                                           {"shell", "C:\\Varnok\\varnok.exe", {}}}));
        QVERIFY(!s.drive.exists(RunFile));
    }

    void commandPage()
    {
        Session s;
        s.ui->LabeledEdit1->setText(QStringLiteral("  ls -l C:\\ "));
        s.ui->BitBtn17->click();
        QCOMPARE(s.starts(), (QList<Start>{{"process", "  ls -l C:\\ ", {}}}));

        s.ui->LabeledEdit1->clear();
        s.ui->BitBtn17->click();
        QCOMPARE(s.drive.dialogs.texts("error"),
                 QStringList{"Cannot execute empty command-line." + ErrorDialogTail});
    }

    // The one process launcher's rules, over a launcher whose program runs while the test
    // says so.
    void processLauncherRules_data()
    {
        QTest::addColumn<QString>("way"); // "process": a command text; "program": file, parameters
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("parameters");
        QTest::addColumn<bool>("running"); // the program started last still runs
        QTest::addColumn<bool>("starts");
        QTest::addColumn<QString>("failure");

        QTest::newRow("command text starts when idle") << "process"
                                                       << "ls -l"
                                                       << "" << false << true << "";
        QTest::newRow("program starts when idle") << "program"
                                                  << "C:\\Py\\python.exe"
                                                  << "C:\\a.py" << false << true << "";
        QTest::newRow("blanks are a command text") << "process"
                                                   << "  "
                                                   << "" << false << true << "";
        QTest::newRow("parameters without a program are a command text")
            << "program"
            << ""
            << "C:\\a.py" << false << true << "";
        QTest::newRow("empty command text fails") << "process"
                                                  << ""
                                                  << "" << false << false << EmptyCommand;
        QTest::newRow("no program and no parameters fail") << "program"
                                                           << ""
                                                           << "" << false << false << EmptyCommand;
        QTest::newRow("command text starts nothing while one runs") << "process"
                                                                    << "ls -l"
                                                                    << "" << true << false << "";
        QTest::newRow("program starts nothing while one runs") << "program"
                                                               << "C:\\Py\\python.exe"
                                                               << "C:\\a.py" << true << false << "";
        QTest::newRow("empty command text says nothing while one runs")
            << "process"
            << ""
            << "" << true << false << "";
        QTest::newRow("no program and no parameters say nothing while one runs")
            << "program"
            << ""
            << "" << true << false << "";
    }
    void processLauncherRules()
    {
        QFETCH(QString, way);
        QFETCH(QString, file);
        QFETCH(QString, parameters);
        QFETCH(bool, running);
        QFETCH(bool, starts);
        QFETCH(QString, failure);
        RecordingLauncher recorder;
        recorder.running = running;
        ProcessLauncher launcher(recorder, {});
        const QString raised = failureOf([&] {
            if (way == "process")
                launcher.startProcess(file);
            else
                launcher.startProgram(file, parameters);
        });
        QCOMPARE(raised, failure);
        const QList<Start> started =
            starts ? QList<Start>{{way, file, parameters}} : QList<Start>();
        QCOMPARE(recorder.starts, started);
    }

    // Only the process launcher waits for its program: the shell's starts go ahead. Once the
    // program has ended, the next start goes ahead either way.
    void whileAProgramRuns_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<bool>("startsAnyway");
        QTest::newRow("Execute") << "BitBtn2" << false;
        QTest::newRow("Command: Execute") << "BitBtn17" << false;
        QTest::newRow("Execute from the source") << "RadioButton4,BitBtn2" << true;
        QTest::newRow("Debugg") << "BitBtn3" << true;
        QTest::newRow("Lunch Python Interpreter") << "BitBtn1" << true;
        QTest::newRow("Lunch Varnok  Interpreter") << "BitBtn4" << true;
    }
    void whileAProgramRuns()
    {
        QFETCH(QString, command);
        QFETCH(bool, startsAnyway);
        Session s;
        s.ui->LabeledEdit1->setText(QStringLiteral("ls"));
        const QStringList buttons = command.split(u',');
        const auto click = [&](const QString& name) {
            s.form->findChild<QAbstractButton*>(name)->click();
        };
        s.drive.recorder.running = true;
        for (const QString& name : buttons)
            click(name);
        QCOMPARE(s.starts().size(), startsAnyway ? 1 : 0);
        QCOMPARE(s.drive.dialogs.shown.size(), 0);

        s.drive.recorder.running = false;
        click(buttons.last());
        QCOMPARE(s.starts().size(), startsAnyway ? 2 : 1);
        QCOMPARE(s.drive.dialogs.shown.size(), 0);
    }

    // A start the launcher hears of failing only after Execute has returned is reported in the
    // same error dialog, and Cancel there ends the program as it does for any failure. Once
    // the window has gone, nothing of it is called any more.
    void lateFailureReachesTheErrorDialog_data()
    {
        QTest::addColumn<bool>("ok");
        QTest::newRow("OK goes back to the window") << true;
        QTest::newRow("Cancel kills the program") << false;
    }
    void lateFailureReachesTheErrorDialog()
    {
        QFETCH(bool, ok);
        Session s;
        s.ui->BitBtn2->click();
        QCOMPARE(s.starts().size(), 1);
        QCOMPARE(s.drive.dialogs.shown.size(), 0);

        const QString message =
            QStringLiteral("Failed to execute C:\\Program Files\\Python\\python.exe "
                           "C:\\Varnok_sys\\file.py : 8");
        s.drive.dialogs.answerError(ok);
        s.drive.recorder.failLate(Failure(message));
        QCOMPARE(s.drive.dialogs.texts("error"), QStringList{message + '.' + ErrorDialogTail});
        QCOMPARE(s.drive.kills, ok ? 0 : 1);

        QVERIFY(s.drive.recorder.hasLateFailureHandler());
        s.drive.closeForm();
        QVERIFY(!s.drive.recorder.hasLateFailureHandler());
    }

    void noTerminalSaysWhatToInstall_data()
    {
        QTest::addColumn<QString>("command");
        QTest::newRow("Execute") << "BitBtn2";
        QTest::newRow("Execute from the source") << "RadioButton4,BitBtn2";
        QTest::newRow("Debugg") << "BitBtn3";
        QTest::newRow("Lunch Python Interpreter") << "BitBtn1";
        QTest::newRow("Lunch Varnok  Interpreter") << "BitBtn4";
        QTest::newRow("Command: Execute") << "BitBtn17";
    }
    void noTerminalSaysWhatToInstall()
    {
        QFETCH(QString, command);
        Session s;
        s.drive.recorder.noTerminal = true;
        s.ui->LabeledEdit1->setText(QStringLiteral("ls"));
        for (const QString& name : command.split(u','))
            s.form->findChild<QAbstractButton*>(name)->click();
        QVERIFY(s.starts().isEmpty());
        QCOMPARE(s.drive.dialogs.texts("error"), QStringList());
        const QStringList messages = s.drive.dialogs.texts("message");
        QCOMPARE(messages.size(), 1);
        QVERIFY2(messages[0].contains("No terminal program found") && messages[0].contains("xterm"),
                 qPrintable(messages[0]));
    }

    void scratchFileCannotBeWritten_data()
    {
        QTest::addColumn<bool>("debug");
        QTest::newRow("Execute") << false;
        QTest::newRow("Debugg") << true;
    }
    void scratchFileCannotBeWritten()
    {
        QFETCH(bool, debug);
        Session s;
        QDir(s.drive.native("C:\\Varnok_sys")).removeRecursively();
        debug ? s.ui->BitBtn3->click() : s.ui->BitBtn2->click();
        const QString file = debug ? DebugFile : RunFile;
        QCOMPARE(s.drive.dialogs.texts("error"),
                 QStringList{"Unable to create file \"" + file + "\"." + ErrorDialogTail});
        QVERIFY(s.starts().isEmpty());
        QCOMPARE(s.ui->PageControl2->currentWidget(), s.ui->TabSheet1);
        if (debug) // rebuilt before the write failed
            QCOMPARE(s.ui->SynEdit2->lineCount(), 5);
    }
};

QTEST_MAIN(RunTest)
#include "tst_run.moc"
