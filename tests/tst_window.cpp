#include "app/Form1Layout.h"
#include "app/TForm1.h"
#include "app/WindowTitles.h"
#include "platform/DriveMap.h"
#include "support/FailOnWarnings.h"
#include "support/TestDrive.h"

#include <QAccessible>
#include <QDir>
#include <QSignalSpy>
#include <QTest>

namespace {

QString accessibleName(QObject* object)
{
    QAccessibleInterface* const face = QAccessible::queryAccessibleInterface(object);
    return face ? face->text(QAccessible::Name) : QStringLiteral("<not accessible>");
}

// The data home of a user who has not set one; only path texts are compared, nothing is made.
QString defaultDataHome()
{
    return QDir::homePath() + QStringLiteral("/.local/share");
}
} // namespace

// The window's own handlers: page switches, the user-file chooser, About, closing.
class WindowTest : public QObject {
    Q_OBJECT
private slots:
    void init() { failOnWarnings(); }
    void startsOnTheIndexPage()
    {
        TestDrive drive;
        drive.writeSettings("py", "vi", "pr");
        TForm1& form = drive.startForm();
        QCOMPARE(form.windowTitle(), "Tesvio");
        QCOMPARE(form.ui().PageControl1->currentWidget(), form.ui().Index);
        QCOMPARE(drive.dialogs.shown.size(), 0);
    }

    void pageButtons_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("page");
        QTest::newRow("New Project") << "BitBtn8"
                                     << "New_Project";
        QTest::newRow("Load Project") << "BitBtn9"
                                      << "Load_Project";
        QTest::newRow("Tools /Option") << "BitBtn10"
                                       << "Tools";
    }
    void pageButtons()
    {
        QFETCH(QString, button);
        QFETCH(QString, page);
        TestDrive drive;
        drive.writeSettings("py", "vi", "pr");
        TForm1& form = drive.startForm();
        QSignalSpy changes(form.ui().PageControl1, &QTabWidget::currentChanged);
        form.findChild<QPushButton*>(button)->click();
        QCOMPARE(form.ui().PageControl1->currentWidget()->objectName(), page);
        QCOMPARE(changes.size(), 1); // just as a click on the page's tab
    }

    void selDirListsTheChosenDirectory()
    {
        TestDrive drive;
        drive.writeSettings("py", "vi", "pr");
        drive.write(QStringLiteral("C:\\top.txt"), "");
        drive.write(QStringLiteral("D:\\work\\a.py"), "");
        drive.makeDirectory(QStringLiteral("D:\\work\\sub"));
        TForm1& form = drive.startForm();
        FileListBox* list = form.ui().FileListBox1;
        QCOMPARE(list->shownPath(), "C:\\");
        QVERIFY(list->entries().contains("top.txt"));
        QVERIFY(list->entries().contains("[Varnok_sys]"));

        drive.dialogs.answerDirectory(std::nullopt);
        form.ui().BitBtn21->click();
        QCOMPARE(list->shownPath(), "C:\\"); // cancelled: unchanged

        drive.dialogs.answerDirectory(drive.native("D:\\work"));
        form.ui().BitBtn21->click();
        QCOMPARE(list->shownPath(), drive.native("D:\\work"));
        QCOMPARE(list->entries(), (QStringList{"[..]", "[sub]", "a.py"}));
    }

    void aboutShowsOneMessage()
    {
        TestDrive drive;
        drive.writeSettings("py", "vi", "pr");
        TForm1& form = drive.startForm();
        form.ui().MenuItem10->trigger();
        const QStringList texts = drive.dialogs.texts("message");
        QCOMPARE(texts.size(), 1);
        QVERIFY(texts[0].contains("Tesvio"));
        QVERIFY(!texts[0].contains('\n'));
        QVERIFY(texts[0].contains("pdb"));
    }

    void browseButtonsFillTheirFields()
    {
        TestDrive drive;
        drive.writeSettings("py", "vi", "pr");
        TForm1& form = drive.startForm();
        drive.dialogs.answerDirectory(QStringLiteral("/usr/bin"));
        emit form.ui().DirectoryEdit1->browseRequested();
        QCOMPARE(form.ui().DirectoryEdit1->text(), "/usr/bin");
        drive.dialogs.answerOpen(std::nullopt);
        emit form.ui().FileNameEdit1->browseRequested();
        QVERIFY(form.ui().FileNameEdit1->text().isEmpty());
    }

    void closingAsksNothing()
    {
        TestDrive drive;
        drive.writeSettings("py", "vi", "pr");
        TForm1& form = drive.startForm();
        form.show();
        QTest::keyClicks(form.ui().SynEdit1, "unsaved");
        QVERIFY(form.ui().SynEdit1->modifiedFlag());
        QVERIFY(form.close());
        QCOMPARE(drive.dialogs.shown.size(), 0);
    }

    void ctrlBInTheEditorDoesNothing()
    {
        TestDrive drive;
        drive.writeSettings("py", "vi", "pr");
        TForm1& form = drive.startForm();
        const QByteArray before = form.ui().SynEdit1->editorText();
        QTest::keyClick(form.ui().SynEdit1, Qt::Key_B, Qt::ControlModifier);
        QCOMPARE(form.ui().SynEdit1->editorText(), before);
        QVERIFY(!form.ui().SynEdit1->modifiedFlag());
    }

    void menuItemsRunTheirCommands()
    {
        TestDrive drive;
        drive.writeSettings("py", "vi", "pr");
        TForm1& form = drive.startForm();
        drive.dialogs.answerOpen(std::nullopt);
        form.ui().MenuItem3->trigger();
        drive.dialogs.answerSave(std::nullopt);
        form.ui().MenuItem8->trigger();
        form.ui().BitBtn7->click(); // New Module: nothing modified, nothing asked
        QCOMPARE(form.ui().PageControl1->currentWidget(), form.ui().Coding);
        QCOMPARE(drive.dialogs.shown.size(), 2);
        QCOMPARE(drive.dialogs.shown[0].kind, "open");
        QCOMPARE(drive.dialogs.shown[1].kind, "save");
    }

    // --- what a screen reader hears

    void windowIsNamedByItsCaption_data()
    {
        QTest::addColumn<QString>("opened");    // a path text to load, if any
        QTest::addColumn<QString>("firstSave"); // a Save target to choose, if any
        QTest::addColumn<QString>("caption");

        QTest::newRow("at start") << ""
                                  << ""
                                  << "Tesvio";
        QTest::newRow("after a load") << "C:\\src\\demo.py"
                                      << ""
                                      << "demo.py ~ Tesvio";
        QTest::newRow("after a load of a name holding [*]") << "C:\\src\\a[*].py"
                                                            << ""
                                                            << "a[*].py ~ Tesvio";
        QTest::newRow("after the first Save names the whole path") << ""
                                                                   << "C:\\src\\saved.py"
                                                                   << "C:\\src\\saved.py";
    }
    void windowIsNamedByItsCaption()
    {
        QFETCH(QString, opened);
        QFETCH(QString, firstSave);
        QFETCH(QString, caption);
        TestDrive drive;
        drive.writeSettings("py", "vi", "pr");
        drive.write(QStringLiteral("C:\\src\\demo.py"), "x = 1\r\n");
        drive.write(QStringLiteral("C:\\src\\a[*].py"), "y = 2\r\n");
        drive.makeDirectory(QStringLiteral("C:\\src"));
        TForm1& form = drive.startForm();
        if (!opened.isEmpty()) {
            drive.dialogs.answerOpen(opened);
            form.ui().MenuItem3->trigger();
        }
        if (!firstSave.isEmpty()) {
            drive.dialogs.answerSave(firstSave);
            form.ui().MenuItem4->trigger();
        }
        QCOMPARE(form.titles().caption(), caption);
        QCOMPARE(accessibleName(&form), caption);
    }

    void statusPanelsAreReadAsTheyShow_data()
    {
        QTest::addColumn<int>("panel");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("heard");

        QTest::newRow("empty caret position: what the panel is for") << 0 << ""
                                                                     << "Caret position";
        QTest::newRow("empty text length: what the panel is for") << 1 << ""
                                                                  << "Text length";
        QTest::newRow("empty current file: what the panel is for") << 2 << ""
                                                                   << "Current file";
        QTest::newRow("caret position as shown") << 0 << "12: 5"
                                                 << "12: 5";
        QTest::newRow("text length as shown") << 1 << "1024"
                                              << "1024";
        QTest::newRow("current file as shown") << 2 << "C:\\src\\demo.py"
                                               << "C:\\src\\demo.py";
    }
    void statusPanelsAreReadAsTheyShow()
    {
        QFETCH(int, panel);
        QFETCH(QString, text);
        QFETCH(QString, heard);
        TestDrive drive;
        drive.writeSettings("py", "vi", "pr");
        TForm1& form = drive.startForm();
        StatusPanel* const shown = form.ui().statusPanel[panel];
        shown->setText(QStringLiteral("something else first"));
        shown->setText(text);
        QCOMPARE(shown->text(), text);
        QCOMPARE(accessibleName(shown), heard);
        // What the panel is for stays its description, whatever it shows.
        const QString purposes[] = {"Caret position", "Text length", "Current file"};
        QCOMPARE(QAccessible::queryAccessibleInterface(shown)->text(QAccessible::Description),
                 purposes[panel]);
    }

    void loadedFileIsHeardInTheStatusBar()
    {
        TestDrive drive;
        drive.writeSettings("py", "vi", "pr");
        drive.write(QStringLiteral("C:\\src\\demo.py"), "x = 1\r\n");
        TForm1& form = drive.startForm();
        drive.dialogs.answerOpen(drive.native(QStringLiteral("C:\\src\\demo.py")));
        form.ui().BitBtn5->click();
        StatusPanel* const file = form.ui().statusPanel[2];
        QCOMPARE(file->text(), drive.native(QStringLiteral("C:\\src\\demo.py")));
        QCOMPARE(accessibleName(file), file->text());
        QCOMPARE(accessibleName(&form), "demo.py ~ Tesvio");
    }

    // --- the parent entry of the "User File:" list

    void driveRootsAreKnown_data()
    {
        QTest::addColumn<QString>("pathText");
        QTest::addColumn<bool>("root");
        const QString drives = defaultDataHome() + QStringLiteral("/tesvio/");

        QTest::newRow("C:\\ is a drive root") << "C:\\" << true;
        QTest::newRow("lower-case letter and forward slash") << "c:/" << true;
        QTest::newRow("drive without a separator") << "C:" << true;
        QTest::newRow("trailing separators, mixed") << "D:\\/\\\\" << true;
        QTest::newRow("a step back up to the root") << "C:\\Varnok_sys\\.." << true;
        QTest::newRow("steps back above the root stay there") << "C:\\..\\.." << true;
        QTest::newRow("steps back above the native root stay there") << "/../.." << true;
        QTest::newRow("drive-relative steps back above the root") << "C:..\\.." << true;
        QTest::newRow("native root") << "/" << true;
        QTest::newRow("native root, doubled") << "//" << true;
        QTest::newRow("backslash alone is the native root") << "\\" << true;
        QTest::newRow("native folder of a drive") << drives + "drive_d" << true;
        QTest::newRow("native folder of a drive, trailing separator")
            << drives + "drive_d/" << true;
        QTest::newRow("folder on a drive") << "C:\\Varnok_sys" << false;
        QTest::newRow("folder on a drive, trailing separator") << "c:/Varnok_sys/" << false;
        QTest::newRow("drive-relative folder") << "C:work" << false;
        QTest::newRow("no drive letter") << "1:\\" << false;
        QTest::newRow("native folder") << "/usr" << false;
        QTest::newRow("native folder of a drive's folder") << drives + "drive_d/work" << false;
        QTest::newRow("folder that holds the drives") << drives << false;
        QTest::newRow("drive folders are lower case") << drives + "drive_D" << false;
        QTest::newRow("drive folders have one letter") << drives + "drive_dd" << false;
        QTest::newRow("relative folder") << "work" << false;
        QTest::newRow("empty text is the current directory") << "" << false;
    }
    void driveRootsAreKnown()
    {
        QFETCH(QString, pathText);
        QFETCH(bool, root);
        const DriveMap drives(defaultDataHome());
        QCOMPARE(drives.isDriveRoot(pathText), root);
    }

    void parentEntryOnlyBelowARoot_data()
    {
        QTest::addColumn<QString>("chosen"); // the Sel-dir answer; none: the list at start
        QTest::addColumn<bool>("asNative");  // answered as its native path, as the chooser does
        QTest::addColumn<bool>("parent");

        QTest::newRow("C:\\ at start") << QString() << false << false;
        QTest::newRow("c:/") << "c:/" << false << false;
        QTest::newRow("D:") << "D:" << false << false;
        QTest::newRow("native folder of drive D") << "D:\\" << true << false;
        QTest::newRow("native root") << "/" << false << false;
        QTest::newRow("folder on a drive") << "D:\\work" << false << true;
        QTest::newRow("folder on a drive, trailing separator") << "D:\\work\\" << false << true;
        QTest::newRow("native folder") << "D:\\work" << true << true;
    }
    void parentEntryOnlyBelowARoot()
    {
        QFETCH(QString, chosen);
        QFETCH(bool, asNative);
        QFETCH(bool, parent);
        TestDrive drive;
        drive.writeSettings("py", "vi", "pr");
        drive.write(QStringLiteral("D:\\work\\a.py"), "");
        TForm1& form = drive.startForm();
        if (!chosen.isNull()) {
            drive.dialogs.answerDirectory(asNative ? drive.native(chosen) : chosen);
            form.ui().BitBtn21->click();
        }
        const QStringList entries = form.ui().FileListBox1->entries();
        QVERIFY2(!entries.isEmpty(), "the folder is listed");
        QCOMPARE(entries.count("[..]"), parent ? 1 : 0);
    }
};

QTEST_MAIN(WindowTest)
#include "tst_window.moc"
