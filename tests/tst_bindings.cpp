#include "app/Form1Layout.h"
#include "app/TForm1.h"
#include "editing/OutlineModel.h"
#include "editing/SourceEditor.h"
#include "support/FailOnWarnings.h"
#include "support/StartedWindow.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QTest>

// The window's controls reaching their handlers, used as a user uses them: menu items through
// their actions, list entries through the mouse. The handlers' own work is checked by the
// suites of their areas.

using Lines = QList<QByteArray>;

namespace {

// A shown window on its Coding page.
struct Session : StartedWindow {
    Session()
    {
        ui->PageControl1->setCurrentWidget(ui->Coding);
        form->show();
        form->activateWindow();
        shown = QTest::qWaitForWindowActive(form);
    }
    bool shown = false;

    void trigger(const QStringList& actions)
    {
        for (const QString& name : actions) {
            auto* action = form->findChild<QAction*>(name);
            QVERIFY2(action, qPrintable(name + " is missing"));
            action->trigger();
        }
    }

    // The scanned text holds the file's text with its own line breaks.
    void open(const QByteArray& content)
    {
        drive.write(QStringLiteral("C:\\src\\demo.py"), content);
        drive.dialogs.answerOpen(drive.native(QStringLiteral("C:\\src\\demo.py")));
        form->MenuItem3Click();
    }

    QByteArray selectedText()
    {
        const qsizetype start = editor().selectionStartOffset();
        return editor().editorText().mid(start - 1, editor().selectionEndOffset() - start);
    }
};

} // namespace

class BindingsTest : public QObject {
    Q_OBJECT
private slots:
    void init() { failOnWarnings(); }

    void editItemsActOnTheEditor_data()
    {
        QTest::addColumn<QStringList>("actions");
        QTest::addColumn<Lines>("lines");
        QTest::addColumn<QString>("clipboard");

        // "abcdef" with "bc" selected and "X" typed after it; "old" on the clipboard.
        const auto rows = [](const char* command, const QString& popUp, const QString& edit,
                             const Lines& lines, const QString& clipboard, const QString& before) {
            const QStringList first = before.isEmpty() ? QStringList{} : QStringList{before};
            QTest::addRow("pop-up %s", command) << first + QStringList{popUp} << lines << clipboard;
            QTest::addRow("Edit > %s", command) << first + QStringList{edit} << lines << clipboard;
        };
        rows("Undo takes the typing back", "MenuItem11", "MenuItem24", Lines{"abcdef"}, "old", {});
        rows("Redo brings back what Undo took", "MenuItem13", "MenuItem29", Lines{"abcXdef"}, "old",
             "MenuItem11");
        rows("Cut removes the selection", "MenuItem6", "MenuItem25", Lines{"aXdef"}, "bc", {});
        rows("Copy copies the selection", "MenuItem7", "MenuItem26", Lines{"abcXdef"}, "bc", {});
        rows("Paste inserts at the caret", "MenuItem12", "MenuItem27", Lines{"abcXolddef"}, "old",
             {});
    }
    void editItemsActOnTheEditor()
    {
        QFETCH(QStringList, actions);
        QFETCH(Lines, lines);
        QFETCH(QString, clipboard);
        Session s;
        QVERIFY(s.shown);
        s.editor().clearLines();
        s.editor().appendLine("abcdef");
        s.editor().setFocus();
        s.editor().selectFromTo(2, 4);
        QTest::keyClicks(&s.editor(), QStringLiteral("X"));
        QCOMPARE(s.editor().lines(), Lines{"abcXdef"});
        QGuiApplication::clipboard()->setText(QStringLiteral("old"));

        s.trigger(actions);

        QCOMPARE(s.editor().lines(), lines);
        QCOMPARE(QGuiApplication::clipboard()->text(), clipboard);
    }

    void doubleClickedEntrySelectsItsPlace_data()
    {
        QTest::addColumn<bool>("inClasses");
        QTest::addColumn<QByteArray>("entry"); // the list's second entry

        QTest::newRow("Classes") << true << QByteArray("B(A)");
        QTest::newRow("Functions") << false << QByteArray("g(y)");
    }
    void doubleClickedEntrySelectsItsPlace()
    {
        QFETCH(bool, inClasses);
        QFETCH(QByteArray, entry);
        Session s;
        QVERIFY(s.shown);
        s.open("class A:\r\ndef f(x):\r\nclass B(A):\r\ndef g(y):\r\n");
        QTableView* list = inClasses ? s.ui->classes : s.ui->modules;
        s.ui->PageControl4->setCurrentWidget(inClasses ? s.ui->TabSheet6 : s.ui->TabSheet7);
        QVERIFY(QTest::qWaitForWindowExposed(list));
        QCOMPARE(list->model()->rowCount(), 2);
        const QModelIndex index = list->model()->index(1, 0);
        QCOMPARE(index.data(OutlineModel::EntryRole).toByteArray(), entry);

        // Through the window, as the window system delivers a double click: Qt makes the
        // double-click event of the second press itself.
        const QPoint at = list->viewport()->mapTo(s.form, list->visualRect(index).center());
        QTest::mouseDClick(s.form->windowHandle(), Qt::LeftButton, {}, at);

        QCOMPARE(s.selectedText(), entry);
    }
};

QTEST_MAIN(BindingsTest)
#include "tst_bindings.moc"
