#include "app/Form1Layout.h"
#include "app/TForm1.h"
#include "app/WindowTitles.h"
#include "editing/SourceEditor.h"
#include "platform/NativeName.h"
#include "support/ByteNames.h"
#include "support/FailOnWarnings.h"
#include "support/TestDrive.h"
#include "workspace/Document.h"
#include "workspace/Settings.h"

#include <QDir>
#include <QFile>
#include <QAction>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

namespace {
const QString SettingsFolder = QStringLiteral("C:\\Varnok_sys");
const QString PyPath = QStringLiteral("C:\\Varnok_sys\\pypath.txt");
const QString FileePath = QStringLiteral("C:\\Varnok_sys\\filee.txt");
const QString ProjectPath = QStringLiteral("C:\\Varnok_sys\\project.txt");
const QString InitialLine = QStringLiteral("# -*- coding: utf8 -*-");

QStringList lines(const SourceEditor* editor)
{
    QStringList out;
    for (const QByteArray& line : editor->lines())
        out.append(QString::fromUtf8(line));
    return out;
}
} // namespace

class StartupTest : public QObject {
    Q_OBJECT
private slots:
    void init() { failOnWarnings(); }
    void settingsPresentAreRead()
    {
        TestDrive drive;
        drive.writeSettings("C:\\Python26\\python.exe", "C:\\Varnok\\varnok.exe", "D:\\Projects");
        TForm1& form = drive.startForm();
        Form1Layout& ui = form.ui();

        QCOMPARE(drive.dialogs.shown.size(), 0);
        QCOMPARE(form.windowTitle(), "Tesvio");
        QCOMPARE(form.titles().applicationTitle(), "Tesvio");
        QCOMPARE(ui.PageControl1->currentWidget(), ui.Index);
        QCOMPARE(lines(ui.SynEdit1), QStringList{InitialLine});
        QVERIFY(!ui.SynEdit1->modifiedFlag());
        QCOMPARE(ui.Memo1->toPlainText(), "C:\\Python26\\python.exe");
        QCOMPARE(ui.Memo2->toPlainText(), "C:\\Varnok\\varnok.exe");
        QCOMPARE(ui.Memo3->toPlainText(), "D:\\Projects");
        const Document& document = form.document();
        const Settings& settings = form.settings();
        QCOMPARE(settings.PythonPath, "C:\\Python26\\python.exe");
        QCOMPARE(settings.InterpreterPath, "C:\\Varnok\\varnok.exe");
        QCOMPARE(settings.ProjectsPath, "D:\\Projects");
        QVERIFY(document.CurrentFile.isEmpty() && document.SaveTarget.isEmpty());
        QCOMPARE(lines(ui.SynEdit2), (QStringList{"import pdb", "pdb.set_trace()", ""}));
    }

    // A start with nothing to load builds the pages it does not show when they are first
    // needed; each way to reach one builds them, and they show what start-up read.
    void pagesAreBuiltWhenFirstNeeded_data()
    {
        QTest::addColumn<QString>("control"); // a button clicked, or an action or tab chosen
        QTest::addColumn<QString>("page");    // the page shown afterwards
        QTest::newRow("Coding tab") << "Coding"
                                    << "Coding";
        QTest::newRow("Option tab") << "Tools"
                                    << "Tools";
        QTest::newRow("Help tab") << "Help"
                                  << "Help";
        QTest::newRow("New Project button") << "BitBtn8"
                                            << "New_Project";
        QTest::newRow("Load Project button") << "BitBtn9"
                                             << "Load_Project";
        QTest::newRow("Tools /Option button") << "BitBtn10"
                                              << "Tools";
        QTest::newRow("New Module button") << "BitBtn7"
                                           << "Coding";
        QTest::newRow("Edit > Select All") << "MenuItem28"
                                           << "Index";
        QTest::newRow("Code > Execute") << "MenuItem15"
                                        << "Index";
    }
    void pagesAreBuiltWhenFirstNeeded()
    {
        QFETCH(QString, control);
        QFETCH(QString, page);
        TestDrive drive;
        drive.writeSettings("/usr/bin/python3", "C:\\Varnok\\varnok.exe", "C:\\Projects");
        TForm1& form = drive.startFormAsStarted();
        QVERIFY(!form.hiddenPagesBuilt());
        QCOMPARE(form.settings().PythonPath, "/usr/bin/python3");
        // Nothing the Index page and the menus offer needs them to be shown.
        form.findChild<QAction*>(QStringLiteral("MenuItem10"))->trigger(); // About
        QVERIFY(!form.hiddenPagesBuilt());

        auto* tabs = form.findChild<QTabWidget*>(QStringLiteral("PageControl1"));
        if (auto* button = form.findChild<QPushButton*>(control))
            button->click();
        else if (auto* action = form.findChild<QAction*>(control))
            action->trigger();
        else
            tabs->setCurrentWidget(form.findChild<QWidget*>(control));

        QVERIFY(form.hiddenPagesBuilt());
        QCOMPARE(tabs->currentWidget()->objectName(), page);
        Form1Layout& ui = form.ui();
        QCOMPARE(ui.Memo1->toPlainText(), "/usr/bin/python3");
        QCOMPARE(ui.Memo2->toPlainText(), "C:\\Varnok\\varnok.exe");
        QCOMPARE(ui.Memo3->toPlainText(), "C:\\Projects");
        QCOMPARE(lines(ui.SynEdit2), (QStringList{"import pdb", "pdb.set_trace()", ""}));
        QCOMPARE(drive.kills, 0);
    }

    // A failed start-up builds nothing more, and what it read shows once the pages are built.
    void failedStartShowsWhatItReadOnceBuilt()
    {
        TestDrive drive;
        drive.writeSettings("py.exe", "varnok.exe", "C:\\Projects");
        QFile::remove(drive.native(ProjectPath));
        TForm1& form = drive.startFormAsStarted();
        QCOMPARE(drive.dialogs.texts("error").size(), 1);
        QVERIFY(!form.hiddenPagesBuilt());
        QVERIFY(form.settings().PythonPath.isEmpty());
        QCOMPARE(form.ui().Memo1->toPlainText(), "py.exe");
        QCOMPARE(form.ui().Memo2->toPlainText(), "varnok.exe");
        QVERIFY(form.ui().Memo3->toPlainText().isEmpty());
    }

    void settingsValueKeepsItsLineEnd()
    {
        TestDrive drive;
        drive.writeSettings("/usr/bin/python3\n", "", "C:\\P\r\n");
        TForm1& form = drive.startForm();
        QCOMPARE(form.settings().PythonPath, "/usr/bin/python3\n");
        QCOMPARE(form.settings().InterpreterPath, QString());
        QCOMPARE(form.settings().ProjectsPath, "C:\\P\r\n");
    }

    void missingSettingsFile_data()
    {
        QTest::addColumn<QString>("missing");
        QTest::addColumn<QString>("memo1");
        QTest::addColumn<QString>("memo2");
        QTest::newRow("pypath.txt missing") << PyPath << ""
                                            << "";
        QTest::newRow("filee.txt missing") << FileePath << "py.exe"
                                           << "";
        QTest::newRow("project.txt missing") << ProjectPath << "py.exe"
                                             << "varnok.exe";
    }
    void missingSettingsFile()
    {
        QFETCH(QString, missing);
        QFETCH(QString, memo1);
        QFETCH(QString, memo2);
        TestDrive drive;
        drive.writeSettings("py.exe", "varnok.exe", "C:\\Projects");
        QFile::remove(drive.native(missing));

        TForm1& form = drive.startForm();
        QCOMPARE(drive.dialogs.texts("error"),
                 QStringList{"Unable to open file \"" + missing + "\"." + ErrorDialogTail});
        QCOMPARE(drive.dialogs.shown[0].title, "Tesvio");
        QCOMPARE(form.ui().Memo1->toPlainText(), memo1);
        QCOMPARE(form.ui().Memo2->toPlainText(), memo2);
        const Settings& settings = form.settings();
        QVERIFY(settings.PythonPath.isEmpty() && settings.InterpreterPath.isEmpty() &&
                settings.ProjectsPath.isEmpty());
        QCOMPARE(form.ui().PageControl1->currentWidget(), form.ui().Index);
        QCOMPARE(drive.kills, 0);
    }

    void firstRunCreatesTheSettingsFolder()
    {
        TestDrive drive;
        TForm1& form = drive.startForm();
        Form1Layout& ui = form.ui();

        QCOMPARE(drive.dialogs.texts("message"),
                 QStringList{"Main Directory not found but created \"c:\\varnok_sys\", please do "
                             "not erase that directory. You have to configure your application "
                             "before using it."});
        QCOMPARE(ui.PageControl1->currentWidget(), ui.Tools);
        QCOMPARE(drive.read(PyPath), QByteArray());
        QVERIFY(!drive.exists(FileePath));
        QVERIFY(!drive.exists(ProjectPath));
        const Document& document = form.document();
        const Settings& settings = form.settings();
        QCOMPARE(settings.ProjectsPath, "C:\\Varnok_sys\\Projects");
        QVERIFY(!drive.exists(settings.ProjectsPath));
        QVERIFY(settings.PythonPath.isEmpty() && settings.InterpreterPath.isEmpty() &&
                document.SaveTarget.isEmpty());
        QCOMPARE(lines(ui.SynEdit2),
                 (QStringList{"import pdb", "pdb.set_trace()", "", InitialLine}));
        QCOMPARE(lines(ui.SynEdit1), QStringList{InitialLine});
    }

    void firstRunAppendsTheLoadedFileToTheDebugEditor()
    {
        TestDrive drive;
        drive.write(QStringLiteral("C:\\demo.py"), "print(1)\nprint(2)\n");
        TForm1& form = drive.startForm({QStringLiteral("C:\\demo.py")});
        QCOMPARE(lines(form.ui().SynEdit2),
                 (QStringList{"import pdb", "pdb.set_trace()", "", "print(1)", "print(2)"}));
        QCOMPARE(form.ui().PageControl1->currentWidget(), form.ui().Tools);
    }

    void firstRunWhenTheFolderCannotBeMade()
    {
        TestDrive drive;
        // The drive itself is a plain file: nothing can be made on it.
        QDir().mkpath(drive.home.path() + "/tesvio");
        QFile blocker(drive.home.path() + "/tesvio/drive_c");
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();

        TForm1& form = drive.startForm();
        QCOMPARE(drive.dialogs.shown.size(), 2);
        QCOMPARE(drive.dialogs.shown[0].kind, "message");
        QCOMPARE(drive.dialogs.shown[1].text,
                 "Unable to create file \"C:\\Varnok_sys\\pypath.txt\"." + ErrorDialogTail);
        QCOMPARE(form.settings().ProjectsPath, "C:\\Varnok_sys\\Projects");
        QCOMPARE(lines(form.ui().SynEdit2), (QStringList{"import pdb", "pdb.set_trace()", ""}));
        QCOMPARE(form.ui().PageControl1->currentWidget(), form.ui().Index);
    }

    void commandLineFile_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("file with lines") << QByteArray("a\r\nb\r\n") << QStringList{"a", "b"};
        QTest::newRow("empty file gives one empty line") << QByteArray() << QStringList{""};
    }
    void commandLineFile()
    {
        QFETCH(QByteArray, content);
        QFETCH(QStringList, expected);
        TestDrive drive;
        drive.writeSettings("py", "vi", "pr");
        drive.write(QStringLiteral("C:\\work\\demo.py"), content);
        const QString argument = QStringLiteral("C:\\work\\demo.py");
        TForm1& form = drive.startForm({argument, QStringLiteral("C:\\ignored.py")});
        Form1Layout& ui = form.ui();

        QCOMPARE(lines(ui.SynEdit1), expected);
        QCOMPARE(form.windowTitle(), "demo.py ~ Tesvio");
        QCOMPARE(form.titles().applicationTitle(), "demo.py ~ Tesvio");
        QCOMPARE(form.document().CurrentFile, argument);
        QVERIFY(form.document().SaveTarget.isEmpty());
        QVERIFY(ui.statusPanel[2]->text().isEmpty());
        QCOMPARE(ui.PageControl1->currentWidget(), ui.Index);
        QCOMPARE(form.settings().PythonPath, "py");

        // Nothing to save to yet: Save asks for a name.
        drive.dialogs.answerSave(std::nullopt);
        form.MenuItem4Click();
        QCOMPARE(drive.dialogs.shown.last().kind, "save");
    }

    // The first argument names its file by the bytes the shell gave, whatever they are. On a
    // first run the settings folder is made after the file was loaded.
    void commandLineFileOfAnyName_data()
    {
        QTest::addColumn<QByteArray>("name"); // below the test drive's C:\work
        QTest::addColumn<QString>("title");   // as the window manager gets it
        QTest::addColumn<bool>("firstRun");
        QTest::newRow("Latin-1 e acute, settings present")
            << QByteArray("caf\xe9.py") << QStringView(u"caf\uFFFD.py ~ Tesvio").toString()
            << false;
        QTest::newRow("Latin-1 e acute, first run")
            << QByteArray("caf\xe9.py") << QStringView(u"caf\uFFFD.py ~ Tesvio").toString() << true;
        QTest::newRow("a folder on the way that is not UTF-8")
            << QByteArray("d\xff/x.py") << QStringLiteral("x.py ~ Tesvio") << false;
        QTest::newRow("valid UTF-8 shows as it is")
            << QByteArray("caf\xc3\xa9.py") << QStringView(u"caf\u00e9.py ~ Tesvio").toString()
            << false;
    }
    void commandLineFileOfAnyName()
    {
        QFETCH(QByteArray, name);
        QFETCH(QString, title);
        QFETCH(bool, firstRun);
        TestDrive drive;
        if (!firstRun)
            drive.writeSettings("py", "vi", "pr");
        const QByteArray file = drive.nativeName(QStringLiteral("C:\\work")) + '/' + name;
        QVERIFY(ByteNames::write(file, "print(1)\n"));
        const char* const argv[] = {"tesvio", file.constData(), "ignored.py"};
        const QStringList arguments = NativeName::arguments(3, argv);
        QCOMPARE(arguments.size(), 2);
        TForm1& form = drive.startForm(arguments);

        QCOMPARE(drive.dialogs.texts("error"), QStringList());
        QCOMPARE(lines(form.ui().SynEdit1), QStringList{"print(1)"});
        QCOMPARE(form.windowTitle(), title);
        QCOMPARE(form.document().CurrentFile, arguments.constFirst());
        QCOMPARE(drive.exists(SettingsFolder), true);
        QCOMPARE(form.settings().PythonPath, firstRun ? QString() : QStringLiteral("py"));

        // Save asks where, and the name given writes exactly that file.
        drive.dialogs.answerSave(arguments.constFirst());
        form.ui().SynEdit1->setWholeText("print(2)");
        form.MenuItem4Click();
        QCOMPARE(ByteNames::read(file), QByteArray("print(2)\n"));
        QCOMPARE(ByteNames::entries(file.left(file.lastIndexOf('/'))),
                 QList<QByteArray>{file.mid(file.lastIndexOf('/') + 1)});
    }

    // A setting may name a folder whose name is not UTF-8: it is read as names are.
    void settingsNameFoldersOfAnyName()
    {
        TestDrive drive;
        drive.writeSettings("/opt/py\xe9/python.exe", "", "C:\\Proj\xe9");
        TForm1& form = drive.startForm();
        QCOMPARE(form.settings().PythonPath, QStringView(u"/opt/py\xDCE9/python.exe").toString());
        QCOMPARE(form.settings().ProjectsPath, QStringView(u"C:\\Proj\xDCE9").toString());
        QCOMPARE(form.ui().Memo3->toPlainText(), form.settings().ProjectsPath);
        ByteNames::makeDirectory(drive.home.path().toUtf8() + "/tesvio/drive_c/Proj\xe9");
        QVERIFY(drive.files.directoryExists(form.settings().ProjectsPath));
    }

    void missingCommandLineFile()
    {
        TestDrive drive;
        drive.writeSettings("py", "vi", "pr");
        TForm1& form = drive.startForm({QStringLiteral("C:\\missing.py")});

        QCOMPARE(drive.dialogs.texts("error"), QStringList{"File not found." + ErrorDialogTail});
        QCOMPARE(lines(form.ui().SynEdit1), QStringList{InitialLine});
        QCOMPARE(form.windowTitle(), "Tesvio");
        QCOMPARE(form.document().CurrentFile, "C:\\missing.py");
        QVERIFY(form.ui().Memo1->toPlainText().isEmpty());
        QVERIFY(form.settings().PythonPath.isEmpty());
        QCOMPARE(form.ui().PageControl1->currentWidget(), form.ui().Index);
    }

    void missingCommandLineFileSkipsTheFirstRun()
    {
        TestDrive drive;
        drive.startForm({QStringLiteral("/nonexistent/x.py")});
        QVERIFY(!drive.exists(SettingsFolder));
        QCOMPARE(drive.dialogs.texts("message"), QStringList());
    }

    void errorDialogCancelKillsTheProgram()
    {
        TestDrive drive;
        drive.dialogs.answerError(false);
        drive.startForm({QStringLiteral("C:\\missing.py")});
        QCOMPARE(drive.kills, 1);
    }
};

QTEST_MAIN(StartupTest)
#include "tst_startup.moc"
