#include "app/TForm1.h"
#include "editing/FirstOccurrence.h"
#include "editing/OutlineModel.h"
#include "editing/OutlineScanner.h"
#include "editing/SourceEditor.h"
#include "support/FailOnWarnings.h"
#include "support/StartedWindow.h"
#include "support/TestDrive.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>

#include <array>

using Entries = QList<QByteArray>;

namespace {

Entries texts(QByteArrayView text, const OutlineSpans& spans)
{
    Entries out;
    for (qsizetype row = 0; row < spans.size(); ++row)
        out.append(text.sliced(spans.start(row), spans.length(row)).toByteArray());
    return out;
}

Entries shown(const OutlineModel& model)
{
    Entries out;
    for (int row = 0; row < model.rowCount(); ++row)
        out.append(model.data(model.index(row), OutlineModel::EntryRole).toByteArray());
    return out;
}

struct Session : StartedWindow {
    using StartedWindow::StartedWindow;
    Entries classes() const { return shown(*ui->classesModel); }
    Entries modules() const { return shown(*ui->modulesModel); }
    QString write(const QByteArray& content)
    {
        drive.write(QStringLiteral("C:\\src\\demo.py"), content);
        return drive.native(QStringLiteral("C:\\src\\demo.py"));
    }
    void open(const QByteArray& content)
    {
        drive.dialogs.answerOpen(write(content));
        form->MenuItem3Click();
    }
    void type(const QString& text) { QTest::keyClicks(&editor(), text); }
};

} // namespace

class OutlineTest : public QObject {
    Q_OBJECT
private slots:
    void init() { failOnWarnings(); }
    void scanFindsEntries_data()
    {
        QTest::addColumn<QByteArray>("text"); // the editor text
        QTest::addColumn<Entries>("classes");
        QTest::addColumn<Entries>("modules");

        QTest::newRow("a function with its parameters")
            << QByteArray("def area(self):\r\n") << Entries{} << Entries{"area(self)"};
        QTest::newRow("a class with its base")
            << QByteArray("class Circle(Shape):\r\n") << Entries{"Circle(Shape)"} << Entries{};
        QTest::newRow("the first colon ends the entry")
            << QByteArray("def f(a: int) -> str:\r\n") << Entries{} << Entries{"f(a"};
        QTest::newRow("a second space stays in the entry")
            << QByteArray("def  g():\r\n") << Entries{} << Entries{" g()"};
        QTest::newRow("a line break stays in the entry")
            << QByteArray("def h(a,\r\n      b):\r\n") << Entries{} << Entries{"h(a,\r\n      b)"};
        QTest::newRow("an entry runs on over lines to the next colon")
            << QByteArray("class A(object)\r\nx = 1\r\ny = {2: 3}\r\n")
            << Entries{"A(object)\r\nx = 1\r\ny = {2"} << Entries{};
        QTest::newRow("found inside a comment")
            << QByteArray("# the class list: follows\r\n") << Entries{"list"} << Entries{};
        QTest::newRow("found inside an identifier")
            << QByteArray("subclass X:\r\n") << Entries{"X"} << Entries{};
        QTest::newRow("found inside a string")
            << QByteArray("s = 'undef x: y'\r\n") << Entries{} << Entries{"x"};
        QTest::newRow("case and whole keyword matter")
            << QByteArray("Def f():\r\nCLASS A:\r\ndefine x:\r\n") << Entries{} << Entries{};
        QTest::newRow("a tab is no space")
            << QByteArray("def\tf():\r\nclass\tA:\r\n") << Entries{} << Entries{};
        QTest::newRow("an empty editor") << QByteArray() << Entries{} << Entries{};
        QTest::newRow("def at the end of a line")
            << QByteArray("def\r\nf():\r\n") << Entries{} << Entries{};
        QTest::newRow("a colon right after the keyword")
            << QByteArray("def :\r\nclass :\r\n") << Entries{} << Entries{};
        QTest::newRow("duplicates are kept") << QByteArray("def f():\r\n    pass\r\ndef f():\r\n")
                                             << Entries{} << Entries{"f()", "f()"};
        QTest::newRow("text order whatever the indentation")
            << QByteArray("        def b():\r\ndef a():\r\n    def c():\r\n") << Entries{}
            << Entries{"b()", "a()", "c()"};
        QTest::newRow("a keyword inside an entry gives its own entry")
            << QByteArray("def a(def b):\r\n") << Entries{} << Entries{"a(def b)", "b)"};
        QTest::newRow("a class entry holding a def")
            << QByteArray("class def f:\r\n") << Entries{"def f"} << Entries{"f"};
        QTest::newRow("no colon after the keyword gives no entry")
            << QByteArray("def a():\r\ndef b()\r\nclass C\r\n") << Entries{} << Entries{"a()"};
        QTest::newRow("UTF-8 bytes are kept") << QByteArray("class Ünïcode(Базовый):\r\n")
                                              << Entries{"Ünïcode(Базовый)"} << Entries{};
    }
    void scanFindsEntries()
    {
        QFETCH(QByteArray, text);
        QFETCH(Entries, classes);
        QFETCH(Entries, modules);
        const OutlineEntries found = findOutlineEntries(text);
        QCOMPARE(texts(text, found.classes), classes);
        QCOMPARE(texts(text, found.modules), modules);
    }

    void manyKeywordsBeforeOneColon()
    {
        // Every "def " starts an entry that runs to the single colon at the end.
        const int count = 2000;
        const QByteArray text = QByteArray("def ").repeated(count) + ":\r\n";
        const OutlineEntries found = findOutlineEntries(text);
        QVERIFY(found.classes.isEmpty());
        // The last keyword stands right before the colon: no entry for it.
        QCOMPARE(found.modules.size(), count - 1);
        for (qsizetype row = 0; row < found.modules.size(); ++row) {
            QCOMPARE(found.modules.start(row), 4 * row + 4);
            QCOMPARE(found.modules.end(row), 4 * count);
        }
        QCOMPARE(texts(text, found.modules).constFirst(), QByteArray("def ").repeated(count - 1));
        QCOMPARE(texts(text, found.modules).constLast(), QByteArray("def "));
    }

    void firstOccurrence_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QByteArray>("pattern");
        QTest::addColumn<qsizetype>("index");
        QTest::newRow("at the start") << QByteArray("abcabd") << QByteArray("abc") << qsizetype(0);
        QTest::newRow("after a partial match that falls back")
            << QByteArray("aabaabaaab") << QByteArray("aaab") << qsizetype(6);
        QTest::newRow("the first of several")
            << QByteArray("xyxyxy") << QByteArray("yx") << qsizetype(1);
        QTest::newRow("at the very end") << QByteArray("abcd") << QByteArray("cd") << qsizetype(2);
        QTest::newRow("not there") << QByteArray("abcabc") << QByteArray("abd") << qsizetype(-1);
        QTest::newRow("longer than the text")
            << QByteArray("ab") << QByteArray("abc") << qsizetype(-1);
        QTest::newRow("an empty pattern") << QByteArray("ab") << QByteArray() << qsizetype(-1);
        QTest::newRow("a long near miss")
            << QByteArray("def ").repeated(500) + "x" << QByteArray("def ").repeated(300) + "x"
            << qsizetype(800);
    }
    void firstOccurrence()
    {
        QFETCH(QByteArray, text);
        QFETCH(QByteArray, pattern);
        QFETCH(qsizetype, index);
        QCOMPARE(::firstOccurrence(text, pattern), index);
    }

    void entriesAreShownOnOneLine_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QString>("shown");
        QTest::newRow("line breaks become a mark")
            << QByteArray("def h(a,\r\n  b,\r\n  c):\r\n") << QStringLiteral("h(a,↵  b,↵  c)");
        QTest::newRow("characters are decoded")
            << QByteArray("def größe(ü):\r\n") << QStringLiteral("größe(ü)");
        QTest::newRow("a long entry is cut short")
            << QByteArray("def ") + QByteArray(300, 'x') + ":\r\n"
            << QString(OutlineModel::ShownBytes, QLatin1Char('x')) + QStringLiteral("…");
        QTest::newRow("a cut does not split a character")
            << QByteArray("def x") + QByteArray("é").repeated(150) + ":\r\n"
            << QStringLiteral("x") + QStringLiteral("é").repeated(99) + QStringLiteral("…");
    }
    void entriesAreShownOnOneLine()
    {
        QFETCH(QByteArray, text);
        QFETCH(QString, shown);
        OutlineModel model;
        model.showEntries(text, findOutlineEntries(text).modules);
        QCOMPARE(model.rowCount(), 1);
        QCOMPARE(model.data(model.index(0)).toString(), shown);
        // The exact text is kept for the search.
        const QByteArray exact = model.data(model.index(0), OutlineModel::EntryRole).toByteArray();
        QCOMPARE(exact, text.mid(4, text.indexOf(':') - 4));
    }

    void typingRebuildsBothLists()
    {
        Session s;
        s.editor().clearLines();
        s.type(QStringLiteral("class A:\rdef f(self):\r"));
        QCOMPARE(s.classes(), Entries{"A"});
        QCOMPARE(s.modules(), Entries{"f(self)"});
        s.editor().setSelectionOffsets(1, s.editor().editorTextLength() + 1);
        s.form->MenuItem25Click(); // Cut
        QCOMPARE(s.classes(), Entries{});
        QCOMPARE(s.modules(), Entries{});
        // Undo is a recorded edit too: the removed definitions come back.
        s.form->MenuItem24Click();
        QCOMPARE(s.classes(), Entries{"A"});
        QCOMPARE(s.modules(), Entries{"f(self)"});
    }

    // The lists answer the keys of a list box: Home and End go to the first and the last entry.
    void homeAndEndGoToTheFirstAndLastEntry()
    {
        Session s;
        s.editor().clearLines();
        s.type(QStringLiteral("def a():\rdef b():\rdef c():\r"));
        QTableView& list = *s.ui->modules;
        QCOMPARE(s.modules(), (Entries{"a()", "b()", "c()"}));
        list.setFocus();
        list.setCurrentIndex(list.model()->index(1, 0));
        QTest::keyClick(&list, Qt::Key_End);
        QCOMPARE(list.currentIndex().row(), 2);
        QTest::keyClick(&list, Qt::Key_Home);
        QCOMPARE(list.currentIndex().row(), 0);
        QTest::keyClick(&list, Qt::Key_End, Qt::ShiftModifier);
        QCOMPARE(list.currentIndex().row(), 2);
        // One entry is selected at a time, as in a list box.
        QCOMPARE(list.selectionModel()->selectedRows().size(), 1);
    }

    void startUpLoadLeavesTheListsEmpty()
    {
        TestDrive drive;
        drive.writeSettings("py", "vi", "pr");
        drive.write(QStringLiteral("C:\\src\\start.py"), "class A:\r\n    def f(self):\r\n");
        TForm1& form = drive.startForm({drive.native(QStringLiteral("C:\\src\\start.py"))});
        QCOMPARE(form.ui().SynEdit1->lineCount(), 2);
        QCOMPARE(shown(*form.ui().classesModel), Entries{});
        QCOMPARE(shown(*form.ui().modulesModel), Entries{});
        // Until the first edit.
        QTest::keyClick(form.ui().SynEdit1, Qt::Key_Space);
        QCOMPARE(shown(*form.ui().classesModel), Entries{"A"});
        QCOMPARE(shown(*form.ui().modulesModel), Entries{"f(self)"});
    }

    void openRebuildsTheLists_data()
    {
        QTest::addColumn<bool>("viaButton");
        QTest::newRow("File > Open") << false;
        QTest::newRow("Load Module") << true;
    }
    void openRebuildsTheLists()
    {
        QFETCH(bool, viaButton);
        Session s;
        s.type(QStringLiteral("def old():"));
        s.drive.dialogs.answerOpen(s.write("class A:\r\n    def f(self):\r\n"));
        viaButton ? s.form->BitBtn5Click() : s.form->MenuItem3Click();
        QCOMPARE(s.classes(), Entries{"A"});
        QCOMPARE(s.modules(), Entries{"f(self)"});
    }

    // The buffer keeps a line's CR or CR LF as it came through the line list; an entry is read
    // as the editor text has it, every line end a CR LF.
    void entriesAcrossStrayLineEndsReadAsTheEditorText_data()
    {
        QTest::addColumn<QByteArray>("line");
        QTest::newRow("a CR alone") << QByteArray("def f(a,\rb):");
        QTest::newRow("CR LF") << QByteArray("def f(a,\r\nb):");
        QTest::newRow("CR, then CR LF") << QByteArray("def f(a,\r\r\nb):");
    }
    void entriesAcrossStrayLineEndsReadAsTheEditorText()
    {
        QFETCH(QByteArray, line);
        Session s;
        s.editor().clearLines();
        s.editor().appendLine(line);
        s.editor().appendLine("class A:");
        // The first edit after a change through the line list rescans; the second follows it.
        for (const char* key : {"x", ":"}) {
            s.editor().setSelectionOffsets(1, 1);
            s.type(QString::fromLatin1(key));
            const QByteArray text = s.editor().editorText();
            const OutlineEntries found = findOutlineEntries(text);
            QCOMPARE(s.modules(), texts(text, found.modules));
            QCOMPARE(s.classes(), texts(text, found.classes));
            QVERIFY(s.modules().constFirst().contains("\r\n"));
        }
    }

    void changesThatAreNoEditsKeepTheLists()
    {
        Session s;
        s.open("def f():\r\n");
        // A whole-text replacement is no recorded edit, and saving changes no text.
        s.editor().setWholeText("x = 1");
        QCOMPARE(s.modules(), Entries{"f()"});
        s.form->MenuItem4Click();
        QVERIFY(s.drive.read(QStringLiteral("C:\\src\\demo.py")).startsWith("x = 1"));
        QCOMPARE(s.modules(), Entries{"f()"});
        QCOMPARE(s.classes(), Entries{});
    }

    // Random sessions of a user's edits at random places: typing, Return, Backspace, Delete,
    // Ctrl+Y, cut, paste over a selection, undo, redo, and now and then a Replace of the
    // search panel. After every edit both lists are exactly what a scan of the whole editor
    // text gives, in order, duplicates and all; after a Replace, which is no edit, they stay
    // as they were until the next edit. The views' models announce every change consistently
    // (checked by the model tester as the edits happen).
    void listsFollowEveryEdit_data()
    {
        QTest::addColumn<quint32>("seed");
        for (quint32 seed = 1; seed <= 6; ++seed)
            QTest::addRow("session %u", seed) << seed;
    }
    void listsFollowEveryEdit()
    {
        QFETCH(quint32, seed);
        static constexpr std::array Pieces{"def ", "class ", ":", "d", "ef ", "cla", "ss ",
                                           "x",    "(a, b)", " ", "#", "sub", "f"};
        QRandomGenerator random(seed);
        const auto piece = [&] {
            return QString::fromLatin1(Pieces[random.bounded(int(Pieces.size()))]);
        };
        Session s;
        const QAbstractItemModelTester classesTester(s.ui->classesModel);
        const QAbstractItemModelTester modulesTester(s.ui->modulesModel);
        QString start;
        for (int i = 0; i < 60; ++i)
            start += random.bounded(6) == 0 ? QStringLiteral("\n") : piece();
        s.open(start.toUtf8());
        SourceEditor& editor = s.editor();
        editor.setFocus();
        const auto wholeScan = [&] {
            const QByteArray text = editor.editorText();
            const OutlineEntries found = findOutlineEntries(text);
            return std::pair(texts(text, found.classes), texts(text, found.modules));
        };
        auto expected = wholeScan();
        QSignalSpy edited(&editor, &SourceEditor::changed);
        for (int action = 0; action < 120; ++action) {
            const qsizetype length = editor.editorTextLength();
            const auto anywhere = [&] { return qsizetype(1 + random.bounded(int(length) + 1)); };
            if (random.bounded(3) == 0)
                editor.setSelectionOffsets(anywhere(), anywhere());
            else if (random.bounded(4) == 0) {
                const qsizetype from = anywhere();
                editor.setSelectionOffsets(from, std::min(length + 1, from + random.bounded(12)));
            }
            switch (random.bounded(11)) {
            case 0:
            case 1:
                QTest::keyClicks(&editor, piece());
                break;
            case 2:
                QTest::keyClick(&editor, Qt::Key_Return);
                break;
            case 3:
                QTest::keyClick(&editor, Qt::Key_Backspace);
                break;
            case 4:
                QTest::keyClick(&editor, Qt::Key_Delete);
                break;
            case 5:
                QTest::keyClick(&editor, Qt::Key_Y, Qt::ControlModifier);
                break;
            case 6:
                s.form->MenuItem25Click(); // Cut
                break;
            case 7:
                QApplication::clipboard()->setText(piece() + QStringLiteral("\n") + piece() +
                                                   piece());
                s.form->MenuItem27Click(); // Paste
                break;
            case 8:
                s.form->MenuItem24Click(); // Undo
                break;
            case 9:
                s.form->MenuItem29Click(); // Redo
                break;
            default: // Replace every "f" or ":" by a piece: the whole text set at once
                s.ui->search->setText(random.bounded(2) ? QStringLiteral("f")
                                                        : QStringLiteral(":"));
                s.ui->replace->setText(piece());
                s.form->BitBtn23Click();
                break;
            }
            // An action that changed nothing (Backspace at the start, Undo with nothing to
            // undo) is no edit either.
            if (!edited.isEmpty())
                expected = wholeScan();
            edited.clear();
            QCOMPARE(std::pair(s.classes(), s.modules()), expected);
        }
    }

    void doubleClickSelectsTheFirstOccurrence_data()
    {
        QTest::addColumn<QByteArray>("opened");   // scanned into the lists
        QTest::addColumn<QByteArray>("replaced"); // then the editor text, if not empty
        QTest::addColumn<bool>("inClasses");
        QTest::addColumn<int>("row"); // -1: no entry selected
        QTest::addColumn<qsizetype>("start");
        QTest::addColumn<qsizetype>("end");

        QTest::newRow("the definition")
            << QByteArray("import x\r\ndef area(self):\r\n") << QByteArray() << false << 0
            << qsizetype(15) << qsizetype(25);
        QTest::newRow("an earlier call with the same text")
            << QByteArray("x = area(self)\r\ndef area(self):\r\n") << QByteArray() << false << 0
            << qsizetype(5) << qsizetype(15);
        QTest::newRow("the second entry")
            << QByteArray("class A:\r\nclass B(A):\r\n") << QByteArray() << true << 1
            << qsizetype(17) << qsizetype(21);
        QTest::newRow("an entry across a line break")
            << QByteArray("def h(a,\r\n  b):\r\n") << QByteArray() << false << 0 << qsizetype(5)
            << qsizetype(15);
        QTest::newRow("offsets count UTF-8 bytes")
            << QByteArray("s = 'é'\r\nclass Ü(A):\r\n") << QByteArray() << true << 0
            << qsizetype(17) << qsizetype(22);
        // Offset 0 stands before the text: the selection runs from its start to the entry's
        // length.
        QTest::newRow("an entry no longer in the text")
            << QByteArray("def gone():\r\n") << QByteArray("abcdefghij\n") << false << 0
            << qsizetype(1) << qsizetype(6);
        QTest::newRow("no entry selected") << QByteArray("def f():\r\n") << QByteArray() << false
                                           << -1 << qsizetype(1) << qsizetype(1);
    }
    void doubleClickSelectsTheFirstOccurrence()
    {
        QFETCH(QByteArray, opened);
        QFETCH(QByteArray, replaced);
        QFETCH(bool, inClasses);
        QFETCH(int, row);
        QFETCH(qsizetype, start);
        QFETCH(qsizetype, end);

        Session s;
        s.open(opened);
        if (!replaced.isEmpty())
            s.editor().setWholeText(replaced);
        s.editor().setSelectionOffsets(3, 4);
        QTableView* list = inClasses ? s.ui->classes : s.ui->modules;
        if (row >= 0)
            list->setCurrentIndex(list->model()->index(row, 0));
        s.form->show();
        s.form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(s.form));
        s.ui->PageControl1->setCurrentWidget(s.ui->Coding);
        s.ui->PageControl4->setCurrentWidget(inClasses ? s.ui->TabSheet6 : s.ui->TabSheet7);
        list->setFocus();
        // The focus makes the first entry the current and so the selected one; Ctrl+click
        // takes the selection away again.
        if (row < 0)
            list->clearSelection();

        inClasses ? s.form->classesDblClick() : s.form->modulesDblClick();

        QCOMPARE(s.editor().selectionStartOffset(), start);
        QCOMPARE(s.editor().selectionEndOffset(), end);
        QCOMPARE(QApplication::focusWidget(), list);
        if (row >= 0 && replaced.isEmpty()) {
            const QByteArray entry =
                list->model()->data(list->currentIndex(), OutlineModel::EntryRole).toByteArray();
            QCOMPARE(s.editor().editorText().mid(start - 1, end - start), entry);
        }
    }
};

QTEST_MAIN(OutlineTest)
#include "tst_outline.moc"
