#include "app/Form1Layout.h"
#include "app/TForm1.h"
#include "editing/OutlineModel.h"
#include "editing/SourceEditor.h"
#include "support/FailOnWarnings.h"
#include "support/StartedWindow.h"
#include "workspace/Settings.h"

#include <QApplication>
#include <QSplitter>
#include <QStackedWidget>
#include <QTabBar>
#include <QTest>

// The window used by keyboard alone: where Tab and the other keys take the focus, and what
// the keys do on the lists and the menu bar.

using Lines = QList<QByteArray>;

namespace {

const QString Root = QStringLiteral("C:\\Projects");

// The focus follows only the keys of the active window.
struct Session : StartedWindow {
    Session()
    {
        form->settings().ProjectsPath = Root;
        form->show();
        form->activateWindow();
        active = QTest::qWaitForWindowActive(form);
    }
    bool active = false;

    QWidget* focus() const { return QApplication::focusWidget(); }
    void key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QWidget* target = QApplication::activePopupWidget();
        if (!target)
            target = focus() ? focus() : form;
        QTest::keyClick(target, key, modifiers);
    }
    void show(QWidget* page)
    {
        auto* pages = qobject_cast<QStackedWidget*>(page->parentWidget());
        QVERIFY(pages);
        qobject_cast<QTabWidget*>(pages->parentWidget())->setCurrentWidget(page);
    }
    // The focus is in the control, or in the part of it that takes the keys.
    bool focusIn(const QWidget* control) const
    {
        return focus() && (focus() == control || control->isAncestorOf(focus()));
    }
    QByteArray selectedText()
    {
        const qsizetype start = editor().selectionStartOffset();
        return editor().editorText().mid(start - 1, editor().selectionEndOffset() - start);
    }
};

QString nameOf(const QWidget* widget)
{
    if (!widget)
        return QStringLiteral("nothing");
    const QWidget* named = widget;
    while (named->objectName().isEmpty() && named->parentWidget())
        named = named->parentWidget();
    const QString name =
        named == widget ? named->objectName() : QStringLiteral("a part of ") + named->objectName();
    return name + QStringLiteral(" (") + QString::fromLatin1(widget->metaObject()->className()) +
           u')';
}

// What only holds other controls and shows no mark of its own when focused.
bool isContainer(const QWidget* widget)
{
    return qobject_cast<const QScrollArea*>(widget) || qobject_cast<const QSplitter*>(widget) ||
           qobject_cast<const QGroupBox*>(widget) || qobject_cast<const QStackedWidget*>(widget) ||
           qobject_cast<const QTabWidget*>(widget) ||
           widget->metaObject() == &QWidget::staticMetaObject ||
           widget->metaObject() == &QFrame::staticMetaObject;
}

enum class List { Classes, Functions, Projects, Files };
// How the entry is acted on: the key on the list, or the button that reads its selection.
enum class By { Return, Enter, Button };

} // namespace

Q_DECLARE_METATYPE(List)
Q_DECLARE_METATYPE(By)

class KeyboardTest : public QObject {
    Q_OBJECT
private slots:
    void init() { failOnWarnings(); }

    // --- plain memos: Tab moves on, as in any multi-line field

    void tabLeavesAMemoAndTypesNothing_data()
    {
        QTest::addColumn<QString>("memo");
        QTest::addColumn<QString>("page");
        QTest::newRow("Author") << "Author"
                                << "New_Project";
        QTest::newRow("about") << "about"
                               << "New_Project";
        QTest::newRow("license") << "license"
                                 << "New_Project";
        QTest::newRow("Memo1") << "Memo1"
                               << "Tools";
        QTest::newRow("Memo2") << "Memo2"
                               << "Tools";
        QTest::newRow("Memo3, read-only") << "Memo3"
                                          << "Tools";
        QTest::newRow("Memo4, read-only") << "Memo4"
                                          << "Tools";
        QTest::newRow("Memo5, the help text") << "Memo5"
                                              << "Help";
    }
    void tabLeavesAMemoAndTypesNothing()
    {
        QFETCH(QString, memo);
        QFETCH(QString, page);
        Session s;
        QVERIFY(s.active);
        s.show(s.form->findChild<QWidget*>(page));
        auto* field = s.form->findChild<QPlainTextEdit*>(memo);
        field->setPlainText(QStringLiteral("first line\nsecond"));
        field->setFocus(Qt::TabFocusReason);
        QVERIFY(s.focusIn(field));

        s.key(Qt::Key_Tab);
        QVERIFY2(!s.focusIn(field), "Tab left the memo");
        QCOMPARE(field->toPlainText(), "first line\nsecond");

        s.key(Qt::Key_Backtab, Qt::ShiftModifier);
        QVERIFY2(s.focusIn(field), qPrintable("Shift+Tab came back, not to " + nameOf(s.focus())));
        s.key(Qt::Key_Backtab, Qt::ShiftModifier);
        QVERIFY2(!s.focusIn(field), "Shift+Tab left the memo");
        QCOMPARE(field->toPlainText(), "first line\nsecond");
    }

    // The user's way through the form: what is typed in a field is what its file holds.
    void projectFormIsFilledByKeyboard()
    {
        Session s;
        QVERIFY(s.active);
        s.drive.makeDirectory(Root);
        s.form->BitBtn8Click();
        s.ui->Edit2->setFocus(Qt::TabFocusReason);
        s.key(Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(s.focus(), QStringLiteral("demo"));
        s.key(Qt::Key_Tab);
        QVERIFY(s.focusIn(s.ui->Author));
        s.key(Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(s.focus(), QStringLiteral("Jane Doe"));
        s.key(Qt::Key_Tab);
        QVERIFY(s.focusIn(s.ui->about));
        s.key(Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(s.focus(), QStringLiteral("About p2"));
        s.key(Qt::Key_Tab);
        s.key(Qt::Key_Tab);
        QCOMPARE(s.focus(), s.ui->BitBtn11);
        s.key(Qt::Key_Space);

        QCOMPARE(s.drive.read(Root + QStringLiteral("\\demo\\Author.txt")), "Jane Doe");
        QCOMPARE(s.drive.read(Root + QStringLiteral("\\demo\\About.txt")), "About p2");
        QCOMPARE(s.drive.dialogs.shown.size(), 0);
    }

    // --- the code editors take Tab; F6 and Shift+F6 lead out of them

    void editorsTakeTabAndLeaveByF6_data()
    {
        QTest::addColumn<QString>("editor");
        QTest::addColumn<QString>("tab");      // the page that shows it
        QTest::addColumn<QString>("pages");    // the page control that Ctrl+Tab turns
        QTest::addColumn<QString>("turnedTo"); // and the page it turns to
        QTest::newRow("SynEdit1, the main editor") << "SynEdit1"
                                                   << "Coding"
                                                   << "PageControl1"
                                                   << "New_Project";
        QTest::newRow("SynEdit2, the debug editor") << "SynEdit2"
                                                    << "debug"
                                                    << "PageControl2"
                                                    << "TabSheet3";
    }
    void editorsTakeTabAndLeaveByF6()
    {
        QFETCH(QString, editor);
        QFETCH(QString, tab);
        QFETCH(QString, pages);
        QFETCH(QString, turnedTo);
        Session s;
        QVERIFY(s.active);
        s.show(s.ui->Coding);
        s.show(s.form->findChild<QWidget*>(tab));
        auto* code = s.form->findChild<SourceEditor*>(editor);
        code->clearLines();
        code->appendLine("x");
        code->setFocus(Qt::TabFocusReason);
        QVERIFY(s.focusIn(code));

        // Tab and Shift+Tab stay in the editor.
        s.key(Qt::Key_Tab);
        QVERIFY(s.focusIn(code));
        QCOMPARE(code->lines(), Lines{"\tx"});
        s.key(Qt::Key_Backtab, Qt::ShiftModifier);
        QVERIFY(s.focusIn(code));

        const Lines typed = code->lines();
        s.key(Qt::Key_F6);
        QVERIFY2(!s.focusIn(code), "F6 left the editor");
        QVERIFY2(!isContainer(s.focus()), qPrintable(nameOf(s.focus())));
        s.key(Qt::Key_Backtab, Qt::ShiftModifier);
        QVERIFY2(s.focusIn(code), qPrintable("Shift+Tab came back, not to " + nameOf(s.focus())));

        s.key(Qt::Key_F6, Qt::ShiftModifier);
        QVERIFY2(!s.focusIn(code), "Shift+F6 left the editor");
        QVERIFY2(!isContainer(s.focus()), qPrintable(nameOf(s.focus())));
        s.key(Qt::Key_Tab);
        QVERIFY2(s.focusIn(code), qPrintable("Tab came back, not to " + nameOf(s.focus())));
        QCOMPARE(code->lines(), typed);

        // Ctrl+Tab still turns the pages around the editor.
        s.key(Qt::Key_Tab, Qt::ControlModifier);
        QCOMPARE(s.form->findChild<QTabWidget*>(pages)->currentWidget()->objectName(), turnedTo);
        QCOMPARE(code->lines(), typed);
    }

    // The organizer's cells take Tab as well: the table is filled and saved by keyboard, and
    // left by F6 and Shift+F6.
    void organizerIsFilledAndSavedByKeyboard()
    {
        Session s;
        QVERIFY(s.active);
        s.show(s.ui->Coding);
        s.show(s.ui->TabSheet8);
        QWidget* tabs =
            s.ui->PageControl3->findChild<QTabBar*>(QString(), Qt::FindDirectChildrenOnly);
        tabs->setFocus(Qt::TabFocusReason);
        while (!s.focusIn(s.ui->StringGrid1) && s.focus() != s.ui->BitBtn19)
            s.key(Qt::Key_Tab);
        QVERIFY2(s.focusIn(s.ui->StringGrid1), qPrintable(nameOf(s.focus())));
        QTest::keyClicks(s.focus(), QStringLiteral("count"));
        s.key(Qt::Key_Tab);
        QVERIFY(s.focusIn(s.ui->StringGrid1));
        QTest::keyClicks(s.focus(), QStringLiteral("int"));

        s.key(Qt::Key_F6);
        QCOMPARE(nameOf(s.focus()), nameOf(s.ui->BitBtn19));
        QCOMPARE(s.ui->StringGrid1Model->text(1, 1), "count");
        QCOMPARE(s.ui->StringGrid1Model->text(2, 1), "int");
        s.drive.dialogs.answerSave(QStringLiteral("C:\\vars"));
        s.key(Qt::Key_Space);
        const QByteArray saved = s.drive.read(QStringLiteral("C:\\vars.grd"));
        QVERIFY2(saved.contains("\"count\"") && saved.contains("\"int\""), saved.constData());

        s.key(Qt::Key_Backtab, Qt::ShiftModifier);
        QVERIFY2(s.focusIn(s.ui->StringGrid1), qPrintable(nameOf(s.focus())));
        s.key(Qt::Key_F6, Qt::ShiftModifier);
        QVERIFY2(!s.focusIn(s.ui->StringGrid1), "Shift+F6 left the table");
        QVERIFY2(!isContainer(s.focus()), qPrintable(nameOf(s.focus())));
        QCOMPARE(s.drive.dialogs.texts(QStringLiteral("error")), QStringList{});
    }

    // --- containers never take the focus

    void tabNeverStopsOnAContainer_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("tab"); // a tab of the page shown as well
        QTest::newRow("Index") << "Index" << QString();
        QTest::newRow("Coding, Code and Search") << "Coding" << QString();
        QTest::newRow("Coding, small tools") << "Coding"
                                             << "TabSheet3";
        QTest::newRow("Coding, user files") << "Coding"
                                            << "TabSheet5";
        QTest::newRow("Coding, organizer") << "Coding"
                                           << "TabSheet8";
        QTest::newRow("Coding, command line") << "Coding"
                                              << "TabSheet9";
        QTest::newRow("New Project") << "New_Project" << QString();
        QTest::newRow("Load Project") << "Load_Project" << QString();
        QTest::newRow("Option") << "Tools" << QString();
        QTest::newRow("Help") << "Help" << QString();
    }
    void tabNeverStopsOnAContainer()
    {
        QFETCH(QString, page);
        QFETCH(QString, tab);
        Session s;
        QVERIFY(s.active);
        // At start the page tabs have the focus.
        QWidget* pageTabs =
            s.ui->PageControl1->findChild<QTabBar*>(QString(), Qt::FindDirectChildrenOnly);
        QVERIFY2(s.focus() == pageTabs, qPrintable("at start: " + nameOf(s.focus())));
        s.show(s.form->findChild<QWidget*>(page));
        if (!tab.isEmpty())
            s.show(s.form->findChild<QWidget*>(tab));

        // Once round the window's shown controls, both ways.
        for (const bool forward : {true, false}) {
            pageTabs->setFocus(Qt::TabFocusReason);
            QList<QWidget*> visited;
            while (!visited.contains(s.focus()) && visited.size() < 200) {
                QWidget* at = s.focus();
                QVERIFY2(at && !isContainer(at), qPrintable(nameOf(at)));
                QVERIFY2(at->isVisible(), qPrintable(nameOf(at)));
                visited.append(at);
                const Qt::KeyboardModifiers shift = forward ? Qt::NoModifier : Qt::ShiftModifier;
                // The organizer's cells keep Tab for themselves.
                if (s.ui->StringGrid1->isAncestorOf(at) || at == s.ui->StringGrid1)
                    break;
                if (qobject_cast<SourceEditor*>(at->parentWidget()))
                    s.key(Qt::Key_F6, shift);
                else
                    s.key(forward ? Qt::Key_Tab : Qt::Key_Backtab, shift);
            }
            QVERIFY2(visited.size() > 1, qPrintable(nameOf(visited.last())));
        }
    }

    // A button that is disabled under the focus hands it to the next control on its page.
    void disabledButtonHandsTheFocusOnWithinItsPage_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("neighbour");
        QTest::newRow("Next, on the last match: round to the search field") << "next"
                                                                            << "search";
        QTest::newRow("Previous, on the first match: to Find") << "previous"
                                                               << "BitBtn20";
    }
    void disabledButtonHandsTheFocusOnWithinItsPage()
    {
        QFETCH(QString, button);
        QFETCH(QString, neighbour);
        Session s;
        QVERIFY(s.active);
        s.show(s.ui->Coding);
        s.editor().clearLines();
        s.editor().appendLine("a a a");
        s.ui->search->setText(QStringLiteral("a"));
        s.ui->BitBtn20->click();
        if (button == QLatin1String("previous")) {
            while (s.ui->next->isEnabled())
                s.ui->next->click();
        }
        auto* pressed = s.form->findChild<QPushButton*>(button);
        QVERIFY(pressed->isEnabled());
        pressed->setFocus(Qt::TabFocusReason);
        for (int i = 0; i < 5 && pressed->isEnabled(); ++i)
            s.key(Qt::Key_Space);
        QVERIFY(!pressed->isEnabled());
        QCOMPARE(nameOf(s.focus()), nameOf(s.form->findChild<QWidget*>(neighbour)));
    }

    // --- lists: Return acts as a double click; the current entry is the selected one

    void returnOnAnEntryActsAsADoubleClick_data()
    {
        QTest::addColumn<List>("list");
        QTest::addColumn<By>("by");
        QTest::addColumn<int>("downs"); // Down keys after the focus came in by Tab

        QTest::newRow("Classes: Return") << List::Classes << By::Return << 1;
        QTest::newRow("Functions: Return") << List::Functions << By::Return << 1;
        QTest::newRow("Functions: Enter of the keypad") << List::Functions << By::Enter << 1;
        QTest::newRow("Functions: Return on the entry the focus came to")
            << List::Functions << By::Return << 0;
        QTest::newRow("Projects: Return") << List::Projects << By::Return << 1;
        QTest::newRow("Projects: Load Project on the entry the focus came to")
            << List::Projects << By::Button << 0;
        QTest::newRow("Files: Return") << List::Files << By::Return << 1;
        QTest::newRow("Files: Load Selected File on the entry the focus came to")
            << List::Files << By::Button << 0;
    }
    void returnOnAnEntryActsAsADoubleClick()
    {
        QFETCH(List, list);
        QFETCH(By, by);
        QFETCH(int, downs);
        Session s;
        QVERIFY(s.active);
        s.drive.write(Root + QStringLiteral("\\alpha\\project.pjct"), "alpha");
        s.drive.write(Root + QStringLiteral("\\alpha\\alpha.py"), "a = 1\n");
        s.drive.write(Root + QStringLiteral("\\beta\\project.pjct"), "beta");
        s.drive.write(Root + QStringLiteral("\\beta\\beta.py"), "b = 2\n");
        s.drive.write(QStringLiteral("C:\\src\\demo.py"),
                      "class A:\r\ndef f(x):\r\nclass B(A):\r\ndef g(y):\r\n");

        QAbstractItemView* view = nullptr;
        QPushButton* button = nullptr;
        switch (list) {
        case List::Classes:
        case List::Functions:
            s.drive.dialogs.answerOpen(s.drive.native(QStringLiteral("C:\\src\\demo.py")));
            s.form->MenuItem3Click();
            view = list == List::Classes ? s.ui->classes : s.ui->modules;
            s.show(list == List::Classes ? s.ui->TabSheet6 : s.ui->TabSheet7);
            break;
        case List::Projects:
            s.form->BitBtn9Click();
            view = s.ui->ListBox1;
            button = s.ui->BitBtn12;
            break;
        case List::Files:
            s.form->BitBtn9Click();
            s.ui->ListBox2Model->setStringList(
                {s.drive.native(Root + QStringLiteral("\\alpha\\alpha.py")),
                 s.drive.native(Root + QStringLiteral("\\beta\\beta.py"))});
            view = s.ui->ListBox2;
            button = s.ui->BitBtn13;
            break;
        }
        QCOMPARE(view->model()->rowCount(), 2);
        view->setFocus(Qt::TabFocusReason);
        for (int i = 0; i < downs; ++i)
            s.key(Qt::Key_Down);
        const QModelIndex entry = view->currentIndex();
        QCOMPARE(entry.row(), downs);
        QCOMPARE(view->selectionModel()->selectedIndexes(), QModelIndexList{entry});

        if (by == By::Button)
            button->click();
        else
            s.key(by == By::Return ? Qt::Key_Return : Qt::Key_Enter,
                  by == By::Return ? Qt::NoModifier : Qt::KeypadModifier);

        const QString text = entry.data(Qt::EditRole).toString();
        switch (list) {
        case List::Classes:
        case List::Functions:
            QCOMPARE(s.selectedText(), entry.data(OutlineModel::EntryRole).toByteArray());
            QVERIFY(s.focusIn(view)); // the focus stays in the list
            break;
        case List::Projects:
            QCOMPARE(s.ui->ListBox2Model->stringList(),
                     QStringList{Root + u'\\' + text + u'\\' + text + QStringLiteral(".py")});
            break;
        case List::Files:
            QCOMPARE(s.editor().lines(), Lines{text.endsWith(u"alpha.py") ? "a = 1" : "b = 2"});
            QCOMPARE(s.ui->PageControl1->currentWidget(), s.ui->Coding);
            break;
        }
        QCOMPARE(s.drive.dialogs.texts(QStringLiteral("message")), QStringList{});
        QCOMPARE(s.drive.dialogs.texts(QStringLiteral("error")), QStringList{});
    }

    // The page turned to by Ctrl+Tab gives the project list the focus before it lists the
    // projects: its first project is then current, selected, and Return lists its files.
    void projectListFilledUnderTheFocusHasACurrentEntry()
    {
        Session s;
        QVERIFY(s.active);
        s.drive.write(Root + QStringLiteral("\\alpha\\project.pjct"), "alpha");
        s.drive.write(Root + QStringLiteral("\\alpha\\alpha.py"), "a = 1\n");
        s.show(s.ui->New_Project);
        s.ui->BitBtn11->setFocus(Qt::TabFocusReason);
        s.key(Qt::Key_Tab, Qt::ControlModifier);
        QCOMPARE(s.ui->PageControl1->currentWidget(), s.ui->Load_Project);
        QCOMPARE(s.focus(), s.ui->ListBox1);
        QCOMPARE(s.ui->ListBox1->currentIndex().row(), 0);
        QCOMPARE(s.ui->ListBox1->selectionModel()->selectedIndexes().size(), 1);
        s.key(Qt::Key_Return);
        QCOMPARE(s.ui->ListBox2Model->stringList(),
                 QStringList{Root + QStringLiteral("\\alpha\\alpha.py")});
    }

    // --- the editor that is given a file gets the focus

    void openedFileTakesTheFocus_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<bool>("toEditor");
        QTest::newRow("File > Open") << "MenuItem3" << true;
        QTest::newRow("Load Module") << "BitBtn5" << true;
        QTest::newRow("Load Selected File") << "BitBtn13" << true;
        QTest::newRow("Create File") << "BitBtn18" << true;
        QTest::newRow("File > Open, cancelled: the focus stays") << "MenuItem3" << false;
    }
    void openedFileTakesTheFocus()
    {
        QFETCH(QString, command);
        QFETCH(bool, toEditor);
        Session s;
        QVERIFY(s.active);
        s.drive.write(Root + QStringLiteral("\\alpha\\project.pjct"), "alpha");
        s.drive.write(Root + QStringLiteral("\\alpha\\alpha.py"), "a = 1\n");
        s.drive.dialogs.answerOpen(
            toEditor ? std::optional(s.drive.native(Root + QStringLiteral("\\alpha\\alpha.py")))
                     : std::nullopt);
        s.form->BitBtn9Click();
        s.ui->ListBox1->setCurrentIndex(s.ui->ListBox1Model->index(0));
        s.form->BitBtn12Click();
        s.ui->ListBox2->setCurrentIndex(s.ui->ListBox2Model->index(0));
        s.ui->Edit1->setText(QStringLiteral("created"));
        if (command.startsWith(u"BitBtn5"))
            s.show(s.ui->Index);
        QWidget* before =
            s.ui->ListBox2->isVisible() ? static_cast<QWidget*>(s.ui->ListBox2) : s.ui->BitBtn5;
        before->setFocus(Qt::TabFocusReason);

        if (auto* button = s.form->findChild<QPushButton*>(command))
            button->click();
        else
            s.form->findChild<QAction*>(command)->trigger();

        QCOMPARE(s.drive.dialogs.texts(QStringLiteral("error")), QStringList{});
        if (toEditor) {
            QCOMPARE(s.ui->PageControl1->currentWidget(), s.ui->Coding);
            QVERIFY2(s.focusIn(&s.editor()), qPrintable(nameOf(s.focus())));
        } else {
            QCOMPARE(s.focus(), before);
        }
    }

    // --- F10 opens the menu bar

    void f10OpensTheMenuBar_data()
    {
        QTest::addColumn<QString>("from");
        QTest::newRow("in the editor") << "SynEdit1";
        QTest::newRow("in a field") << "search";
        QTest::newRow("in the outline") << "modules";
    }
    void f10OpensTheMenuBar()
    {
        QFETCH(QString, from);
        Session s;
        QVERIFY(s.active);
        s.show(s.ui->Coding);
        s.form->findChild<QWidget*>(from)->setFocus(Qt::TabFocusReason);
        const Lines before = s.editor().lines();

        // The offscreen platform can neither raise a menu nor give it the keyboard: it says so
        // once for each menu opened.
        for (int opened = 0; opened < 4; ++opened) {
            QTest::ignoreMessage(QtWarningMsg, "This plugin does not support raise()");
            QTest::ignoreMessage(QtWarningMsg,
                                 "This plugin does not support grabbing the keyboard");
        }
        s.key(Qt::Key_F10);
        QCOMPARE(s.ui->MainMenu1->activeAction(), s.ui->MenuItem1->menuAction());
        QVERIFY(s.ui->MenuItem1->isVisible());

        // The menus without an Alt letter are reached by the arrows: Options > Change Font...
        for (int i = 0; i < 3; ++i)
            s.key(Qt::Key_Right);
        QCOMPARE(s.ui->MainMenu1->activeAction(), s.ui->MenuItem30->menuAction());
        QVERIFY(s.ui->MenuItem30->isVisible());
        s.drive.dialogs.answerFont(std::nullopt);
        s.key(Qt::Key_Return);
        QCOMPARE(s.drive.dialogs.texts(QStringLiteral("font")).size(), 1);

        QCOMPARE(s.editor().lines(), before);
        QStringList captions;
        for (const QAction* menu : s.ui->MainMenu1->actions())
            captions << menu->text();
        QCOMPARE(captions, (QStringList{"&File", "&Edit", "Code", "Options", "&Help"}));
    }
};

QTEST_MAIN(KeyboardTest)
#include "tst_keyboard.moc"
