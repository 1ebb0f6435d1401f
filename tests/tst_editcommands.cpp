#include "app/TForm1.h"
#include "editing/SourceEditor.h"
#include "support/FailOnWarnings.h"
#include "support/StartedWindow.h"
#include "support/TestDrive.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QTest>

using Lines = QList<QByteArray>;

namespace {

// A shown and active window whose editor holds the given lines and has the focus.
struct Session : StartedWindow {
    explicit Session(const Lines& lines = {"one", "two", "three"})
    {
        ui->PageControl1->setCurrentWidget(ui->Coding);
        editor().clearLines();
        for (const QByteArray& line : lines)
            editor().appendLine(line);
        form->show();
        form->activateWindow();
        // Shortcuts and the focus belong to the active window.
        active = QTest::qWaitForWindowActive(form);
        editor().setFocus();
    }
    bool active = false;
    QString panel(int index) const { return ui->statusPanel[index]->text(); }
    void key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QWidget* focus = QApplication::focusWidget();
        QTest::keyClick(focus ? focus : &editor(), key, modifiers);
    }
    void type(const QString& text) { QTest::keyClicks(&editor(), text); }
    // Moves the caret as the user would, from the start of the text.
    void caretTo(int line, int column)
    {
        key(Qt::Key_Home, Qt::ControlModifier);
        for (int i = 1; i < line; ++i)
            key(Qt::Key_Down);
        for (int i = 1; i < column; ++i)
            key(Qt::Key_Right);
    }
};

// Where the focus is when a key is pressed.
enum class Focus { Editor, OutlineList };

// The edit commands reached from both menus.
enum class Command { Undo, Redo, Cut, Copy, Paste };

} // namespace

Q_DECLARE_METATYPE(Focus)
Q_DECLARE_METATYPE(Command)

class EditCommandsTest : public QObject {
    Q_OBJECT
private slots:
    void init() { failOnWarnings(); }
    void statusPanelsFollowTheCaret_data()
    {
        QTest::addColumn<Lines>("lines");
        QTest::addColumn<int>("line");
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("caret");
        QTest::addColumn<QString>("length");

        Lines twelve;
        for (int i = 0; i < 12; ++i)
            twelve.append("abcdefgh");
        QTest::newRow("line 12 column 5") << twelve << 12 << 5 << "12: 5"
                                          << "120";
        QTest::newRow("after a leading tab") << Lines{"\tx"} << 1 << 2 << "1: 9"
                                             << "4";
        QTest::newRow("one line abc") << Lines{"abc"} << 1 << 4 << "1: 4"
                                      << "5";
    }
    void statusPanelsFollowTheCaret()
    {
        QFETCH(Lines, lines);
        QFETCH(int, line);
        QFETCH(int, column);
        QFETCH(QString, caret);
        QFETCH(QString, length);
        Session s(lines);
        s.caretTo(line, column);
        QCOMPARE(s.panel(0), caret);
        QCOMPARE(s.panel(1), length);
        // A screen reader reads what the panels show.
        QCOMPARE(s.ui->statusPanel[0]->accessibleName(), caret);
        QCOMPARE(s.ui->statusPanel[1]->accessibleName(), length);
    }

    void clearingTheLinesShowsLengthZero()
    {
        Session s;
        s.form->MenuItem2Click(); // New empties the editor
        QCOMPARE(s.editor().lineCount(), 0);
        QCOMPARE(s.panel(0), QStringLiteral("1: 1"));
        QCOMPARE(s.panel(1), QStringLiteral("0"));
    }

    void deleteAloneRefreshesNothing()
    {
        Session s(Lines{"abcdef"});
        s.caretTo(1, 3);
        s.type(QStringLiteral("x")); // modified from here on; both panels refreshed
        QCOMPARE(s.panel(0), QStringLiteral("1: 4"));
        QCOMPARE(s.panel(1), QStringLiteral("9"));
        s.key(Qt::Key_Delete);
        QCOMPARE(s.editor().lines(), Lines{"abxdef"});
        QCOMPARE(s.panel(1), QStringLiteral("9"));
        // The next caret move brings the panel up to date.
        s.key(Qt::Key_Right);
        QCOMPARE(s.panel(0), QStringLiteral("1: 5"));
        QCOMPARE(s.panel(1), QStringLiteral("8"));
    }

    void editorKeysFollowTheFocus_data()
    {
        QTest::addColumn<Focus>("focus");
        QTest::addColumn<int>("key");
        QTest::addColumn<Lines>("lines");

        // "one", "two", "three"; "x" typed at line 2 column 2 and undone again; caret there.
        QTest::newRow("Ctrl+Y in the editor deletes the caret's line")
            << Focus::Editor << int(Qt::Key_Y) << Lines{"one", "three"};
        QTest::newRow("Ctrl+Y in the outline list runs Edit > Redo")
            << Focus::OutlineList << int(Qt::Key_Y) << Lines{"one", "txwo", "three"};
        QTest::newRow("Ctrl+N in the editor inserts a line")
            << Focus::Editor << int(Qt::Key_N) << Lines{"one", "t", "wo", "three"};
        QTest::newRow("Ctrl+N in the outline list runs File > New")
            << Focus::OutlineList << int(Qt::Key_N) << Lines{};
    }
    void editorKeysFollowTheFocus()
    {
        QFETCH(Focus, focus);
        QFETCH(int, key);
        QFETCH(Lines, lines);
        Session s;
        QVERIFY(s.active);
        s.caretTo(2, 2);
        s.type(QStringLiteral("x"));
        s.form->MenuItem24Click();
        s.editor().clearModifiedFlag(); // as after a save and New: File > New asks nothing
        if (focus == Focus::OutlineList)
            s.ui->classes->setFocus();
        s.key(Qt::Key(key), Qt::ControlModifier);
        QCOMPARE(s.editor().lines(), lines);
        QCOMPARE(s.drive.dialogs.unanswered, 0);
    }

    void ctrlOAndCtrlSReachTheMenuFromTheEditor_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("dialog");

        QTest::newRow("Ctrl+O runs File > Open") << int(Qt::Key_O) << "open";
        QTest::newRow("Ctrl+S runs File > Save") << int(Qt::Key_S) << "save";
    }
    void ctrlOAndCtrlSReachTheMenuFromTheEditor()
    {
        QFETCH(int, key);
        QFETCH(QString, dialog);
        Session s;
        QVERIFY(s.active);
        s.drive.dialogs.answerOpen(std::nullopt);
        s.drive.dialogs.answerSave(std::nullopt);
        s.key(Qt::Key(key), Qt::ControlModifier);
        QCOMPARE(s.drive.dialogs.shown.size(), 1);
        QCOMPARE(s.drive.dialogs.shown.front().kind, dialog);
    }

    void shiftCtrlZRedoesInTheEditor()
    {
        Session s;
        s.caretTo(1, 4);
        s.type(QStringLiteral("!"));
        s.key(Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(s.editor().lines(), (Lines{"one", "two", "three"}));
        s.key(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(s.editor().lines(), (Lines{"one!", "two", "three"}));
    }

    void menuAndPopUpItemsDoTheSame_data()
    {
        QTest::addColumn<Command>("command");
        QTest::addColumn<bool>("popUp");
        QTest::addColumn<Lines>("lines");
        QTest::addColumn<QString>("clipboard");

        // "abcdef" with "bc" selected and the caret after it; "X" typed at the caret.
        const auto rows = [](const char* name, Command command, const Lines& lines,
                             const QString& clipboard) {
            QTest::addRow("Edit > %s", name) << command << false << lines << clipboard;
            QTest::addRow("pop-up %s", name) << command << true << lines << clipboard;
        };
        rows("Undo takes the typing back", Command::Undo, Lines{"abcdef"}, "old");
        rows("Redo with nothing undone does nothing", Command::Redo, Lines{"abcXdef"}, "old");
        rows("Cut removes the selection", Command::Cut, Lines{"aXdef"}, "bc");
        rows("Copy copies the selection", Command::Copy, Lines{"abcXdef"}, "bc");
        rows("Paste inserts at the caret", Command::Paste, Lines{"abcXolddef"}, "old");
    }
    void menuAndPopUpItemsDoTheSame()
    {
        QFETCH(Command, command);
        QFETCH(bool, popUp);
        QFETCH(Lines, lines);
        QFETCH(QString, clipboard);
        Session s(Lines{"abcdef"});
        s.editor().selectFromTo(2, 4);
        s.type(QStringLiteral("X"));
        QGuiApplication::clipboard()->setText(QStringLiteral("old"));
        TForm1& f = *s.form;
        switch (command) {
        case Command::Undo:
            popUp ? f.MenuItem11Click() : f.MenuItem24Click();
            break;
        case Command::Redo:
            popUp ? f.MenuItem13Click() : f.MenuItem29Click();
            break;
        case Command::Cut:
            popUp ? f.MenuItem6Click() : f.MenuItem25Click();
            break;
        case Command::Copy:
            popUp ? f.MenuItem7Click() : f.MenuItem26Click();
            break;
        case Command::Paste:
            popUp ? f.MenuItem12Click() : f.MenuItem27Click();
            break;
        }
        QCOMPARE(s.editor().lines(), lines);
        QCOMPARE(QGuiApplication::clipboard()->text(), clipboard);
    }

    void selectAllPutsTheCaretAtTheEnd()
    {
        Session s(Lines{"ab", "cde"});
        s.form->MenuItem28Click();
        QCOMPARE(s.editor().selectionStartOffset(), 1);
        QCOMPARE(s.editor().selectionEndOffset(), 8);
        QCOMPARE(s.panel(0), QStringLiteral("2: 4"));
    }

    // Typed text before the load leaves history that the load must discard.
    void undoAfterALoadDoesNothing()
    {
        Session s;
        s.type(QStringLiteral("typed"));
        QVERIFY(s.editor().canUndo());
        s.drive.dialogs.answerConfirm(true); // the typed text may go
        s.drive.write(QStringLiteral("C:\\src\\demo.py"), "a = 1\n");
        s.drive.dialogs.answerOpen(s.drive.native(QStringLiteral("C:\\src\\demo.py")));
        s.form->MenuItem3Click();
        QCOMPARE(s.editor().lines(), Lines{"a = 1"});
        s.form->MenuItem24Click();
        QCOMPARE(s.editor().lines(), Lines{"a = 1"});
        QVERIFY(!s.editor().canUndo());
    }
};

QTEST_MAIN(EditCommandsTest)
#include "tst_editcommands.moc"
