#include "app/TForm1.h"
#include "app/WindowTitles.h"
#include "editing/SourceEditor.h"
#include "support/ByteNames.h"
#include "support/FailOnWarnings.h"
#include "support/StartedWindow.h"
#include "support/TestDrive.h"
#include "workspace/Document.h"
#include "workspace/Settings.h"

#include <QFile>
#include <QTest>

namespace {
const QString NewQuestion =
    QStringLiteral("Are you sure you want to create a new file?  You will lose any unsaved work.");
const QString ExitQuestion =
    QStringLiteral("Are you sure you want to exit?  You will lose any unsaved work.");

QList<QByteArray> bytesLines(std::initializer_list<const char*> lines)
{
    QList<QByteArray> out;
    for (const char* line : lines)
        out.append(line);
    return out;
}

struct Session : StartedWindow {
    using StartedWindow::StartedWindow;
    Document& document() { return form->document(); }
    Settings& settings() { return form->settings(); }
    QString native(const QString& text) { return drive.native(text); }

    void open(const QString& path, bool viaButton = false)
    {
        drive.dialogs.answerOpen(path);
        viaButton ? form->BitBtn5Click() : form->MenuItem3Click();
    }
    void type(const QString& text) { QTest::keyClicks(&editor(), text); }
};
} // namespace

class FileCommandsTest : public QObject {
    Q_OBJECT
private slots:
    void init() { failOnWarnings(); }
    void openLoadsTheFile_data()
    {
        QTest::addColumn<bool>("viaButton");
        QTest::newRow("File > Open") << false;
        QTest::newRow("Load Module") << true;
    }
    void openLoadsTheFile()
    {
        QFETCH(bool, viaButton);
        Session s;
        s.drive.write(QStringLiteral("C:\\src\\demo.py"), "class A:\r\n    def f(self):\r\n");
        const QString path = s.native(QStringLiteral("C:\\src\\demo.py")); // as a dialog answers
        s.open(path, viaButton);

        QCOMPARE(s.editor().lines(), bytesLines({"class A:", "    def f(self):"}));
        QCOMPARE(s.document().CurrentFile, path);
        QCOMPARE(s.document().SaveTarget, path);
        QCOMPARE(s.ui->statusPanel[2]->text(), path);
        QCOMPARE(s.form->windowTitle(), "demo.py ~ Tesvio");
        QCOMPARE(s.form->titles().applicationTitle(), "demo.py ~ Tesvio");
        QCOMPARE(s.ui->PageControl1->currentWidget(), s.ui->Coding);
        // The initial line was removed as a recorded edit; the load itself cannot be undone.
        QVERIFY(s.editor().modifiedFlag());
        s.editor().undoEdit();
        QCOMPARE(s.editor().lineCount(), 2);
    }

    void lineEndsOfTheLoader_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QList<QByteArray>>("lines");
        QTest::addColumn<QByteArray>("saved");
        QTest::newRow("CR LF lines are saved with LF")
            << QByteArray("a\r\nb\r\nc\r\n") << bytesLines({"a", "b", "c"})
            << QByteArray("a\nb\nc\n");
        QTest::newRow("a CR b is two lines")
            << QByteArray("a\rb") << bytesLines({"a", "b"}) << QByteArray("a\nb\n");
        QTest::newRow("a CR LF b CR LF is two lines")
            << QByteArray("a\r\nb\r\n") << bytesLines({"a", "b"}) << QByteArray("a\nb\n");
        QTest::newRow("empty file is one empty line")
            << QByteArray() << bytesLines({""}) << QByteArray("\n");
        QTest::newRow("byte 26 ends the file")
            << QByteArray("x = 1\ny\032junk\n") << bytesLines({"x = 1", "y"})
            << QByteArray("x = 1\ny\n");
        QTest::newRow("invalid UTF-8, Latin-1 and NUL bytes survive")
            << QByteArray("s = '\xe9t\xe9'\n\xff\xfe\x00\x01\n", 15)
            << QList<QByteArray>{"s = '\xe9t\xe9'", QByteArray("\xff\xfe\x00\x01", 4)}
            << QByteArray("s = '\xe9t\xe9'\n\xff\xfe\x00\x01\n", 15);
        QTest::newRow("LF file is written back byte for byte")
            << QByteArray("def f():\n\treturn 1  \n\n")
            << bytesLines({"def f():", "\treturn 1  ", ""})
            << QByteArray("def f():\n\treturn 1  \n\n");
    }
    void lineEndsOfTheLoader()
    {
        QFETCH(QByteArray, content);
        QFETCH(QList<QByteArray>, lines);
        QFETCH(QByteArray, saved);
        Session s;
        s.drive.write(QStringLiteral("C:\\f.py"), content);
        s.open(QStringLiteral("C:\\f.py"));
        QCOMPARE(s.editor().lines(), lines);
        s.form->MenuItem4Click(); // the file exists: written without a question
        QCOMPARE(s.drive.dialogs.texts("save"), QStringList());
        QCOMPARE(s.drive.read(QStringLiteral("C:\\f.py")), saved);
    }

    void openOfAMissingFile()
    {
        Session s;
        s.open(QStringLiteral("C:\\nothing.py"));
        QCOMPARE(s.drive.dialogs.texts("error"), QStringList{"File not found." + ErrorDialogTail});
        QCOMPARE(s.document().CurrentFile, "C:\\nothing.py");
        // The editor does not hold that file, so Save does not write there.
        QCOMPARE(s.document().SaveTarget, QString());
        QCOMPARE(s.ui->statusPanel[2]->text(), "C:\\nothing.py");
        QCOMPARE(s.editor().lines(), bytesLines({"# -*- coding: utf8 -*-"}));
        QCOMPARE(s.form->windowTitle(), "Tesvio");
        QCOMPARE(s.ui->PageControl1->currentWidget(), s.ui->Index);
    }

    void openCancelledChangesNothing()
    {
        Session s;
        s.drive.dialogs.answerOpen(std::nullopt);
        s.form->MenuItem3Click();
        QVERIFY(s.document().CurrentFile.isEmpty());
        QCOMPARE(s.ui->PageControl1->currentWidget(), s.ui->Index);
    }

    void openWhileModifiedAsksNothing()
    {
        Session s;
        s.type("x");
        QVERIFY(s.editor().modifiedFlag());
        s.drive.write(QStringLiteral("C:\\a.py"), "a\n");
        s.open(QStringLiteral("C:\\a.py"));
        QCOMPARE(s.drive.dialogs.texts("confirm"), QStringList());
        QCOMPARE(s.editor().lines(), bytesLines({"a"}));
    }

    void saveShowsTheDialogWithoutAnExistingTarget_data()
    {
        QTest::addColumn<QString>("target");
        QTest::newRow("empty target") << QString();
        QTest::newRow("target is a directory") << QStringLiteral("C:\\adir");
        QTest::newRow("target was deleted") << QStringLiteral("C:\\gone.py");
    }
    void saveShowsTheDialogWithoutAnExistingTarget()
    {
        QFETCH(QString, target);
        Session s;
        s.drive.makeDirectory(QStringLiteral("C:\\adir"));
        s.document().SaveTarget = target;
        const QString chosen = s.native(QStringLiteral("C:\\out\\prog"));
        s.drive.makeDirectory(QStringLiteral("C:\\out"));
        s.drive.dialogs.answerSave(chosen);
        s.form->MenuItem4Click();

        QCOMPARE(s.drive.read(QStringLiteral("C:\\out\\prog")),
                 QByteArray("# -*- coding: utf8 -*-\n"));
        QCOMPARE(s.form->windowTitle(), chosen); // the full path, no suffix
        QCOMPARE(s.form->titles().applicationTitle(), "Tesvio");
        QCOMPARE(s.document().SaveTarget, target);
        QVERIFY(s.document().CurrentFile.isEmpty());
        QVERIFY(s.ui->statusPanel[2]->text().isEmpty());

        // SaveTarget did not change, so the next Save asks again.
        s.drive.dialogs.answerSave(std::nullopt);
        s.form->MenuItem4Click();
        QCOMPARE(s.drive.dialogs.texts("save").size(), 2);
    }

    void saveAsAppendsPy()
    {
        Session s;
        s.drive.makeDirectory(QStringLiteral("C:\\out"));
        const QString chosen = s.native(QStringLiteral("C:\\out\\prog.py"));
        s.drive.dialogs.answerSave(chosen);
        s.form->MenuItem8Click();

        QCOMPARE(s.drive.read(QStringLiteral("C:\\out\\prog.py.py")),
                 QByteArray("# -*- coding: utf8 -*-\n"));
        QVERIFY(!s.drive.exists(QStringLiteral("C:\\out\\prog.py")));
        QCOMPARE(s.document().CurrentFile, chosen + ".py");
        QCOMPARE(s.document().SaveTarget, chosen + ".py");
        QCOMPARE(s.ui->statusPanel[2]->text(), chosen + ".py");
        QCOMPARE(s.form->windowTitle(), "prog.py ~ Tesvio");
        QCOMPARE(s.form->titles().applicationTitle(), "prog.py ~ Tesvio");
    }

    // Load Module, Save and Save As reach files whose names are not UTF-8, byte for byte.
    void filesOfAnyNameAreOpenedAndSaved()
    {
        Session s;
        const QByteArray folder = s.drive.home.path().toUtf8() + "/tesvio/drive_c/src";
        QVERIFY(ByteNames::write(folder + "/caf\xe9.py", "a = 1\n"));
        const QString opened =
            s.native(QStringLiteral("C:\\src\\")) + QStringView(u"caf\xDCE9.py").toString();
        s.open(opened, true);
        QCOMPARE(s.editor().lines(), bytesLines({"a = 1"}));
        QCOMPARE(s.form->titles().applicationTitle(),
                 QStringView(u"caf\xDCE9.py ~ Tesvio").toString());
        QCOMPARE(s.form->windowTitle(), QStringView(u"caf\uFFFD.py ~ Tesvio").toString());

        s.editor().setWholeText("b = 2");
        s.form->MenuItem4Click();
        QCOMPARE(ByteNames::read(folder + "/caf\xe9.py"), QByteArray("b = 2\n"));

        s.drive.dialogs.answerSave(s.native(QStringLiteral("C:\\src\\")) +
                                   QStringView(u"n\xDCFF").toString());
        s.form->MenuItem8Click();
        QCOMPARE(ByteNames::read(folder + "/n\xff.py"), QByteArray("b = 2\n"));
        QCOMPARE(ByteNames::entries(folder), (QList<QByteArray>{"caf\xe9.py", "n\xff.py"}));
        QCOMPARE(s.drive.dialogs.texts("error"), QStringList());
    }

    void saveAfterSaveAsWritesTheNewFile()
    {
        Session s;
        s.drive.write(QStringLiteral("C:\\A.py"), "original\n");
        s.open(QStringLiteral("C:\\A.py"));
        s.drive.dialogs.answerSave(s.native(QStringLiteral("C:\\B")));
        s.form->MenuItem8Click();
        s.type("more ");
        s.form->MenuItem4Click();
        QCOMPARE(s.drive.read(QStringLiteral("C:\\A.py")), QByteArray("original\n"));
        QCOMPARE(s.drive.read(QStringLiteral("C:\\B.py")), QByteArray("more original\n"));
        QCOMPARE(s.drive.dialogs.texts("save").size(), 1);
    }

    void saveAfterNewDoesNotTouchTheOpenedFile()
    {
        Session s;
        s.drive.write(QStringLiteral("C:\\A.py"), "keep me\n");
        s.open(QStringLiteral("C:\\A.py"));
        s.drive.dialogs.answerConfirm(true);
        s.form->MenuItem2Click();
        s.type("new text");
        s.drive.dialogs.answerSave(std::nullopt);
        s.form->MenuItem4Click();
        QCOMPARE(s.drive.dialogs.texts("save").size(), 1);
        QCOMPARE(s.drive.read(QStringLiteral("C:\\A.py")), QByteArray("keep me\n"));
    }

    void failedWriteSkipsTheLaterSteps()
    {
        Session s;
        s.drive.dialogs.answerSave(QStringLiteral("C:\\no folder\\x"));
        s.form->MenuItem8Click();
        QCOMPARE(s.drive.dialogs.texts("error"),
                 QStringList{"Unable to create file \"C:\\no folder\\x.py\"." + ErrorDialogTail});
        QVERIFY(s.document().CurrentFile.isEmpty());
        QVERIFY(s.document().SaveTarget.isEmpty());
        QCOMPARE(s.form->windowTitle(), "Tesvio");

        s.drive.dialogs.answerSave(QStringLiteral("C:\\no folder\\y"));
        s.form->MenuItem4Click();
        QCOMPARE(s.form->windowTitle(), "Tesvio"); // the caption is not set either
    }

    void saveKeepsTheModifiedFlag()
    {
        Session s;
        s.type("x");
        s.drive.dialogs.answerSave(s.native(QStringLiteral("C:\\p")));
        s.form->MenuItem8Click();
        QVERIFY(s.editor().modifiedFlag());
        QCOMPARE(s.drive.read(QStringLiteral("C:\\p.py")), QByteArray("x# -*- coding: utf8 -*-\n"));
    }

    // New on a document whose flag is clear asks nothing; the removal of its text sets the
    // flag, so the next New, Exit or Quit asks.
    void newOnAnUnmodifiedDocument()
    {
        Session s;
        s.form->MenuItem2Click();
        QCOMPARE(s.drive.dialogs.texts("confirm"), QStringList());
        QCOMPARE(s.editor().lineCount(), 0);
        QVERIFY(s.editor().modifiedFlag());
        QVERIFY(s.document().CurrentFile.isEmpty() && s.document().SaveTarget.isEmpty());
        QCOMPARE(s.ui->PageControl1->currentWidget(), s.ui->Index);

        s.drive.dialogs.answerConfirm(false);
        s.form->MenuItem5Click();
        QCOMPARE(s.drive.dialogs.texts("confirm"), QStringList{ExitQuestion});
        QVERIFY(!s.form->applicationEnded());
    }

    void newAnswered_data()
    {
        QTest::addColumn<bool>("module");
        QTest::addColumn<bool>("ok");
        QTest::newRow("New, OK") << false << true;
        QTest::newRow("New, Cancel") << false << false;
        QTest::newRow("New Module, OK") << true << true;
        QTest::newRow("New Module, Cancel") << true << false;
    }
    void newAnswered()
    {
        QFETCH(bool, module);
        QFETCH(bool, ok);
        Session s;
        s.drive.write(QStringLiteral("C:\\A.py"), "a\n");
        s.open(QStringLiteral("C:\\A.py"));
        s.ui->PageControl1->setCurrentWidget(s.ui->Index);
        const QString title = s.form->windowTitle();
        const QString panel = s.ui->statusPanel[2]->text();

        s.drive.dialogs.answerConfirm(ok);
        module ? s.form->BitBtn7Click() : s.form->MenuItem2Click();

        QCOMPARE(s.drive.dialogs.texts("confirm"), QStringList{NewQuestion});
        QCOMPARE(s.form->windowTitle(), title);
        QCOMPARE(s.ui->statusPanel[2]->text(), panel);
        if (ok) {
            QCOMPARE(s.editor().lineCount(), 0);
            QVERIFY(s.document().CurrentFile.isEmpty() && s.document().SaveTarget.isEmpty());
            QVERIFY(s.editor().modifiedFlag()); // the removal was a recorded edit
        } else {
            QCOMPARE(s.editor().lines(), bytesLines({"a"}));
            QVERIFY(!s.document().CurrentFile.isEmpty());
        }
        const bool coding = module && ok;
        QCOMPARE(s.ui->PageControl1->currentWidget(), coding ? s.ui->Coding : s.ui->Index);
    }

    void newOnAnEmptyModifiedDocumentClearsTheFlag()
    {
        Session s;
        s.form->MenuItem2Click(); // flag set by the removal
        s.drive.dialogs.answerConfirm(true);
        s.form->MenuItem2Click(); // asked; nothing to remove
        QVERIFY(!s.editor().modifiedFlag());
        s.form->MenuItem2Click();
        QCOMPARE(s.drive.dialogs.texts("confirm").size(), 1);
    }

    void exitRightAfterStartAsksNothing()
    {
        Session s;
        s.form->BitBtn6Click();
        QCOMPARE(s.drive.dialogs.texts("confirm"), QStringList());
        QVERIFY(s.form->applicationEnded());
    }

    void exitAnswered_data()
    {
        QTest::addColumn<bool>("viaQuit");
        QTest::addColumn<bool>("ok");
        QTest::newRow("Exit, OK") << false << true;
        QTest::newRow("Exit, Cancel") << false << false;
        QTest::newRow("Quit, OK") << true << true;
        QTest::newRow("Quit, Cancel") << true << false;
    }
    void exitAnswered()
    {
        QFETCH(bool, viaQuit);
        QFETCH(bool, ok);
        Session s;
        s.drive.write(QStringLiteral("C:\\A.py"), "a\n");
        s.open(QStringLiteral("C:\\A.py"));
        s.drive.dialogs.answerConfirm(ok);
        viaQuit ? s.form->BitBtn6Click() : s.form->MenuItem5Click();
        QCOMPARE(s.drive.dialogs.texts("confirm"), QStringList{ExitQuestion});
        QCOMPARE(s.form->applicationEnded(), ok);
        QVERIFY(s.editor().modifiedFlag());
        QCOMPARE(s.editor().lines(), bytesLines({"a"}));
        QCOMPARE(s.document().CurrentFile, "C:\\A.py");
    }

    void undoBackToTheStartClearsTheFlag()
    {
        Session s;
        s.type("abc");
        QVERIFY(s.editor().modifiedFlag());
        s.form->MenuItem24Click(); // Edit > Undo
        QCOMPARE(s.editor().lines(), bytesLines({"# -*- coding: utf8 -*-"}));
        QVERIFY(!s.editor().modifiedFlag());
        s.form->BitBtn6Click();
        QVERIFY(s.form->applicationEnded());
    }
};

QTEST_MAIN(FileCommandsTest)
#include "tst_filecommands.moc"
