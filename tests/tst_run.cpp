#include "app/Form1Layout.h"
#include "app/TForm1.h"
#include "editing/SourceEditor.h"
#include "support/TestDrive.h"
#include "workspace/Workspace.h"

#include <QAbstractButton>
#include <QDir>
#include <QTest>

namespace {
const QString RunFile = QStringLiteral("C:\\Varnok_sys\\file.py");
const QString DebugFile = QStringLiteral("C:\\Varnok_sys\\file2.py");
using Start = RecordingLauncher::Start;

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
        QVERIFY(s.form->workspace().SaveTarget.isEmpty());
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
