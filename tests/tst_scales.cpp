// The window read at any font and any scale: CTest runs this suite at the scale factors 1, 1.5
// and 2 (QT_SCALE_FACTOR), so each case holds at every one of them.
#include "app/Form1Layout.h"
#include "editing/SourceEditor.h"
#include "support/FailOnWarnings.h"

#include <QAbstractButton>
#include <QImage>
#include <QMainWindow>
#include <QScrollBar>
#include <QTest>

namespace {

// Where the dark pixels of an image lie across, within `area`: the first and last column that
// holds one, or an empty range when none does.
struct InkColumns {
    int first = -1;
    int last = -1;
    bool found() const { return first >= 0; }
};

InkColumns inkColumns(const QImage& image, const QRect& area)
{
    InkColumns ink;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (qGray(image.pixel(x, y)) >= 160)
                continue;
            if (!ink.found() || x < ink.first)
                ink.first = x;
            ink.last = std::max(ink.last, x);
        }
    }
    return ink;
}

QRect inPixels(const QRect& rect, qreal ratio)
{
    return QRect(
        QPoint(qCeil(rect.left() * ratio), qCeil(rect.top() * ratio)),
        QPoint(qFloor((rect.right() + 1) * ratio) - 1, qFloor((rect.bottom() + 1) * ratio) - 1));
}

// The main window as the program builds it, large enough that no page scrolls.
struct ShownWindow {
    ShownWindow()
    {
        ui.build(&window);
        ui.buildHiddenPages();
        window.resize(1600, 1000);
        window.show();
    }
    QMainWindow window;
    Form1Layout ui;
};

constexpr int kMarksWidth = 23; // the gutter's first column, left of the numbers

} // namespace

class TestScales : public QObject {
    Q_OBJECT

private slots:
    void init() { failOnWarnings(); }

    void lineNumbersAreDrawnWhole_data();
    void lineNumbersAreDrawnWhole();
    void picturesAreDrawnForTheScreen_data();
    void picturesAreDrawnForTheScreen();
    void calendarFitsItsPane();
    void iconsFillTheirButtons();
};

void TestScales::lineNumbersAreDrawnWhole_data()
{
    QTest::addColumn<bool>("debugEditor"); // numbered from 1, without marks beside the numbers
    QTest::addColumn<int>("points");       // 0: the editor's own font, 13 pixels
    QTest::addColumn<int>("lines");

    QTest::newRow("own font, three digits") << false << 0 << 120;
    QTest::newRow("own font, five digits") << false << 0 << 12050;
    QTest::newRow("14 pt, five digits") << false << 14 << 12050;
    QTest::newRow("18 pt, five digits") << false << 18 << 12050;
    QTest::newRow("20 pt, five digits") << false << 20 << 12050;
    QTest::newRow("20 pt, three digits") << false << 20 << 120;
    QTest::newRow("debug editor, own font, three digits") << true << 0 << 120;
    QTest::newRow("debug editor, 20 pt, three digits") << true << 20 << 120;
}

void TestScales::lineNumbersAreDrawnWhole()
{
    QFETCH(bool, debugEditor);
    QFETCH(int, points);
    QFETCH(int, lines);
    SourceEditor editor;
    if (debugEditor)
        editor.setUpAsDebugEditor();
    else
        editor.setUpAsMainEditor();
    editor.clearLines();
    for (int i = 0; i < lines; ++i)
        editor.appendLine("x = 1");
    if (points > 0) {
        QFont font = editor.editorFont();
        font.setPointSize(points);
        editor.setEditorFont(font);
    }
    editor.resize(500, 300);
    editor.show();
    QVERIFY(QTest::qWaitForWindowExposed(&editor));
    QTest::keyClick(&editor, Qt::Key_End, Qt::ControlModifier);
    QCoreApplication::processEvents();
    if (!debugEditor) {
        QCOMPARE(editor.gutterNumber(lines - 1),
                 QString::number(lines - 1).rightJustified(3, u'0'));
    }

    const QRect column = editor.gutterNumberColumn();
    // The gutter as it is laid out, 65 pixels in all, with 25 for the numbers: wider only for
    // a face whose digits need it (checked below, once the ink is found).
    const bool laidOutWidth = !debugEditor && points == 0 && lines < 1000;
    if (laidOutWidth)
        QVERIFY(column.width() >= 25);

    // The numbers' ink, from the gutter's left edge to the end of their column: a number the
    // column is too narrow for is cut at its edge, or runs on over the marks and is cut at the
    // gutter's.
    const QImage image = editor.grab().toImage();
    const qreal ratio = image.devicePixelRatio();
    const int marks = debugEditor ? 0 : kMarksWidth;
    const QRect gutter(QPoint(column.left() - marks, column.top()), column.bottomRight());
    const InkColumns ink = inkColumns(image, inPixels(gutter, ratio));
    QVERIFY2(ink.found(), "no number drawn");
    const QRect columnPixels = inPixels(column, ratio);
    // The debug editor cuts its numbers at the column's edge, where the cut leaves ink on the
    // first pixel; the main editor's run on over the marks instead.
    const int firstFree = columnPixels.left() + (debugEditor ? 1 : 0);
    QVERIFY2(ink.first >= firstFree,
             qPrintable(QStringLiteral("ink from pixel %1, the column from %2")
                            .arg(ink.first)
                            .arg(columnPixels.left())));
    QVERIFY2(ink.last <= columnPixels.right(),
             qPrintable(QStringLiteral("ink to pixel %1, the column to %2")
                            .arg(ink.last)
                            .arg(columnPixels.right())));
    // Widened beyond the laid-out 25 pixels only as far as the first digit's ink reaches.
    if (laidOutWidth && column.width() > 25) {
        QVERIFY2(ink.first <= columnPixels.left() + qCeil(ratio),
                 qPrintable(QStringLiteral("%1 pixels wide, the ink from pixel %2 of %3")
                                .arg(column.width())
                                .arg(ink.first)
                                .arg(columnPixels.left())));
    }
}

void TestScales::picturesAreDrawnForTheScreen_data()
{
    QTest::addColumn<QString>("picture");
    QTest::addColumn<QSize>("points");

    QTest::newRow("welcome picture") << "Image1" << QSize(420, 300);
    QTest::newRow("help picture") << "Image2" << QSize(220, 220);
}

void TestScales::picturesAreDrawnForTheScreen()
{
    QFETCH(QString, picture);
    QFETCH(QSize, points);
    ShownWindow shown;
    QVERIFY(QTest::qWaitForWindowExposed(&shown.window));
    const auto* label = shown.window.findChild<QLabel*>(picture);
    QVERIFY(label);
    const QPixmap drawn = label->pixmap();
    // Laid out at its size in points, drawn with as many pixels as the screen gives them: a
    // picture of fewer pixels is stretched, and blurred.
    QCOMPARE(drawn.deviceIndependentSize().toSize(), points);
    QCOMPARE(drawn.devicePixelRatio(), shown.window.devicePixelRatioF());
    QCOMPARE(drawn.size(), (QSizeF(points) * shown.window.devicePixelRatioF()).toSize());
}

void TestScales::calendarFitsItsPane()
{
    ShownWindow shown;
    Form1Layout& ui = shown.ui;
    ui.PageControl1->setCurrentWidget(ui.Coding);
    ui.PageControl2->setCurrentWidget(ui.TabSheet3);
    QVERIFY(QTest::qWaitForWindowExposed(&shown.window));
    QCoreApplication::processEvents();
    QCOMPARE(ui.PairSplitter1->sizes().at(0), 232);

    // Every day, Saturday and Sunday too, and the arrow to the next month are in view without
    // scrolling.
    QCOMPARE(ui.ScrollBox5->horizontalScrollBar()->maximum(), 0);
    const QRect view = ui.ScrollBox5->viewport()->rect();
    const QRect calendar(ui.Calendar1->mapTo(ui.ScrollBox5->viewport(), QPoint(0, 0)),
                         ui.Calendar1->size());
    QVERIFY(view.contains(calendar));
    for (const QWidget* part : ui.Calendar1->findChildren<QWidget*>()) {
        if (!part->isVisibleTo(ui.Calendar1) || part->isWindow())
            continue;
        const QRect placed(part->mapTo(ui.ScrollBox5->viewport(), QPoint(0, 0)), part->size());
        QVERIFY2(view.contains(placed), qPrintable(part->objectName()));
    }
}

void TestScales::iconsFillTheirButtons()
{
    // A picture that comes smaller than the room its button gives it is drawn smaller than its
    // neighbours': each has a picture of the full size.
    ShownWindow shown;
    QStringList small;
    for (const QAbstractButton* button : shown.window.findChildren<QAbstractButton*>()) {
        // Qt's own parts (the menu bar's extension arrow) draw what Qt gives them.
        if (button->icon().isNull() || button->objectName().startsWith(QStringLiteral("qt_")))
            continue;
        const QSize room = button->iconSize();
        const QSize drawn = button->icon().actualSize(room);
        if (drawn != room)
            small << QStringLiteral("%1 \"%2\": %3x%4 in %5x%6")
                         .arg(button->objectName(), button->text())
                         .arg(drawn.width())
                         .arg(drawn.height())
                         .arg(room.width())
                         .arg(room.height());
    }
    QVERIFY2(small.isEmpty(), qPrintable(small.join(QStringLiteral("; "))));
}

QTEST_MAIN(TestScales)
#include "tst_scales.moc"
