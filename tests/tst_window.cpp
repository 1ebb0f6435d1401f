#include "app/TForm1.h"
#include "support/TestDrive.h"

#include <QSignalSpy>
#include <QTest>

// The window's own handlers: page switches, the user-file chooser, About, closing.
class WindowTest : public QObject {
    Q_OBJECT
private slots:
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
};

QTEST_MAIN(WindowTest)
#include "tst_window.moc"
