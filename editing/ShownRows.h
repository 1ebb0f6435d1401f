#pragma once

#include <QObject>
#include <QPoint>
#include <QRect>
#include <QSize>

#include <functional>
#include <string>
#include <vector>

class QImage;
class QPaintEvent;
class QRegion;
class QsciScintilla;
class QWidget;

// What the rows of the main editor's view show on the screen, as its paints left them, so that a
// repaint of the whole view keeps the rows that are already right and moves the ones that only
// moved. The component repaints its whole view whenever lines come or go: a Return near the top
// of the view would redraw every line below it.
//
// A row's record is the bytes and styles of the line it shows, with its marks and folding levels
// in the gutter, and apart from it the number the gutter shows in that row with the marks left
// of it: when lines move, a row's text and the gutter right of the numbers move with its line,
// but the numbers stay where they are. Whatever else the component draws in a row (the caret, a
// selection, the brace marks) makes the row unknown, so it is drawn again. A row is known only
// while nothing but the component's paints has touched the view: a change of the view (its
// size, place, first line, scrolling, look) forgets every row, and a row painted in part is
// unknown.
class ShownRows : public QObject {
public:
    // Hands a paint event to the component.
    using ComponentPaint = std::function<bool(QPaintEvent*)>;

    explicit ShownRows(QsciScintilla& view);
    ~ShownRows() override;
    ShownRows(const ShownRows&) = delete;
    ShownRows& operator=(const ShownRows&) = delete;

    // Paints the view for this event, by the component alone or reusing rows.
    bool paint(QPaintEvent* event, const ComponentPaint& componentPaint);
    // The component changed the folding while it was painting: it gives up that paint and asks
    // for the whole view again, which may reuse rows.
    void noteFoldChanged();
    // The view no longer shows what was recorded (its look changed, it was hidden).
    void forget();

    // Whether rows are reused at all; off, every paint is the component's own.
    void setEnabled(bool enabled);
    // What the last paint did: how many rows the component drew, how many were moved.
    int rowsDrawn() const { return m_rowsDrawn; }
    int rowsMoved() const { return m_rowsMoved; }
    bool reused() const { return m_reused; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Everything outside the rows that decides where and how they are drawn.
    struct Frame {
        QSize viewport;
        QPoint inWindow;
        QSize window;
        qreal pixelRatio = 0;
        long firstLine = -1;
        long xOffset = 0;
        long lineHeight = 0;
        long gutterWidth = 0;
        // The gutter up to the end of the column of line numbers stays when rows move: the
        // numbers' glyphs may reach a pixel into the column of marks to their left.
        int numbersRight = 0;
        long marksMask = 0; // the marks drawn left of the numbers
        long zoom = 0;
        long tabWidth = 0;
        long textMargin = 0;
        long decorations = 0; // whitespace, line ends, guides, caret line, wrapping, edge
        bool foldsClosed = false;
        bool operator==(const Frame&) const = default;
    };
    // A row's record: the line's bytes and styles, interleaved; unknown when empty.
    using Row = std::string;

    Frame currentFrame() const;
    int rowCount(const Frame& frame) const;
    std::vector<Row> currentRows(const Frame& frame) const;
    std::vector<Row> currentLines(const Frame& frame, int count) const;
    std::vector<Row> currentNumbers(const Frame& frame) const;
    std::string gutterOf(long line, long lines) const;
    std::vector<bool> markedRows(const Frame& frame) const;
    std::vector<long> bracePlaces() const;
    bool mayReuse(const QPaintEvent& event, const Frame& frame) const;
    bool reuse(const Frame& frame, const ComponentPaint& componentPaint);
    bool paintsToScreen() const;
    QImage* storeImage(QPoint* origin) const;
    bool moveRows(const Frame& frame, int first, int count, int by, bool withGutter);
    QImage rowPixels(const Frame& frame, int row, int left) const;
    void putRowPixels(const Frame& frame, int row, int left, const QImage& pixels);
    QRect rowArea(const Frame& frame, int row, int left, QPoint origin) const;
    void record(const Frame& frame, const QRegion& painted);

    QsciScintilla& m_view;
    QWidget* m_scrollWitness; // moved along whenever the toolkit scrolls the view's pixels
    Frame m_frame;
    std::vector<Row> m_rows;
    std::vector<Row> m_numbers;      // what the column of line numbers shows in each row
    std::vector<long> m_bracePlaces; // where the component's bracket marks are
    long m_lineCount = -1;
    bool m_painting = false;
    bool m_foldChangedInPaint = false;
    bool m_enabled = true;
    int m_rowsDrawn = 0;
    int m_rowsMoved = 0;
    bool m_reused = false;
};
