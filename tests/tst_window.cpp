#include "app/Form1Layout.h"
#include "app/TForm1.h"
#include "app/WindowTitles.h"
#include "platform/DriveMap.h"
#include "support/FailOnWarnings.h"
#include "support/TestDrive.h"

#include <QAccessible>
#include <QDir>
#include <QHash>
#include <QSignalSpy>
#include <QTabBar>
#include <QTest>

#include <utility>

namespace {

QString accessibleName(QObject* object)
{
    QAccessibleInterface* const face = QAccessible::queryAccessibleInterface(object);
    return face ? face->text(QAccessible::Name) : QStringLiteral("<not accessible>");
}

// Every control of the window with what a screen reader says it is: what a sighted user reads
// on it or beside it, or else what it does. "Parent>child" is a part of a control, found by its
// object name or its class; "Parent>focus" is the part that takes the control's focus. Controls
// that only hold others (scroll boxes, splitters, tab sets, the panes of a page) are heard by no
// name of their own: a reader goes through them to what they hold.
const std::pair<const char*, const char*> kHeard[] = {
    {"Form1", "Tesvio"},
    {"ScrollBox1", ""},
    {"ScrollBox1Content", ""},
    {"ScrollBox2", ""},
    {"PageControl1", ""},
    // Index
    {"Index", "Index"},
    {"ScrollBox3", ""},
    {"ScrollBox3Content", ""},
    {"StaticText1", "Welcome"},
    {"Label7", "Getting Started:"},
    {"Bevel3", ""},
    {"BitBtn7", "New Module"},
    {"BitBtn8", "New Project"},
    {"BitBtn5", "Load Module"},
    {"BitBtn9", "Load Project"},
    {"BitBtn10", "Tools /Option"},
    {"BitBtn6", "Quit"},
    {"Image1", "Tesvio: Write, run and debug Python"},
    {"Label1", "Tesvio, by the Tesvio developers"},
    {"Label13", "v.2.0"},
    // Coding
    {"Coding", "Coding"},
    {"PairSplitter1", ""},
    {"PairSplitter2", ""},
    {"PairSplitter6", ""},
    {"PageControl2", ""},
    {"TabSheet1", "Code"},
    {"BitBtn2", "Execute"},
    {"BitBtn3", "Debugg"},
    {"BitBtn4", "Lunch Varnok  Interpreter"},
    {"BitBtn1", "Lunch Python Interpreter"},
    {"debug", "debug"},
    {"SynEdit2", "debug"},
    {"SynEdit2>focus", "debug"},
    {"TabSheet3", "Tools"},
    {"ScrollBox5", ""},
    {"ScrollBox5Content", ""},
    {"CalcEdit1", "Number"},
    {"CalcEdit1>focus", "Number"},
    {"CalcEdit1>QToolButton", "Calculator"},
    {"Calendar1", "Calendar"},
    {"Calendar1>qt_calendar_calendarview", "Calendar"},
    {"Calendar1>qt_calendar_prevmonth", "Previous month"},
    {"Calendar1>qt_calendar_nextmonth", "Next month"},
    {"Calendar1>qt_calendar_monthbutton", "June"},
    {"Calendar1>qt_calendar_yearbutton", "2010"},
    {"Calendar1>qt_calendar_yearedit", "Year"},
    {"PageControl4", ""},
    {"TabSheet6", "Classes"},
    {"classes", "Classes"},
    {"TabSheet7", "Functions"},
    {"modules", "Functions"},
    {"SynEdit1", "Python source"},
    {"SynEdit1>focus", "Python source"},
    {"PageControl3", ""},
    {"TabSheet2", "Output: "},
    {"SynMemo1", "Output:"},
    {"SynMemo1>focus", "Output:"},
    {"TabSheet4", "Search:"},
    {"Label11", "Search:"},
    {"search", "Search:"},
    {"Label12", "Replace:"},
    {"replace", "Replace:"},
    {"previous", "Previous"},
    {"BitBtn20", "Find:"},
    {"BitBtn23", "Replace"},
    {"next", "Next"},
    {"Label14", "0 word found"},
    {"TabSheet5", "User File:"},
    {"FileListBox1", "User File:"},
    {"BitBtn21", "Sel-dir"},
    {"TabSheet8", "Organizer:"},
    {"PairSplitter8", ""},
    {"StringGrid1", "Organizer:"},
    {"BitBtn19", "Save"},
    {"BitBtn22", "Load"},
    {"Arrow4", "Remove last row"},
    {"Arrow2", "Add row"},
    {"Arrow1", "Remove last column"},
    {"Arrow3", "Add column"},
    {"SpeedButton1", "Shrink table"},
    {"TabSheet9", "Command:"},
    {"LabeledEdit1Label", "Command:"},
    {"LabeledEdit1", "Command:"},
    {"BitBtn17", "Execute"},
    // New Project
    {"New_Project", "New Project"},
    {"PairSplitter3", ""},
    {"Label2", "Project:"},
    {"Edit2", "Project:"},
    {"Label3", "Author:"},
    {"Author", "Author:"},
    {"Label5", "About:"},
    {"about", "About:"},
    {"Label6", "License:"},
    {"license", "License:"},
    {"BitBtn11", "Apply"},
    // Load Project
    {"Load_Project", "Load Project"},
    {"lblNumberFound", "Files found..."},
    {"PairSplitter4", ""},
    {"Label9", "Projects:"},
    {"ListBox1", "Projects:"},
    {"BitBtn12", "Load Project"},
    {"Label4", "Files:"},
    {"ListBox2", "Files:"},
    {"Edit1", "New file name"},
    {"BitBtn18", "Create File"},
    {"BitBtn13", "Load Selected File"},
    // Option
    {"Tools", "Option"},
    {"PairSplitter5", ""},
    {"GroupBox1", "Python Main Path"},
    {"DirectoryEdit1", "Python Main Path"},
    {"DirectoryEdit1>focus", "Python Main Path"},
    {"DirectoryEdit1>QToolButton", "Browse\u2026"},
    {"BitBtn14", "Apply"},
    {"GroupBox2", "Varnok Python Interpreter Path"},
    {"FileNameEdit1", "Varnok Python Interpreter Path"},
    {"FileNameEdit1>focus", "Varnok Python Interpreter Path"},
    {"FileNameEdit1>QToolButton", "Browse\u2026"},
    {"BitBtn15", "Apply"},
    {"GroupBox3", "Projects Path"},
    {"DirectoryEdit2", "Projects Path"},
    {"DirectoryEdit2>focus", "Projects Path"},
    {"DirectoryEdit2>QToolButton", "Browse\u2026"},
    {"BitBtn16", "Apply"},
    {"RadioButton1", "Theme 1: Pure White"},
    {"RadioButton2", "Theme 2: Pure Desert"},
    {"RadioButton3", "Theme 3: MatriX"},
    {"RadioGroup1", "Execution"},
    {"RadioButton4", "Lunch code from the source."},
    {"RadioButton5", "Lunch code from the command line."},
    {"GroupBox4", "Saved Sittings"},
    {"Memo1", "Python Main Path"},
    {"Memo2", "Varnok Python Interpreter Path"},
    {"Memo3", "Projects Path"},
    {"Memo4", "Project name"},
    // Help
    {"Help", "Help"},
    {"ScrollBox4", ""},
    {"ScrollBox4Content", ""},
    {"Memo5", "Help"},
    {"Image2", "Question mark"},
    {"Label8", "Tesvio, by the Tesvio developers"},
    // status bar and menus
    {"StatusBar1", ""},
    {"StatusBar1Panel0", "Caret position"},
    {"StatusBar1Panel1", "Text length"},
    {"StatusBar1Panel2", "Current file"},
    {"MainMenu1", ""},
    {"MenuItem1", "File"},
    {"MenuItem23", "Edit"},
    {"MenuItem14", "Code"},
    {"MenuItem30", "Options"},
    {"MenuItem9", "Help"},
    {"PopupMenu1", "Context menu"},
};

// The control a row of kHeard names, under the window.
QWidget* heardControl(QWidget* window, const QString& path)
{
    const QStringList steps = path.split(u'>');
    QWidget* control =
        steps.first() == window->objectName() ? window : window->findChild<QWidget*>(steps.first());
    if (!control || steps.size() == 1)
        return control;
    if (steps.at(1) == QLatin1String("focus"))
        return control->focusProxy();
    if (QWidget* named = control->findChild<QWidget*>(steps.at(1)))
        return named;
    const QList<QWidget*> parts = control->findChildren<QWidget*>();
    for (QWidget* part : parts) {
        if (steps.at(1) == QLatin1String(part->metaObject()->className()))
            return part;
    }
    return nullptr;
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

    // A panel shows its whole text, and a new text of the same width (the caret moving on
    // along a line) repaints the panel alone: no new layout of the status bar.
    void statusPanelFitsItsTextWithoutNewLayouts()
    {
        TestDrive drive;
        drive.writeSettings("py", "vi", "pr");
        TForm1& form = drive.startForm();
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        StatusPanel* const caret = form.ui().statusPanel[0];
        const auto fits = [caret] {
            return caret->width() >= caret->fontMetrics().horizontalAdvance(caret->text()) &&
                   caret->width() >= 50;
        };
        caret->setText(QStringLiteral("12: 5"));
        QCoreApplication::processEvents();
        QVERIFY(fits());

        struct LayoutCount : QObject {
            int requests = 0;
            bool eventFilter(QObject*, QEvent* event) override
            {
                requests += event->type() == QEvent::LayoutRequest;
                return false;
            }
        } layouts;
        form.ui().StatusBar1->installEventFilter(&layouts);
        caret->setText(QStringLiteral("12: 6"));
        QCoreApplication::processEvents();
        QCOMPARE(layouts.requests, 0);

        const QString longer = QStringLiteral("1234567: 1234567");
        caret->setText(longer);
        QCoreApplication::processEvents();
        QVERIFY(fits());
        const int wide = caret->width();
        caret->setText(QStringLiteral("1: 1"));
        QCoreApplication::processEvents();
        QVERIFY(fits());
        QVERIFY(caret->width() < wide);
        form.ui().StatusBar1->removeEventFilter(&layouts);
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

    // --- names a screen reader speaks

    void everyControlIsHeardAsItReads_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("heard");
        for (const auto& [control, heard] : kHeard)
            QTest::newRow(control) << QString::fromLatin1(control) << QString::fromUtf8(heard);
    }
    void everyControlIsHeardAsItReads()
    {
        QFETCH(QString, control);
        QFETCH(QString, heard);
        TestDrive drive;
        drive.writeSettings("py", "vi", "pr");
        TForm1& form = drive.startForm();
        QWidget* const widget = heardControl(&form, control);
        QVERIFY2(widget, "no such control");
        QCOMPARE(accessibleName(widget), heard);
    }

    void noControlIsHeardByItsDesignerName()
    {
        TestDrive drive;
        drive.writeSettings("py", "vi", "pr");
        TForm1& form = drive.startForm();
        QHash<QWidget*, QString> listed;
        for (const auto& [control, heard] : kHeard)
            listed.insert(heardControl(&form, QString::fromLatin1(control)),
                          QString::fromUtf8(heard));
        QStringList designerNames;
        QStringList unlisted;
        for (QWidget* widget : form.findChildren<QWidget*>()) {
            const QString name = widget->objectName();
            // A few pages are named as their tabs read ("Index", "debug"): those are listed.
            if (!name.isEmpty() && accessibleName(widget) == name && listed.value(widget) != name)
                designerNames << name;
            // Each of the window's own controls has a row above, so that a new one gets a name.
            if (!name.isEmpty() && !name.startsWith(QStringLiteral("qt_")) &&
                !qobject_cast<QTabBar*>(widget->parentWidget()) && !listed.contains(widget))
                unlisted << name;
        }
        QVERIFY2(designerNames.isEmpty(), qPrintable(designerNames.join(QStringLiteral(", "))));
        QVERIFY2(unlisted.isEmpty(), qPrintable(unlisted.join(QStringLiteral(", "))));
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
