#include "app/CalcEdit.h"
#include "app/CalculatorDialog.h"
#include "app/FileListBox.h"
#include "app/Form1Layout.h"
#include "app/LazyIcon.h"
#include "app/PathEdit.h"
#include "app/Pictures.h"
#include "app/layout/LayoutParts.h"
#include "support/FailOnWarnings.h"
#include "support/WindowDump.h"

#include <QLineEdit>
#include <QApplication>
#include <QImage>
#include <QTemporaryDir>
#include <QFile>
#include <QDir>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QPainter>
#include <QPushButton>
#include <QResource>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QSplitter>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

namespace {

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

    // Every control with what it was given, against tests/golden/window.txt.
    void windowMatchesItsDump();
    void pagesBuiltLaterMatchThoseBuiltAtOnce();

    void splitPanesStartAtTheirPixels_data();
    void splitPanesStartAtTheirPixels();
    void normalGeometryIsCentredFourFifths_data();
    void normalGeometryIsCentredFourFifths();
    void windowStartsAtItsNormalGeometry();
    void smallestWindowSqueezesNoControl_data();
    void smallestWindowSqueezesNoControl();
    void licenseIsWrappedGpl2();

    void fileListShowsWhatItIsGiven();
    void pathEditAsksForABrowse();
    void lazyIconIsMadeWhenFirstDrawn();
    void lazyIconDrawsWhatTheStyleDraws_data();
    void lazyIconDrawsWhatTheStyleDraws();
    void iconThemeGivesItsPicturesWhenDrawn();
    void keptWelcomePictureIsTheDrawing();
    void keptMarksAreTheDrawing();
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
    m_ui.buildHiddenPages();
    m_window->resize(1600, 1000);
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window));
}

void TestLayout::cleanupTestCase()
{
    delete m_window;
}

void TestLayout::windowMatchesItsDump()
{
    // A window of its own, as built: the other cases switch pages and resize theirs.
    QMainWindow window;
    Form1Layout ui;
    ui.build(&window);
    ui.buildHiddenPages();
    const QString differences =
        compareWithGolden(dumpWindow(&window), QStringLiteral(TESVIO_GOLDEN_DIR "/window.txt"));
    QVERIFY2(differences.isEmpty(), qPrintable(differences));
}

// The pages built once the window is up, while one of them is shown, come out as those built
// with the window: nothing in them is left hidden, or waits for the event loop to be shown.
void TestLayout::pagesBuiltLaterMatchThoseBuiltAtOnce()
{
    QMainWindow atOnce;
    Form1Layout built;
    built.build(&atOnce);
    built.buildHiddenPages();
    atOnce.show();
    QVERIFY(QTest::qWaitForWindowExposed(&atOnce));

    QMainWindow later;
    Form1Layout ui;
    ui.build(&later);
    QVERIFY(!ui.hiddenPagesBuilt());
    QVERIFY(ui.Coding->findChildren<QWidget*>().isEmpty());
    later.show();
    QVERIFY(QTest::qWaitForWindowExposed(&later));
    ui.PageControl1->setCurrentWidget(ui.Coding);
    ui.buildHiddenPages();
    QVERIFY(ui.hiddenPagesBuilt());
    QVERIFY(ui.SynEdit1->isVisible());
    QVERIFY(ui.PageControl3->isVisible());
    ui.PageControl1->setCurrentWidget(ui.Index);
    QCoreApplication::processEvents();

    const QStringList expected = dumpWindow(&atOnce);
    const QStringList actual = dumpWindow(&later);
    for (qsizetype i = 0; i < std::min(expected.size(), actual.size()); ++i)
        QCOMPARE(actual[i], expected[i]);
    QCOMPARE(actual.size(), expected.size());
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
    ui.buildHiddenPages();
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

void TestLayout::lazyIconIsMadeWhenFirstDrawn()
{
    int made = 0;
    const QIcon icon = LazyIcon::of([&made] {
        ++made;
        QPixmap red(16, 16);
        red.fill(Qt::red);
        return QIcon(red);
    });
    // A button that shows it asks whether it has one and how large it is laid out.
    QPushButton button(QStringLiteral("Button"));
    button.setIcon(icon);
    QVERIFY(!button.icon().isNull());
    button.sizeHint();
    QCOMPARE(made, 0);

    QCOMPARE(icon.pixmap(16).toImage().pixel(8, 8), QColor(Qt::red).rgb());
    QCOMPARE(icon.availableSizes(), QList<QSize>{QSize(16, 16)});
    QCOMPARE(made, 1);
    // Copies share what was made.
    const QIcon copy = button.icon();
    QCOMPARE(copy.pixmap(16).toImage().pixel(8, 8), QColor(Qt::red).rgb());
    QCOMPARE(made, 1);
}

void TestLayout::lazyIconDrawsWhatTheStyleDraws_data()
{
    QTest::addColumn<int>("picture");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<qreal>("pixelRatio");
    QTest::addColumn<bool>("on");

    // Every picture the window shows, at a menu's size, between two sizes, a big button's
    // size, and that on a screen of two pixels a point.
    const QStyle::StandardPixmap pictures[] = {
        QStyle::SP_ArrowBack,
        QStyle::SP_ArrowForward,
        QStyle::SP_BrowserReload,
        QStyle::SP_ComputerIcon,
        QStyle::SP_DialogApplyButton,
        QStyle::SP_DialogCloseButton,
        QStyle::SP_DialogOpenButton,
        QStyle::SP_DialogSaveButton,
        QStyle::SP_DirIcon,
        QStyle::SP_DirOpenIcon,
        QStyle::SP_FileDialogContentsView,
        QStyle::SP_FileDialogDetailedView,
        QStyle::SP_FileDialogNewFolder,
        QStyle::SP_FileIcon,
        QStyle::SP_MediaPlay,
        QStyle::SP_MediaSeekForward,
        QStyle::SP_MessageBoxInformation,
    };
    const std::pair<QSize, qreal> sizes[] = {
        {QSize(16, 16), 1.0}, {QSize(24, 24), 1.0}, {QSize(32, 32), 1.0}, {QSize(32, 32), 2.0}};
    for (const QStyle::StandardPixmap picture : pictures) {
        for (const auto& [size, ratio] : sizes)
            QTest::addRow("%d at %dx%g", int(picture), size.width(), ratio)
                << int(picture) << size << ratio << false;
    }
    QTest::newRow("open folder") << int(QStyle::SP_DirIcon) << QSize(32, 32) << 1.0 << true;
}

void TestLayout::lazyIconDrawsWhatTheStyleDraws()
{
    QFETCH(int, picture);
    QFETCH(QSize, size);
    QFETCH(qreal, pixelRatio);
    QFETCH(bool, on);
    const auto standard = QStyle::StandardPixmap(picture);
    const QIcon lazy = LazyIcon::standard(standard);
    const QIcon style = QApplication::style()->standardIcon(standard);
    const QIcon::State state = on ? QIcon::On : QIcon::Off;

    QCOMPARE(lazy.actualSize(size, QIcon::Normal, state),
             style.actualSize(size, QIcon::Normal, state));
    QCOMPARE(lazy.availableSizes(QIcon::Normal, state), style.availableSizes(QIcon::Normal, state));
    for (const QIcon::Mode mode : {QIcon::Normal, QIcon::Disabled, QIcon::Selected}) {
        const QPixmap drawn = lazy.pixmap(size, pixelRatio, mode, state);
        const QPixmap expected = style.pixmap(size, pixelRatio, mode, state);
        QCOMPARE(drawn.size(), expected.size());
        QCOMPARE(drawn.devicePixelRatio(), expected.devicePixelRatio());
        QCOMPARE(drawn.toImage(), expected.toImage());
    }
    // Painted as the style's icon paints.
    QImage painted(QSize(40, 40) * pixelRatio, QImage::Format_ARGB32_Premultiplied);
    painted.setDevicePixelRatio(pixelRatio);
    QImage expected = painted;
    for (auto [icon, image] : {std::pair{&lazy, &painted}, std::pair{&style, &expected}}) {
        image->fill(Qt::white);
        QPainter painter(image);
        icon->paint(&painter, QRect(QPoint(4, 4), size), Qt::AlignCenter, QIcon::Normal, state);
    }
    QCOMPARE(painted, expected);
}

// With an icon theme set, a menu item and a standard picture show the theme's picture where
// it has one and the style's where it has none, as when the theme is looked up at once.
// The welcome picture the program shows at one pixel to the point is read from its resources,
// where the build put it: it must be the picture drawn now, pixel for pixel, and be read where
// it lies rather than drawn again.
void TestLayout::keptWelcomePictureIsTheDrawing()
{
    const QResource kept(QStringLiteral(":/pictures/") + QLatin1String(Pictures::KeptWelcomeFile));
    QVERIFY(kept.isValid());
    QCOMPARE(kept.compressionAlgorithm(), QResource::NoCompression);
    const QImage shown = Pictures::welcome(1).toImage().convertToFormat(Pictures::KeptFormat);
    const QImage drawn = Pictures::drawWelcome(1).toImage().convertToFormat(Pictures::KeptFormat);
    QCOMPARE(shown.size(), QSize(420, 300));
    QCOMPARE(shown.devicePixelRatio(), 1.0);
    QCOMPARE(shown, drawn);
    QCOMPARE(Pictures::keptPixels(shown),
             QByteArray(reinterpret_cast<const char*>(kept.data()), kept.size()));
    // Other ratios are drawn for the screen.
    QCOMPARE(Pictures::welcome(2).size(), QSize(840, 600));
    QCOMPARE(Pictures::welcome(2).devicePixelRatio(), 2.0);
}

// The icon's marks are read from the resources the same way: every size the icon offers is
// the mark drawn now at that size, alpha and all.
void TestLayout::keptMarksAreTheDrawing()
{
    const QResource kept(QStringLiteral(":/pictures/") + QLatin1String(Pictures::KeptMarksFile));
    QVERIFY(kept.isValid());
    QCOMPARE(kept.compressionAlgorithm(), QResource::NoCompression);
    QCOMPARE(QByteArray(reinterpret_cast<const char*>(kept.data()), kept.size()),
             Pictures::drawMarks());
    const QIcon icon = Pictures::applicationIcon();
    QList<QSize> expected;
    for (const int size : Pictures::IconSizes)
        expected.append(QSize(size, size));
    QCOMPARE(icon.availableSizes(), expected);
    for (const int size : Pictures::IconSizes) {
        const QImage shown = icon.pixmap(size, size).toImage();
        QCOMPARE(shown.size(), QSize(size, size));
        QCOMPARE(
            shown.convertToFormat(Pictures::KeptMarkFormat),
            Pictures::applicationMark(size).toImage().convertToFormat(Pictures::KeptMarkFormat));
    }
    // The corners are transparent: the mark is a rounded tile.
    QCOMPARE(qAlpha(icon.pixmap(128, 128).toImage().pixel(0, 0)), 0);
}

void TestLayout::iconThemeGivesItsPicturesWhenDrawn()
{
    QTemporaryDir themes;
    QVERIFY(themes.isValid());
    const QString folder = themes.path() + QStringLiteral("/plain/16x16/actions");
    QVERIFY(QDir().mkpath(folder));
    QFile index(themes.path() + QStringLiteral("/plain/index.theme"));
    QVERIFY(index.open(QIODevice::WriteOnly));
    index.write("[Icon Theme]\nName=plain\nDirectories=16x16/actions\n\n"
                "[16x16/actions]\nSize=16\nType=Fixed\n");
    index.close();
    QImage red(16, 16, QImage::Format_ARGB32);
    red.fill(Qt::red);
    for (const char* name : {"document-new", "folder"})
        QVERIFY(red.save(folder + u'/' + QLatin1String(name) + QStringLiteral(".png")));

    const QStringList searchPaths = QIcon::themeSearchPaths();
    const QString theme = QIcon::themeName();
    QIcon::setThemeSearchPaths({themes.path()});
    QIcon::setThemeName(QStringLiteral("plain"));
    const QIcon themed = layout::menuIcon("document-new", QStyle::SP_FileIcon);
    const QIcon missing = layout::menuIcon("no-such-picture", QStyle::SP_FileIcon);
    const QIcon standardThemed = LazyIcon::standard(QStyle::SP_DirIcon);
    const QIcon standardPlain = LazyIcon::standard(QStyle::SP_FileIcon);
    const QImage drawnThemed = themed.pixmap(16).toImage();
    const QImage drawnMissing = missing.pixmap(16).toImage();
    const QImage drawnStandardThemed = standardThemed.pixmap(16).toImage();
    const QImage drawnStandardPlain = standardPlain.pixmap(16).toImage();
    const QImage styleFolder =
        QApplication::style()->standardIcon(QStyle::SP_DirIcon).pixmap(16).toImage();
    QIcon::setThemeName(theme);
    QIcon::setThemeSearchPaths(searchPaths);

    QCOMPARE(drawnThemed.pixel(8, 8), QColor(Qt::red).rgb());
    const QImage file =
        QApplication::style()->standardIcon(QStyle::SP_FileIcon).pixmap(16).toImage();
    QCOMPARE(drawnMissing, file);
    QCOMPARE(drawnStandardThemed, styleFolder);
    QCOMPARE(drawnStandardPlain, file);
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
