#include "app/Form1Layout.h"
#include "app/OptionPage.h"
#include "app/PathEdit.h"
#include "app/TForm1.h"
#include "editing/SourceEditor.h"
#include "platform/NativeName.h"
#include "support/FailOnWarnings.h"
#include "support/TestDrive.h"
#include "workspace/Document.h"
#include "workspace/Settings.h"

#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <QTextDocument>
#include <QTest>

namespace {
const QString PyPath = QStringLiteral("C:\\Varnok_sys\\pypath.txt");
const QString FileePath = QStringLiteral("C:\\Varnok_sys\\filee.txt");
const QString ProjectPath = QStringLiteral("C:\\Varnok_sys\\project.txt");

struct Session {
    TestDrive drive;
    TForm1* form = nullptr;
    Form1Layout* ui = nullptr;
    Session()
    {
        drive.writeSettings("old.exe", "old-varnok", "C:\\OldProjects");
        form = &drive.startForm();
        ui = &form->ui();
    }
    void removeSettingsFolder() { QDir(drive.native("C:\\Varnok_sys")).removeRecursively(); }
};
} // namespace

class OptionsTest : public QObject {
    Q_OBJECT
private slots:
    void init() { failOnWarnings(); }
    void pythonPathApply_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("value");
        QTest::newRow("folder gets \\python.exe") << "C:\\Python26"
                                                  << "C:\\Python26\\python.exe";
        QTest::newRow("empty field") << ""
                                     << "\\python.exe";
        QTest::newRow("trailing separator doubled") << "C:\\Py\\"
                                                    << "C:\\Py\\\\python.exe";
        QTest::newRow("Linux folder") << "/usr/bin"
                                      << "/usr/bin\\python.exe";
    }
    void pythonPathApply()
    {
        QFETCH(QString, field);
        QFETCH(QString, value);
        Session s;
        s.ui->DirectoryEdit1->setText(field);
        s.ui->BitBtn14->click();
        QCOMPARE(s.drive.read(PyPath), value.toUtf8()); // no line end
        QCOMPARE(s.ui->Memo1->toPlainText(), value);
        QCOMPARE(s.form->settings().PythonPath, value);
        QCOMPARE(s.drive.dialogs.texts("message"), QStringList{"Python path:" + value});
    }

    void pythonPathKeepsEveryCharacterOfTheField_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QByteArray>("bytes"); // of pypath.txt, in UTF-8
        QTest::newRow("no-break space") << QStringLiteral("C:\\Program\u00A0Files")
                                        << QByteArray("C:\\Program\xC2\xA0"
                                                      "Files\\python.exe");
        QTest::newRow("line separator") << QStringLiteral("C:\\a\u2028b")
                                        << QByteArray("C:\\a\xE2\x80\xA8"
                                                      "b\\python.exe");
        QTest::newRow("paragraph separator") << QStringLiteral("C:\\a\u2029b")
                                             << QByteArray("C:\\a\xE2\x80\xA9"
                                                           "b\\python.exe");
        QTest::newRow("all three, and outside the first plane")
            << QStringLiteral("/\u00A0\u2028\u2029\U0001F40D")
            << QByteArray("/\xC2\xA0\xE2\x80\xA8\xE2\x80\xA9\xF0\x9F\x90\x8D\\python.exe");
        QTest::newRow("a folder name that is not UTF-8, as its bytes")
            << QStringView(u"/opt/py\xDCE9").toString() << QByteArray("/opt/py\xE9\\python.exe");
    }
    void pythonPathKeepsEveryCharacterOfTheField()
    {
        QFETCH(QString, field);
        QFETCH(QByteArray, bytes);
        const QString value = field + QStringLiteral("\\python.exe");
        Session s;
        s.ui->DirectoryEdit1->setText(field);
        QCOMPARE(s.ui->DirectoryEdit1->text(), field);
        s.ui->BitBtn14->click();
        QCOMPARE(s.drive.read(PyPath), bytes);
        QCOMPARE(s.form->settings().PythonPath, value);
        QCOMPARE(NativeName::encode(s.form->settings().PythonPath).value_or("<no name>"), bytes);
        QCOMPARE(s.drive.dialogs.texts("message"), QStringList{"Python path:" + value});
        QCOMPARE(s.ui->Memo1->document()->toRawText(), value); // still shown
    }

    void pythonPathFileHolds22Characters()
    {
        Session s;
        s.ui->DirectoryEdit1->setText(QStringLiteral("C:\\Python26"));
        s.ui->BitBtn14->click();
        QCOMPARE(QFile(s.drive.native(PyPath)).size(), 22);
    }

    void pythonPathMakesTheSettingsFolder()
    {
        Session s;
        s.removeSettingsFolder();
        s.ui->DirectoryEdit1->setText(QStringLiteral("/opt/py"));
        s.ui->BitBtn14->click();
        QCOMPARE(s.drive.read(PyPath), QByteArray("/opt/py\\python.exe"));
        QCOMPARE(s.drive.dialogs.texts("error"), QStringList());
    }

    // Only the Python path makes the folder; the other two fail where it is missing.
    void applyFailsWithoutTheFolder_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("file");
        QTest::newRow("interpreter path") << "BitBtn15" << FileePath;
        QTest::newRow("projects path") << "BitBtn16" << ProjectPath;
    }
    void applyFailsWithoutTheFolder()
    {
        QFETCH(QString, button);
        QFETCH(QString, file);
        Session s;
        s.removeSettingsFolder();
        s.ui->FileNameEdit1->setText(QStringLiteral("/usr/local/bin/varnok"));
        s.ui->DirectoryEdit2->setText(QStringLiteral("D:\\NewProjects"));
        s.form->findChild<QPushButton*>(button)->click();

        QCOMPARE(s.drive.dialogs.texts("error"),
                 QStringList{"Unable to create file \"" + file + "\"." + ErrorDialogTail});
        const Settings& settings = s.form->settings();
        if (button == "BitBtn15") {
            QCOMPARE(s.ui->Memo2->toPlainText(), "/usr/local/bin/varnok");
            QCOMPARE(settings.InterpreterPath, "old-varnok"); // set only after the write
        } else {
            QCOMPARE(s.ui->Memo3->toPlainText(), "D:\\NewProjects");
            QCOMPARE(settings.ProjectsPath, "D:\\NewProjects"); // set before the write
        }
        QVERIFY(!s.drive.exists(QStringLiteral("C:\\Varnok_sys")));
    }

    void pythonPathFailureKeepsTheOldValue()
    {
        Session s;
        s.removeSettingsFolder();
        // The drive itself is a plain file now: the folder cannot be made.
        QDir(s.drive.native("C:\\")).removeRecursively();
        QFile blocker(s.drive.home.path() + "/tesvio/drive_c");
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();

        s.ui->DirectoryEdit1->setText(QStringLiteral("/usr/bin"));
        s.ui->BitBtn14->click();
        QCOMPARE(s.drive.dialogs.texts("error"),
                 QStringList{"Unable to create file \"" + PyPath + "\"." + ErrorDialogTail});
        QCOMPARE(s.ui->Memo1->toPlainText(), "/usr/bin\\python.exe");
        QCOMPARE(s.form->settings().PythonPath, "old.exe");
        QCOMPARE(s.drive.dialogs.texts("message"), QStringList());
    }

    void interpreterAndProjectsApply()
    {
        Session s;
        s.form->document().SaveTarget = QStringLiteral("C:\\keep.py");
        s.ui->FileNameEdit1->setText(QStringLiteral("/usr/bin/ipython3"));
        s.ui->BitBtn15->click();
        s.ui->DirectoryEdit2->setText(QStringLiteral("C:\\Work"));
        s.ui->BitBtn16->click();

        QCOMPARE(s.drive.read(FileePath), QByteArray("/usr/bin/ipython3"));
        QCOMPARE(s.drive.read(ProjectPath), QByteArray("C:\\Work"));
        const Document& document = s.form->document();
        const Settings& settings = s.form->settings();
        QCOMPARE(settings.InterpreterPath, "/usr/bin/ipython3");
        QCOMPARE(settings.ProjectsPath, "C:\\Work");
        QCOMPARE(document.SaveTarget, "C:\\keep.py");
        QCOMPARE(s.ui->Memo2->toPlainText(), "/usr/bin/ipython3");
        QCOMPARE(s.ui->Memo3->toPlainText(), "C:\\Work");
        QCOMPARE(s.drive.dialogs.shown.size(), 0); // no message for these two
    }

    void projectsPathAfterTheFolderWasDeleted()
    {
        Session s;
        s.removeSettingsFolder();
        s.ui->DirectoryEdit2->setText(QStringLiteral("C:\\P"));
        s.ui->BitBtn16->click();
        QCOMPARE(s.form->settings().ProjectsPath, "C:\\P");
        // The next start is a first run again.
        TestDrive& drive = s.drive;
        drive.dialogs.clear();
        drive.startForm();
        QCOMPARE(drive.dialogs.texts("message").size(), 1);
    }

    void typedMemoTextIsNeverStored()
    {
        Session s;
        s.ui->Memo1->setPlainText(QStringLiteral("typed by hand"));
        TForm1& again = s.drive.startForm();
        QCOMPARE(again.ui().Memo1->toPlainText(), "old.exe");
        QCOMPARE(s.drive.read(PyPath), QByteArray("old.exe"));
    }

    void executionModeFollowsTheSelectedButton()
    {
        Session s;
        QVERIFY(!s.form->settings().LaunchFromSource);
        s.ui->RadioButton4->click();
        QVERIFY(s.form->settings().LaunchFromSource);
        s.ui->RadioButton5->click(); // RadioButton4 loses the selection and applies nothing
        QVERIFY(!s.form->settings().LaunchFromSource);
        s.ui->RadioButton4->click();
        QVERIFY(s.form->settings().LaunchFromSource);
    }

    void themes_data()
    {
        QTest::addColumn<QList<int>>("clicks");
        QTest::addColumn<QColor>("background");
        QTest::addColumn<QString>("highlighter");
        QTest::newRow("theme 1") << QList<int>{1} << QColor(255, 255, 255) << "SynPythonSyn1";
        QTest::newRow("theme 2") << QList<int>{2} << QColor(80, 64, 52) << "SynPythonSyn2";
        QTest::newRow("theme 3") << QList<int>{3} << QColor(0, 0, 0) << "SynPythonSyn3";
        QTest::newRow("theme 3, then 1")
            << QList<int>{3, 1} << QColor(255, 255, 255) << "SynPythonSyn1";
    }
    void themes()
    {
        QFETCH(QList<int>, clicks);
        QFETCH(QColor, background);
        QFETCH(QString, highlighter);
        Session s;
        QVERIFY(!s.ui->SynMemo1->highlighterName().has_value());
        QRadioButton* buttons[] = {s.ui->RadioButton1, s.ui->RadioButton2, s.ui->RadioButton3};
        for (int theme : clicks)
            buttons[theme - 1]->click();
        for (SourceEditor* editor : {s.ui->SynEdit1, s.ui->SynEdit2, s.ui->SynMemo1}) {
            QCOMPARE(editor->backgroundColour(), background);
            QCOMPARE(editor->highlighterName(), std::optional<QString>(highlighter));
        }
        QVERIFY(!s.ui->SynEdit1->modifiedFlag());
    }

    void fontDialog()
    {
        Session s;
        const QFont before = s.ui->SynMemo1->editorFont();
        const QFont preset = s.form->optionPage().fontDialogFont();
        QCOMPARE(preset.pixelSize(), 15);
        QVERIFY(preset.italic());

        s.drive.dialogs.answerFont(std::nullopt);
        s.ui->MenuItem35->trigger();
        QCOMPARE(s.drive.dialogs.shown.last().title,
                 "Select Font Properties (Font selection is ignored)");
        QVERIFY(s.ui->SynEdit1->editorFont() != preset);

        s.drive.dialogs.answerFont(preset); // confirmed without choosing anything
        s.ui->MenuItem35->trigger();
        QCOMPARE(s.ui->SynEdit1->editorFont(), preset);
        QCOMPARE(s.ui->SynEdit2->editorFont(), preset);
        QCOMPARE(s.ui->SynMemo1->editorFont(), before);

        QFont chosen(QStringLiteral("DejaVu Sans Mono"));
        chosen.setPixelSize(20);
        s.drive.dialogs.answerFont(chosen);
        s.ui->MenuItem35->trigger();
        QCOMPARE(s.form->optionPage().fontDialogFont(), chosen); // shown the next time
        QCOMPARE(s.ui->SynEdit1->editorFont(), chosen);
    }
};

QTEST_MAIN(OptionsTest)
#include "tst_options.moc"
