#include "app/CalcEdit.h"
#include "app/CalculatorDialog.h"
#include "app/FileListBox.h"
#include "app/Form1Layout.h"
#include "app/PathEdit.h"
#include "editing/SourceEditor.h"
#include "support/FailOnWarnings.h"

#include <QAbstractButton>
#include <QAction>
#include <QButtonGroup>
#include <QCalendarWidget>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QSplitter>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QStatusBar>
#include <QStringListModel>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QToolButton>

#include <utility>

namespace {

// What a control shows as its caption or initial text, whatever its kind.
QString shownText(QWidget* control)
{
    if (auto* path = qobject_cast<PathEdit*>(control))
        return path->text();
    if (auto* calc = qobject_cast<CalcEdit*>(control))
        return calc->lineEdit()->text();
    if (auto* text = qobject_cast<QLabel*>(control))
        return text->text();
    if (auto* button = qobject_cast<QAbstractButton*>(control))
        return button->text();
    if (auto* edit = qobject_cast<QLineEdit*>(control))
        return edit->text();
    if (auto* memo = qobject_cast<QPlainTextEdit*>(control))
        return memo->toPlainText();
    if (auto* group = qobject_cast<QGroupBox*>(control))
        return group->title();
    return QStringLiteral("<no text>");
}

QStringList namesOf(const QList<QAction*>& actions)
{
    QStringList names;
    for (const QAction* action : actions)
        names << action->objectName();
    return names;
}

QStringList lineList(const SourceEditor& editor)
{
    QStringList texts;
    for (const QByteArray& line : editor.lines())
        texts << QString::fromUtf8(line);
    return texts;
}

// A part of a Qt control rather than one of the window's: Qt's own names, or none, and the
// scroll buttons a tab bar sizes itself.
bool isInnerPart(const QWidget* widget)
{
    const QString name = widget->objectName();
    return name.isEmpty() || name.startsWith(QStringLiteral("qt_")) ||
           qobject_cast<const QTabBar*>(widget->parentWidget());
}

// The size below which a control cannot be read or used: its minimum size hint, except in
// a direction in which it was given a fixed size on purpose (a one-line memo).
QSize readableSize(const QWidget* control)
{
    QSize need = control->minimumSizeHint();
    if (control->minimumWidth() == control->maximumWidth())
        need.setWidth(control->minimumWidth());
    if (control->minimumHeight() == control->maximumHeight())
        need.setHeight(control->minimumHeight());
    return need;
}

QStringList squeezedControls(const QWidget* window)
{
    QStringList squeezed;
    for (const QWidget* control : window->findChildren<QWidget*>()) {
        if (!control->isVisible() || isInnerPart(control))
            continue;
        const QSize need = readableSize(control);
        if (need.isValid() &&
            (control->width() < need.width() || control->height() < need.height()))
            squeezed << QStringLiteral("%1 is %2x%3, needs %4x%5")
                            .arg(control->objectName())
                            .arg(control->width())
                            .arg(control->height())
                            .arg(need.width())
                            .arg(need.height());
    }
    return squeezed;
}

// Scroll areas whose content reaches beyond what their scroll bars can bring into view.
QStringList unreachableContent(const QWidget* window)
{
    QStringList unreachable;
    for (const QScrollArea* area : window->findChildren<QScrollArea*>()) {
        if (!area->isVisible() || !area->widget())
            continue;
        const QSize beyond = area->widget()->size() - area->viewport()->size();
        if (beyond.width() > area->horizontalScrollBar()->maximum() ||
            beyond.height() > area->verticalScrollBar()->maximum())
            unreachable << area->objectName();
    }
    return unreachable;
}

// Makes a page or tab the current one of the tab widget that holds it.
void showTab(QWidget* page)
{
    auto* tabs = qobject_cast<QTabWidget*>(page->parentWidget()->parentWidget());
    QVERIFY2(tabs, qPrintable(page->objectName() + " is no tab"));
    tabs->setCurrentWidget(page);
}

} // namespace

class TestLayout : public QObject {
    Q_OBJECT

private slots:
    void init() { failOnWarnings(); }
    void initTestCase();
    void cleanupTestCase();

    void controlsShowTheirTexts_data();
    void controlsShowTheirTexts();
    void everyControlHasAnAccessibleName();
    void pagesInTabOrder_data();
    void pagesInTabOrder();
    void initiallyShownTabs();
    void windowFrame();
    void splitPanesStartAtTheirPixels_data();
    void splitPanesStartAtTheirPixels();
    void normalGeometryIsCentredFourFifths_data();
    void normalGeometryIsCentredFourFifths();
    void windowStartsAtItsNormalGeometry();
    void smallestWindowSqueezesNoControl_data();
    void smallestWindowSqueezesNoControl();

    void mainMenuItems_data();
    void mainMenuItems();
    void menusHoldTheirItemsInOrder_data();
    void menusHoldTheirItemsInOrder();
    void popupMenuHasNoShortcutsOrIcons();

    void noRadioButtonIsChecked();
    void radioButtonsFormTwoGroups();
    void readOnlyMemos_data();
    void readOnlyMemos();
    void editorsHoldTheirLines();
    void listsAreEmptyStringModels();
    void organizerGridHeadings();
    void toolsTab();
    void statusBarHasThreeEmptyPanels();
    void licenseIsWrappedGpl2();
    void helpText();
    void fontsAndPictures();

    void fileListShowsWhatItIsGiven();
    void pathEditAsksForABrowse();
    void calculator_data();
    void calculator();

private:
    template <typename T = QWidget> T* control(const QString& name) const
    {
        return m_window->findChild<T*>(name);
    }

    QMainWindow* m_window = nullptr;
    Form1Layout m_ui;
};

void TestLayout::initTestCase()
{
    m_window = new QMainWindow;
    m_ui.build(m_window);
    m_window->resize(1600, 1000);
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window));
}

void TestLayout::cleanupTestCase()
{
    delete m_window;
}

void TestLayout::controlsShowTheirTexts_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("accessible");
    // A control's accessible name is its caption; an edit, or a control without a caption, is
    // known by its name.
    const auto row = [](const char* name, const QString& text, const char* accessible = nullptr) {
        const QString known = accessible       ? QString::fromLatin1(accessible)
                              : text.isEmpty() ? QString::fromLatin1(name)
                                               : text;
        QTest::newRow(name) << text << known;
    };

    // Index page
    row("StaticText1", "Welcome");
    row("Label7", "Getting Started:");
    row("BitBtn7", "New Module");
    row("BitBtn8", "New Project");
    row("BitBtn5", "Load Module");
    row("BitBtn9", "Load Project");
    row("BitBtn10", "Tools /Option");
    row("BitBtn6", "Quit");
    row("Label1", "Tesvio, by the Tesvio developers");
    row("Label13", "v.2.0");
    // Coding page
    row("BitBtn2", "Execute");
    row("BitBtn3", "Debugg");
    row("BitBtn4", "Lunch Varnok  Interpreter");
    row("BitBtn1", "Lunch Python Interpreter");
    row("CalcEdit1", "0", "CalcEdit1");
    row("Label11", "Search:");
    row("search", "search", "search");
    row("Label12", "Replace:");
    row("replace", "replace", "replace");
    row("previous", "Previous");
    row("BitBtn20", "Find:");
    row("BitBtn23", "Replace");
    row("next", "Next");
    row("Label14", "0 word found");
    row("BitBtn21", "Sel-dir");
    row("BitBtn19", "Save");
    row("BitBtn22", "Load");
    row("SpeedButton1", "X");
    row("Arrow1", "");
    row("Arrow2", "");
    row("Arrow3", "");
    row("Arrow4", "");
    row("LabeledEdit1Label", "Command:");
    row("LabeledEdit1", "", "Command:");
    row("BitBtn17", "Execute");
    // New Project page
    row("Label2", "Project:");
    row("Edit2", "...", "Edit2");
    row("Label3", "Author:");
    row("Author", "...", "Author");
    row("Label5", "About:");
    row("about", "...", "about");
    row("Label6", "License:");
    row("BitBtn11", "Apply");
    // Load Project page
    row("lblNumberFound", "Files found...");
    row("Label9", "Projects:");
    row("BitBtn12", "Load Project");
    row("Label4", "Files:");
    row("Edit1", "Entrer The New File Name", "Edit1");
    row("BitBtn18", "Create File");
    row("BitBtn13", "Load Selected File");
    // Option page
    row("GroupBox1", "Python Main Path");
    row("DirectoryEdit1", "");
    row("BitBtn14", "Apply");
    row("GroupBox2", "Varnok Python Interpreter Path");
    row("FileNameEdit1", "");
    row("BitBtn15", "Apply");
    row("GroupBox3", "Projects Path");
    row("DirectoryEdit2", "");
    row("BitBtn16", "Apply");
    row("RadioButton1", "Theme 1: Pure White");
    row("RadioButton2", "Theme 2: Pure Desert");
    row("RadioButton3", "Theme 3: MatriX");
    row("RadioGroup1", "Execution");
    row("RadioButton4", "Lunch code from the source.");
    row("RadioButton5", "Lunch code from the command line.");
    row("GroupBox4", "Saved Sittings");
    row("Memo1", "");
    row("Memo2", "");
    row("Memo3", "");
    row("Memo4", "");
    // Help page
    row("Label8", "Tesvio, by the Tesvio developers");
}

void TestLayout::controlsShowTheirTexts()
{
    QFETCH(QString, text);
    QFETCH(QString, accessible);
    const QString name = QString::fromLatin1(QTest::currentDataTag());
    QWidget* widget = control(name);
    QVERIFY2(widget, qPrintable(name + " is missing"));
    QCOMPARE(shownText(widget), text);
    QCOMPARE(widget->accessibleName(), accessible);
}

void TestLayout::everyControlHasAnAccessibleName()
{
    const QStringList names = {
        "ScrollBox1",    "ScrollBox2",    "ScrollBox3",    "ScrollBox4",    "ScrollBox5",
        "PageControl1",  "PageControl2",  "PageControl3",  "PageControl4",  "SynEdit1",
        "SynEdit2",      "SynMemo1",      "classes",       "modules",       "ListBox1",
        "ListBox2",      "license",       "Memo5",         "FileListBox1",  "StringGrid1",
        "Calendar1",     "Image1",        "Image2",        "StatusBar1",    "MainMenu1",
        "PopupMenu1",    "PairSplitter1", "PairSplitter2", "PairSplitter3", "PairSplitter4",
        "PairSplitter5", "PairSplitter6", "PairSplitter8"};
    for (const QString& name : names) {
        QWidget* widget = control(name);
        QVERIFY2(widget, qPrintable(name + " is missing"));
        QCOMPARE(widget->accessibleName(), name);
    }
    for (int i = 1; i <= 23; ++i) {
        const QString name = QStringLiteral("BitBtn%1").arg(i);
        QVERIFY2(control<QPushButton>(name), qPrintable(name + " is missing"));
    }
    for (int i = 1; i <= 14; ++i) {
        const QString name = QStringLiteral("Label%1").arg(i);
        if (i != 10)
            QVERIFY2(control<QLabel>(name), qPrintable(name + " is missing"));
    }
    QCOMPARE(m_ui.LabeledEdit1->accessibleName(), QStringLiteral("Command:"));
}

void TestLayout::pagesInTabOrder_data()
{
    QTest::addColumn<QString>("pageControl");
    QTest::addColumn<QStringList>("pages");
    QTest::addColumn<QStringList>("captions");

    QTest::newRow("main pages") << "PageControl1"
                                << QStringList{"Index",        "Coding", "New_Project",
                                               "Load_Project", "Tools",  "Help"}
                                << QStringList{"Index",        "Coding", "New Project",
                                               "Load Project", "Option", "Help"};
    QTest::newRow("run tabs") << "PageControl2" << QStringList{"TabSheet1", "debug", "TabSheet3"}
                              << QStringList{"Code", "debug", "Tools"};
    QTest::newRow("outline tabs") << "PageControl4" << QStringList{"TabSheet6", "TabSheet7"}
                                  << QStringList{"Classes", "Functions"};
    QTest::newRow("editor side tabs")
        << "PageControl3"
        << QStringList{"TabSheet2", "TabSheet4", "TabSheet5", "TabSheet8", "TabSheet9"}
        << QStringList{"Output: ", "Search:", "User File:", "Organizer:", "Command:"};
}

void TestLayout::pagesInTabOrder()
{
    QFETCH(QString, pageControl);
    QFETCH(QStringList, pages);
    QFETCH(QStringList, captions);
    auto* tabs = control<QTabWidget>(pageControl);
    QVERIFY(tabs);
    QCOMPARE(tabs->count(), pages.size());
    for (int i = 0; i < pages.size(); ++i) {
        QCOMPARE(tabs->widget(i)->objectName(), pages.at(i));
        QCOMPARE(tabs->tabText(i), captions.at(i));
        QCOMPARE(tabs->widget(i)->accessibleName(), captions.at(i));
    }
}

void TestLayout::initiallyShownTabs()
{
    QCOMPARE(m_ui.PageControl1->currentWidget(), m_ui.Index);
    QCOMPARE(m_ui.PageControl2->currentWidget(), m_ui.TabSheet1);
    QCOMPARE(m_ui.PageControl4->currentWidget(), m_ui.TabSheet7);
    QCOMPARE(m_ui.PageControl3->currentWidget(), m_ui.TabSheet4);
}

void TestLayout::windowFrame()
{
    QCOMPARE(m_window->windowTitle(), QStringLiteral("Tesvio"));
    QVERIFY(m_window->acceptDrops());
    QCOMPARE(m_window->palette().color(QPalette::Window), QColor(Qt::white));
    QCOMPARE(m_window->centralWidget(), m_ui.ScrollBox1);
    QCOMPARE(m_window->menuBar(), m_ui.MainMenu1);
    QCOMPARE(m_window->statusBar(), m_ui.StatusBar1);
    QVERIFY(m_ui.ScrollBox1->isAncestorOf(m_ui.ScrollBox2));
    QCOMPARE(m_ui.ScrollBox2->widget(), m_ui.PageControl1);
    QVERIFY(m_ui.Index->isAncestorOf(m_ui.ScrollBox3));
    QVERIFY(m_ui.Help->isAncestorOf(m_ui.ScrollBox4));
    QVERIFY(!Form1Layout::applicationIcon().isNull());
}

void TestLayout::splitPanesStartAtTheirPixels_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("tab"); // a tab of PageControl3 to show first, if any
    QTest::addColumn<QString>("splitter");
    QTest::addColumn<Qt::Orientation>("orientation");
    QTest::addColumn<int>("firstPane");

    QTest::newRow("coding left pane") << "Coding"
                                      << ""
                                      << "PairSplitter1" << Qt::Horizontal << 232;
    QTest::newRow("run tabs above outline") << "Coding"
                                            << ""
                                            << "PairSplitter2" << Qt::Vertical << 237;
    QTest::newRow("editor above side tabs") << "Coding"
                                            << ""
                                            << "PairSplitter6" << Qt::Vertical << 476;
    QTest::newRow("organizer grid") << "Coding"
                                    << "TabSheet8"
                                    << "PairSplitter8" << Qt::Horizontal << 439;
    QTest::newRow("new project form") << "New_Project"
                                      << ""
                                      << "PairSplitter3" << Qt::Horizontal << 560;
    QTest::newRow("project list") << "Load_Project"
                                  << ""
                                  << "PairSplitter4" << Qt::Horizontal << 576;
    QTest::newRow("option paths") << "Tools"
                                  << ""
                                  << "PairSplitter5" << Qt::Horizontal << 480;
}

void TestLayout::splitPanesStartAtTheirPixels()
{
    QFETCH(QString, page);
    QFETCH(QString, tab);
    QFETCH(QString, splitter);
    QFETCH(Qt::Orientation, orientation);
    QFETCH(int, firstPane);

    QWidget* const oldPage = m_ui.PageControl1->currentWidget();
    QWidget* const oldTab = m_ui.PageControl3->currentWidget();
    m_ui.PageControl1->setCurrentWidget(control(page));
    if (!tab.isEmpty())
        m_ui.PageControl3->setCurrentWidget(control(tab));
    QCoreApplication::processEvents();

    auto* split = control<QSplitter>(splitter);
    QVERIFY(split);
    QVERIFY(split->isVisible());
    QCOMPARE(split->orientation(), orientation);
    const QList<int> sizes = split->sizes();
    QCOMPARE(sizes.size(), 2);
    QCOMPARE(sizes.at(0), firstPane);
    const int length = orientation == Qt::Horizontal ? split->width() : split->height();
    QCOMPARE(sizes.at(0) + sizes.at(1) + split->handleWidth(), length);

    m_ui.PageControl3->setCurrentWidget(oldTab);
    m_ui.PageControl1->setCurrentWidget(oldPage);
}

void TestLayout::normalGeometryIsCentredFourFifths_data()
{
    QTest::addColumn<QRect>("available");
    QTest::addColumn<QRect>("normal");

    QTest::newRow("1280 x 800 screen") << QRect(0, 0, 1280, 800) << QRect(128, 80, 1024, 640);
    QTest::newRow("panel on the left") << QRect(64, 0, 1216, 800) << QRect(186, 80, 973, 640);
    QTest::newRow("panel on top") << QRect(0, 32, 1920, 1048) << QRect(192, 137, 1536, 838);
    QTest::newRow("second screen to the right")
        << QRect(1920, 0, 1024, 768) << QRect(2023, 77, 819, 614);
}

void TestLayout::normalGeometryIsCentredFourFifths()
{
    QFETCH(QRect, available);
    QFETCH(QRect, normal);
    QCOMPARE(Form1Layout::normalGeometry(available), normal);
}

void TestLayout::windowStartsAtItsNormalGeometry()
{
    QMainWindow window;
    Form1Layout ui;
    ui.build(&window);
    const QRect available = window.screen()->availableGeometry();
    QCOMPARE(window.geometry(), Form1Layout::normalGeometry(available));
    QVERIFY(window.width() >= available.width() * 4 / 5 - 1);
    QVERIFY(window.height() >= available.height() * 4 / 5 - 1);
    QVERIFY(available.contains(window.geometry()));
}

void TestLayout::smallestWindowSqueezesNoControl_data()
{
    QTest::addColumn<QStringList>("tabs"); // pages and tabs to show, outer ones first

    QTest::newRow("Index") << QStringList{"Index"};
    QTest::newRow("Coding: Code, Functions, Search")
        << QStringList{"Coding", "TabSheet1", "TabSheet7", "TabSheet4"};
    QTest::newRow("Coding: debug, Classes, Output")
        << QStringList{"Coding", "debug", "TabSheet6", "TabSheet2"};
    QTest::newRow("Coding: Tools, User File") << QStringList{"Coding", "TabSheet3", "TabSheet5"};
    QTest::newRow("Coding: Organizer") << QStringList{"Coding", "TabSheet8"};
    QTest::newRow("Coding: Command") << QStringList{"Coding", "TabSheet9"};
    QTest::newRow("New Project") << QStringList{"New_Project"};
    QTest::newRow("Load Project") << QStringList{"Load_Project"};
    QTest::newRow("Option") << QStringList{"Tools"};
    QTest::newRow("Help") << QStringList{"Help"};
}

void TestLayout::smallestWindowSqueezesNoControl()
{
    QFETCH(QStringList, tabs);
    QMainWindow window;
    Form1Layout ui;
    ui.build(&window);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    for (const QString& name : tabs)
        showTab(window.findChild<QWidget*>(name));
    window.resize(1, 1); // kept at the smallest size the window allows
    QCoreApplication::processEvents();
    QCOMPARE(window.size(), window.minimumSize());

    const QStringList squeezed = squeezedControls(&window);
    QVERIFY2(squeezed.isEmpty(), qPrintable(squeezed.join(QStringLiteral("; "))));
    const QStringList unreachable = unreachableContent(&window);
    QVERIFY2(unreachable.isEmpty(), qPrintable(unreachable.join(QStringLiteral(", "))));
    // The page scrolls rather than shrinks.
    QVERIFY(ui.ScrollBox2->verticalScrollBar()->maximum() > 0);
    QVERIFY(ui.ScrollBox2->horizontalScrollBar()->maximum() > 0);
}

void TestLayout::mainMenuItems_data()
{
    QTest::addColumn<QString>("menu");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QKeySequence>("shortcut");
    QTest::addColumn<bool>("hasIcon");

    const auto row = [](const char* name, const char* menu, const char* caption,
                        const QKeySequence& key,
                        bool icon) { QTest::newRow(name) << menu << caption << key << icon; };
    const auto ctrl = [](Qt::Key key) { return QKeySequence(Qt::CTRL | key); };
    row("MenuItem2", "MenuItem1", "New", ctrl(Qt::Key_N), true);
    row("MenuItem3", "MenuItem1", "Open", ctrl(Qt::Key_O), true);
    row("MenuItem4", "MenuItem1", "Save", ctrl(Qt::Key_S), true);
    row("MenuItem8", "MenuItem1", "Save As...", {}, true);
    row("MenuItem5", "MenuItem1", "Exit", {}, true);
    row("MenuItem24", "MenuItem23", "Undo", ctrl(Qt::Key_Z), true);
    row("MenuItem29", "MenuItem23", "Redo", ctrl(Qt::Key_Y), true);
    row("MenuItem25", "MenuItem23", "Cut", ctrl(Qt::Key_X), false);
    row("MenuItem26", "MenuItem23", "Copy", ctrl(Qt::Key_C), false);
    row("MenuItem27", "MenuItem23", "Paste", ctrl(Qt::Key_V), false);
    row("MenuItem28", "MenuItem23", "Select All", ctrl(Qt::Key_A), false);
    row("MenuItem15", "MenuItem14", "Execute", {}, true);
    row("MenuItem16", "MenuItem14", "Debugg", {}, true);
    row("MenuItem17", "MenuItem14", "Python Interpreter", {}, true);
    row("MenuItem35", "MenuItem30", "Change Font...", {}, true);
    row("MenuItem10", "MenuItem9", "About", {}, true);
}

void TestLayout::mainMenuItems()
{
    QFETCH(QString, menu);
    QFETCH(QString, caption);
    QFETCH(QKeySequence, shortcut);
    QFETCH(bool, hasIcon);

    auto* owner = control<QMenu>(menu);
    QVERIFY(owner);
    auto* action = owner->findChild<QAction*>(QString::fromLatin1(QTest::currentDataTag()));
    QVERIFY(action);
    QVERIFY(owner->actions().contains(action));
    QCOMPARE(action->text(), caption);
    QCOMPARE(action->shortcut(), shortcut);
    QCOMPARE(!action->icon().isNull(), hasIcon);
}

void TestLayout::menusHoldTheirItemsInOrder_data()
{
    QTest::addColumn<QString>("menu");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QStringList>("items");

    QTest::newRow("File") << "MenuItem1"
                          << "&File" << QStringList{"MenuItem2", "MenuItem3",  "MenuItem4",
                                                    "MenuItem8", "MenuItem31", "MenuItem5"};
    QTest::newRow("Edit") << "MenuItem23"
                          << "&Edit"
                          << QStringList{"MenuItem24", "MenuItem29", "MenuItem32", "MenuItem25",
                                         "MenuItem26", "MenuItem27", "MenuItem28", "MenuItem33"};
    QTest::newRow("Code") << "MenuItem14"
                          << "Code" << QStringList{"MenuItem15", "MenuItem16", "MenuItem17"};
    QTest::newRow("Options") << "MenuItem30"
                             << "Options" << QStringList{"MenuItem35"};
    QTest::newRow("Help") << "MenuItem9"
                          << "&Help" << QStringList{"MenuItem10"};
}

void TestLayout::menusHoldTheirItemsInOrder()
{
    QFETCH(QString, menu);
    QFETCH(QString, title);
    QFETCH(QStringList, items);

    auto* owner = control<QMenu>(menu);
    QVERIFY(owner);
    QCOMPARE(owner->title(), title);
    QCOMPARE(namesOf(owner->actions()), items);
    for (const QAction* action : owner->actions())
        QCOMPARE(action->isSeparator(), action->text().isEmpty());

    QList<QAction*> bar = m_ui.MainMenu1->actions();
    QCOMPARE(bar.size(), 5);
    const int position =
        QStringList{"MenuItem1", "MenuItem23", "MenuItem14", "MenuItem30", "MenuItem9"}.indexOf(
            menu);
    QCOMPARE(bar.at(position)->menu(), owner);
}

void TestLayout::popupMenuHasNoShortcutsOrIcons()
{
    QVERIFY(m_ui.PopupMenu1);
    const QList<QAction*> actions = m_ui.PopupMenu1->actions();
    QCOMPARE(namesOf(actions),
             (QStringList{"MenuItem6", "MenuItem7", "MenuItem12", "MenuItem11", "MenuItem13"}));
    QStringList captions;
    for (const QAction* action : actions) {
        captions << action->text();
        QVERIFY(action->shortcut().isEmpty());
        QVERIFY(action->icon().isNull());
    }
    QCOMPARE(captions, (QStringList{"Cut", "Copy", "Paste", "Undo", "Redo"}));
    QCOMPARE(m_ui.SynEdit1->contextMenuPolicy(), Qt::CustomContextMenu);
}

void TestLayout::noRadioButtonIsChecked()
{
    for (QRadioButton* button : {m_ui.RadioButton1, m_ui.RadioButton2, m_ui.RadioButton3,
                                 m_ui.RadioButton4, m_ui.RadioButton5})
        QVERIFY2(!button->isChecked(), qPrintable(button->objectName()));
}

void TestLayout::radioButtonsFormTwoGroups()
{
    QVERIFY(m_ui.themeButtons->exclusive());
    QCOMPARE(m_ui.themeButtons->buttons(),
             (QList<QAbstractButton*>{m_ui.RadioButton1, m_ui.RadioButton2, m_ui.RadioButton3}));
    QVERIFY(m_ui.executionButtons->exclusive());
    QCOMPARE(m_ui.executionButtons->buttons(),
             (QList<QAbstractButton*>{m_ui.RadioButton4, m_ui.RadioButton5}));
    QVERIFY(m_ui.RadioGroup1->isAncestorOf(m_ui.RadioButton4));
    QVERIFY(m_ui.RadioGroup1->isAncestorOf(m_ui.RadioButton5));
    QVERIFY(m_ui.GroupBox1->isAncestorOf(m_ui.DirectoryEdit1));
    QVERIFY(m_ui.GroupBox2->isAncestorOf(m_ui.FileNameEdit1));
    QVERIFY(m_ui.GroupBox3->isAncestorOf(m_ui.DirectoryEdit2));
    QCOMPARE(m_ui.DirectoryEdit1->kind(), PathEdit::Kind::Directory);
    QCOMPARE(m_ui.FileNameEdit1->kind(), PathEdit::Kind::File);
    QCOMPARE(m_ui.DirectoryEdit2->kind(), PathEdit::Kind::Directory);
}

void TestLayout::readOnlyMemos_data()
{
    QTest::addColumn<bool>("readOnly");
    QTest::newRow("Memo1") << false;
    QTest::newRow("Memo2") << false;
    QTest::newRow("Memo3") << true;
    QTest::newRow("Memo4") << true;
    QTest::newRow("Memo5") << true;
    QTest::newRow("Author") << false;
    QTest::newRow("about") << false;
    QTest::newRow("license") << false;
}

void TestLayout::readOnlyMemos()
{
    QFETCH(bool, readOnly);
    auto* memo = control<QPlainTextEdit>(QString::fromLatin1(QTest::currentDataTag()));
    QVERIFY(memo);
    QCOMPARE(memo->isReadOnly(), readOnly);
}

void TestLayout::editorsHoldTheirLines()
{
    QCOMPARE(lineList(*m_ui.SynEdit1), QStringList{"# -*- coding: utf8 -*-"});
    QCOMPARE(lineList(*m_ui.SynEdit2), (QStringList{"import pdb", "pdb.set_trace()", ""}));
    QCOMPARE(lineList(*m_ui.SynMemo1), QStringList{"not yet supported .."});
    for (const SourceEditor* editor : {m_ui.SynEdit1, m_ui.SynEdit2, m_ui.SynMemo1})
        QVERIFY2(!editor->modifiedFlag(), qPrintable(editor->objectName()));
    QVERIFY(m_ui.SynMemo1->isReadOnly());
    QVERIFY(!m_ui.SynEdit1->isReadOnly());
    QVERIFY(!m_ui.SynEdit2->isReadOnly());
    QVERIFY(m_ui.debug->isAncestorOf(m_ui.SynEdit2));
    QVERIFY(m_ui.TabSheet2->isAncestorOf(m_ui.SynMemo1));
    QVERIFY(m_ui.PairSplitter6->isAncestorOf(m_ui.SynEdit1));
}

void TestLayout::listsAreEmptyStringModels()
{
    const QList<std::pair<QAbstractItemView*, QAbstractItemModel*>> lists = {
        {m_ui.classes, m_ui.classesModel},
        {m_ui.modules, m_ui.modulesModel},
        {m_ui.ListBox1, m_ui.ListBox1Model},
        {m_ui.ListBox2, m_ui.ListBox2Model}};
    for (const auto& [view, model] : lists) {
        QVERIFY(model);
        QCOMPARE(view->model(), model);
        QCOMPARE(model->rowCount(), 0);
    }
    QVERIFY(m_ui.TabSheet6->isAncestorOf(m_ui.classes));
    QVERIFY(m_ui.TabSheet7->isAncestorOf(m_ui.modules));
    QVERIFY(m_ui.FileListBox1->entries().isEmpty());
    QCOMPARE(m_ui.FileListBox1->selectionMode(), QAbstractItemView::ExtendedSelection);
}

void TestLayout::organizerGridHeadings()
{
    const QAbstractItemModel* grid = m_ui.StringGrid1->model();
    QVERIFY(grid);
    QCOMPARE(grid->rowCount(), 20);
    QCOMPARE(grid->columnCount(), 5);
    const QStringList headings = {"", "Var", "Type", "Default Val", "Comments"};
    for (int col = 0; col < 5; ++col)
        QCOMPARE(grid->index(0, col).data().toString(), headings.at(col));
    QVERIFY(m_ui.TabSheet8->isAncestorOf(m_ui.StringGrid1));
    QCOMPARE(m_ui.Arrow1->arrowType(), Qt::LeftArrow);
    QCOMPARE(m_ui.Arrow2->arrowType(), Qt::DownArrow);
    QCOMPARE(m_ui.Arrow3->arrowType(), Qt::RightArrow);
    QCOMPARE(m_ui.Arrow4->arrowType(), Qt::UpArrow);
}

void TestLayout::toolsTab()
{
    QCOMPARE(m_ui.CalcEdit1->value(), 0.0);
    QCOMPARE(m_ui.Calendar1->selectedDate(), QDate(2010, 6, 12));
    QCOMPARE(m_ui.Calendar1->yearShown(), 2010);
    QCOMPARE(m_ui.Calendar1->monthShown(), 6);
    QVERIFY(m_ui.TabSheet3->isAncestorOf(m_ui.CalcEdit1));
    QVERIFY(m_ui.TabSheet3->isAncestorOf(m_ui.Calendar1));
    QVERIFY(m_ui.LabeledEdit1->alignment().testFlag(Qt::AlignHCenter));
    QVERIFY(m_ui.Label14->alignment().testFlag(Qt::AlignRight));
    QVERIFY(!m_ui.lblNumberFound->isVisible());
}

void TestLayout::statusBarHasThreeEmptyPanels()
{
    for (QLabel* panel : m_ui.statusPanel) {
        QVERIFY(panel);
        QCOMPARE(panel->parentWidget(), m_ui.StatusBar1);
        QVERIFY(panel->text().isEmpty());
        QCOMPARE(panel->minimumWidth(), 50);
        QVERIFY(!panel->accessibleName().isEmpty());
    }
}

void TestLayout::licenseIsWrappedGpl2()
{
    const QString text = m_ui.license->toPlainText();
    QVERIFY(text.startsWith(QStringLiteral("GNU GENERAL PUBLIC LICENSE\n")));
    QVERIFY(text.contains(QStringLiteral("\nVersion 2, June 1991\n")));
    QVERIFY(text.contains(QStringLiteral("END OF TERMS AND CONDITIONS")));
    QVERIFY(text.endsWith(QStringLiteral("License instead of this License.")));
    const QStringList lines = text.split(u'\n');
    QVERIFY(lines.size() > 500);
    for (const QString& line : lines)
        QVERIFY2(line.size() <= 40, qPrintable(line));
    QCOMPARE(m_ui.license->document()->blockCount(), lines.size());
}

void TestLayout::helpText()
{
    const QString text = m_ui.Memo5->toPlainText();
    const QStringList lines = text.split(u'\n');
    QCOMPARE(lines.size(), 26);
    QCOMPARE(m_ui.Memo5->document()->blockCount(), 26);
    QCOMPARE(lines.first(), QStringLiteral("Tesvio v 1.5"));
    QVERIFY(lines.contains(QStringLiteral("About:")));
    QVERIFY(text.contains(QStringLiteral("pdb (the Python debugger)")));
    const int thanks = lines.indexOf(QStringLiteral("Thanks to:"));
    QCOMPARE(thanks, 19);
    QVERIFY(lines.at(thanks - 1).isEmpty());
    for (int credit = thanks + 1; credit < lines.size(); credit += 2) {
        QVERIFY(lines.at(credit).startsWith(QStringLiteral("https://")));
        QVERIFY(lines.at(credit + 1).startsWith(u'(') && lines.at(credit + 1).endsWith(u')'));
    }
    QCOMPARE(lines.at(thanks + 2), QStringLiteral("(for providing icons for this software)"));
}

void TestLayout::fontsAndPictures()
{
    const QFont welcome = m_ui.StaticText1->font();
    QCOMPARE(welcome.family(), QStringLiteral("Courier New"));
    QCOMPARE(welcome.pixelSize(), 29);
    QVERIFY(welcome.bold());
    const QFont help = m_ui.Memo5->font();
    QCOMPARE(help.family(), QStringLiteral("Comic Sans MS"));
    QCOMPARE(help.pixelSize(), 19);
    QVERIFY(!m_ui.Image1->pixmap().isNull());
    QVERIFY(!m_ui.Image2->pixmap().isNull());
}

void TestLayout::fileListShowsWhatItIsGiven()
{
    FileListBox list;
    list.setDirectoryListing(QStringLiteral("C:\\"),
                             {QStringLiteral("[Windows]"), QStringLiteral("a.txt")});
    QCOMPARE(list.shownPath(), QStringLiteral("C:\\"));
    QCOMPARE(list.entries(), (QStringList{"[Windows]", "a.txt"}));
    QCOMPARE(list.sizeHintForRow(0), FileListBox::ItemHeight);
    list.selectionModel()->select(list.model()->index(1, 0), QItemSelectionModel::Select);
    list.selectionModel()->select(list.model()->index(0, 0), QItemSelectionModel::Select);
    QCOMPARE(list.selectedEntries(), (QStringList{"[Windows]", "a.txt"}));
}

void TestLayout::pathEditAsksForABrowse()
{
    PathEdit edit(PathEdit::Kind::File);
    QSignalSpy asked(&edit, &PathEdit::browseRequested);
    edit.browseButton()->click();
    QCOMPARE(asked.count(), 1);
    edit.setText(QStringLiteral("C:\\Python\\python.exe"));
    QCOMPARE(edit.lineEdit()->text(), QStringLiteral("C:\\Python\\python.exe"));
}

void TestLayout::calculator_data()
{
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("display");

    QTest::newRow("digits make a number") << "120"
                                          << "120";
    QTest::newRow("operators work left to right") << "2+3*4="
                                                  << "20";
    QTest::newRow("a second point is ignored") << "1..5+1="
                                               << "2.5";
    QTest::newRow("an operator shows the running result") << "7-2*"
                                                          << "5";
    QTest::newRow("division") << "9/4="
                              << "2.25";
    QTest::newRow("division by zero") << "1/0="
                                      << "Error";
    QTest::newRow("clear starts over") << "5+3C2="
                                       << "2";
}

void TestLayout::calculator()
{
    QFETCH(QString, keys);
    QFETCH(QString, display);
    CalculatorDialog calculator(0);
    QCOMPARE(calculator.windowTitle(), QStringLiteral("Calculator"));
    for (const QChar key : keys)
        calculator.press(key);
    QCOMPARE(calculator.display(), display);
}

QTEST_MAIN(TestLayout)
#include "tst_layout.moc"
