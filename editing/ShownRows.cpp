#include "editing/ShownRows.h"

#include <QBackingStore>
#include <QEvent>
#include <QImage>
#include <QMoveEvent>
#include <QPaintEvent>
#include <QPaintEngine>
#include <QPainter>
#include <QRegion>
#include <QWidget>
#include <Qsci/qsciscintilla.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

using S = QsciScintillaBase;

// Longer lines are not recorded: their rows are always drawn.
constexpr long kLongestRecordedLine = 8192;

// A row's record starts with what kind of row it is, so that no record of a line is empty.
constexpr char kLine = 'L';
constexpr char kClosedFold = 'C'; // a folded header: the component draws a line under it
const std::string kPastTheEnd = "E";
const std::string kNothingBelow = "N";

constexpr int kMarginCount = 5;

bool isBrace(long character)
{
    return std::strchr("()[]{}<>", int(character)) && character != 0;
}

} // namespace

ShownRows::ShownRows(QsciScintilla& view) : m_view(view), m_scrollWitness(new QWidget)
{
    // The toolkit moves a view's children along when it scrolls the view's pixels itself (the
    // component does so for short scrolls): a hidden child tells that the rows moved on the
    // screen without a paint.
    m_scrollWitness->setParent(m_view.viewport());
    m_scrollWitness->hide();
    m_scrollWitness->installEventFilter(this);
    m_view.viewport()->installEventFilter(this);
    // Text being composed comes to the component, not to its view.
    m_view.installEventFilter(this);
    // The component sets its bracket marks when it is told of an update, before this hears of
    // it: the places are taken as it found them.
    connect(&m_view, &QsciScintillaBase::SCN_UPDATEUI, this,
            [this] { m_bracePlaces = bracePlaces(); });
}

ShownRows::~ShownRows()
{
    m_view.removeEventFilter(this);
    m_view.viewport()->removeEventFilter(this);
    delete m_scrollWitness;
}

void ShownRows::setEnabled(bool enabled)
{
    m_enabled = enabled;
    forget();
}

void ShownRows::forget()
{
    m_rows.clear();
    m_numbers.clear();
    m_frame = Frame{};
}

void ShownRows::noteFoldChanged()
{
    if (m_painting)
        m_foldChangedInPaint = true;
}

bool ShownRows::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::Move:
        // A grab sends the hidden child the move it never had, to where it already is.
        if (watched == m_scrollWitness &&
            static_cast<QMoveEvent*>(event)->pos() != static_cast<QMoveEvent*>(event)->oldPos())
            forget();
        break;
    // Anything that may have drawn over the view, or changes how the component draws, or
    // draws marks of its own (a drag's caret, text being composed).
    case QEvent::Show:
    case QEvent::Hide:
    case QEvent::Resize:
    case QEvent::StyleChange:
    case QEvent::PaletteChange:
    case QEvent::FontChange:
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::DragLeave:
    case QEvent::Drop:
    case QEvent::InputMethod:
        if (watched != m_scrollWitness)
            forget();
        break;
    default:
        break;
    }
    return false;
}

ShownRows::Frame ShownRows::currentFrame() const
{
    const QWidget* viewport = m_view.viewport();
    Frame frame;
    frame.viewport = viewport->size();
    frame.inWindow = viewport->mapTo(viewport->window(), QPoint());
    frame.window = viewport->window()->size();
    frame.pixelRatio = viewport->devicePixelRatioF();
    frame.firstLine = m_view.SendScintilla(S::SCI_GETFIRSTVISIBLELINE);
    frame.xOffset = m_view.SendScintilla(S::SCI_GETXOFFSET);
    frame.lineHeight = m_view.SendScintilla(S::SCI_TEXTHEIGHT, 0UL);
    for (int margin = 0; margin < kMarginCount; ++margin) {
        const long width = m_view.SendScintilla(S::SCI_GETMARGINWIDTHN, margin);
        const long type = m_view.SendScintilla(S::SCI_GETMARGINTYPEN, margin);
        if (width > 0 && frame.numbersRight == 0) {
            if (type == S::SC_MARGIN_TEXT || type == S::SC_MARGIN_RTEXT)
                frame.numbersRight = int(frame.gutterWidth + width);
            else
                frame.marksMask |= m_view.SendScintilla(S::SCI_GETMARGINMASKN, margin);
        }
        frame.gutterWidth += width;
    }
    frame.zoom = m_view.SendScintilla(S::SCI_GETZOOM);
    frame.tabWidth = m_view.SendScintilla(S::SCI_GETTABWIDTH);
    frame.textMargin = m_view.SendScintilla(S::SCI_GETMARGINLEFT);
    // Each of these draws across rows or beyond their lines; the main editor uses none.
    frame.decorations = m_view.SendScintilla(S::SCI_GETVIEWWS) |
                        m_view.SendScintilla(S::SCI_GETVIEWEOL) << 4 |
                        m_view.SendScintilla(S::SCI_GETINDENTATIONGUIDES) << 5 |
                        m_view.SendScintilla(S::SCI_GETCARETLINEVISIBLE) << 8 |
                        m_view.SendScintilla(S::SCI_GETWRAPMODE) << 9 |
                        m_view.SendScintilla(S::SCI_GETEDGEMODE) << 12;
    frame.foldsClosed = m_view.SendScintilla(S::SCI_CONTRACTEDFOLDNEXT, 0UL) >= 0;
    return frame;
}

int ShownRows::rowCount(const Frame& frame) const
{
    if (frame.lineHeight <= 0)
        return 0;
    return int((frame.viewport.height() + frame.lineHeight - 1) / frame.lineHeight);
}

std::vector<ShownRows::Row> ShownRows::currentRows(const Frame& frame) const
{
    // A glyph may reach a pixel above its line, and the line below is drawn after it: a row's
    // pixels depend on its own line and the next one. Nothing is drawn below the last row.
    const std::vector<Row> lines = currentLines(frame, rowCount(frame));
    std::vector<Row> rows(lines.size());
    for (size_t row = 0; row < lines.size(); ++row) {
        const bool last = row + 1 == lines.size();
        if (lines[row].empty() || (!last && lines[row + 1].empty()))
            continue;
        rows[row] = std::to_string(lines[row].size()) + ':' + lines[row] +
                    (last ? kNothingBelow : lines[row + 1]);
    }
    return rows;
}

std::vector<ShownRows::Row> ShownRows::currentLines(const Frame& frame, int count) const
{
    std::vector<Row> rows(static_cast<size_t>(count));
    const long lines = m_view.SendScintilla(S::SCI_GETLINECOUNT);
    const long length = m_view.SendScintilla(S::SCI_GETLENGTH);
    std::string styled;
    for (int row = 0; row < count; ++row) {
        const long line = m_view.SendScintilla(S::SCI_DOCLINEFROMVISIBLE, frame.firstLine + row);
        if (line >= lines ||
            (frame.foldsClosed && row > 0 &&
             m_view.SendScintilla(S::SCI_VISIBLEFROMDOCLINE, line) != frame.firstLine + row)) {
            rows[size_t(row)] = kPastTheEnd;
            continue;
        }
        const long start = m_view.SendScintilla(S::SCI_POSITIONFROMLINE, line);
        const long end =
            line + 1 < lines ? m_view.SendScintilla(S::SCI_POSITIONFROMLINE, line + 1) : length;
        const std::string gutter = gutterOf(line, lines);
        if (end - start > kLongestRecordedLine || gutter.empty())
            continue;
        const bool closed =
            (m_view.SendScintilla(S::SCI_GETFOLDLEVEL, line) & S::SC_FOLDLEVELHEADERFLAG) &&
            !m_view.SendScintilla(S::SCI_GETFOLDEXPANDED, line);
        styled.resize(size_t(2 * (end - start) + 2));
        m_view.SendScintilla(S::SCI_GETSTYLEDTEXT, start, end, styled.data());
        Row& record = rows[size_t(row)];
        record.reserve(size_t(2 * (end - start)) + 1 + gutter.size());
        record.push_back(closed ? kClosedFold : kLine);
        record.append(styled.data(), size_t(2 * (end - start)));
        record.append(gutter);
    }
    return rows;
}

// What the gutter shows beside a line, but for its number: its marks, and the folding tree,
// which the component draws from the levels of the line, the two below it and, for a blank
// line, those up to the last line above it that is not blank. Empty when the run of blank
// lines is too long to look at.
std::string ShownRows::gutterOf(long line, long lines) const
{
    constexpr int kLongestBlankRun = 64;
    const auto levelOf = [&](long at) {
        return at >= 0 && at < lines ? m_view.SendScintilla(S::SCI_GETFOLDLEVEL, at) : -1L;
    };
    long from = line - 1;
    for (int blank = 0; from > 0 && (levelOf(from) & S::SC_FOLDLEVELWHITEFLAG); --from) {
        if (++blank > kLongestBlankRun)
            return {};
    }
    std::string gutter = "|" + std::to_string(m_view.SendScintilla(S::SCI_MARKERGET, line));
    for (long at = from; at <= line + 2; ++at)
        gutter += ',' + std::to_string(levelOf(at));
    return gutter;
}

// What the gutter up to the end of the numbers shows in each row: the number beside the row's
// line with its marks, and the number below it, whose glyphs may reach a pixel into the row.
std::vector<ShownRows::Row> ShownRows::currentNumbers(const Frame& frame) const
{
    const int count = rowCount(frame);
    const long lines = m_view.SendScintilla(S::SCI_GETLINECOUNT);
    std::vector<Row> numbers(size_t(count) + 1);
    for (int row = 0; row <= count; ++row) {
        const long line = m_view.SendScintilla(S::SCI_DOCLINEFROMVISIBLE, frame.firstLine + row);
        if (line >= lines) {
            numbers[size_t(row)] = kPastTheEnd;
            continue;
        }
        const long length =
            m_view.SendScintilla(S::SCI_MARGINGETTEXT, line, static_cast<char*>(nullptr));
        std::string text(size_t(std::max(length, 0L)) + 1, '\0');
        if (length > 0)
            m_view.SendScintilla(S::SCI_MARGINGETTEXT, line, text.data());
        text.resize(size_t(std::max(length, 0L)));
        const long marks = m_view.SendScintilla(S::SCI_MARKERGET, line) & frame.marksMask;
        numbers[size_t(row)] = kLine +
                               std::to_string(m_view.SendScintilla(S::SCI_MARGINGETSTYLE, line)) +
                               ',' + std::to_string(marks) + ':' + text;
    }
    std::vector<Row> rows(static_cast<size_t>(count));
    for (int row = 0; row < count; ++row)
        rows[size_t(row)] = numbers[size_t(row)] + '\n' + numbers[size_t(row) + 1];
    return rows;
}

// The rows where the component draws more than the line: the caret, the selections, and the
// brackets and colons on either side of the caret with their partners, which it may mark.
std::vector<bool> ShownRows::markedRows(const Frame& frame) const
{
    const int count = rowCount(frame);
    std::vector<bool> marked(size_t(count), false);
    const auto markLines = [&](long from, long to) {
        const long first = m_view.SendScintilla(
            S::SCI_VISIBLEFROMDOCLINE, m_view.SendScintilla(S::SCI_LINEFROMPOSITION, from));
        const long last = m_view.SendScintilla(S::SCI_VISIBLEFROMDOCLINE,
                                               m_view.SendScintilla(S::SCI_LINEFROMPOSITION, to));
        for (long row = std::max(first - frame.firstLine, 0L);
             row <= std::min(last - frame.firstLine, long(count) - 1); ++row)
            marked[size_t(row)] = true;
    };
    const long selections = m_view.SendScintilla(S::SCI_GETSELECTIONS);
    for (long selection = 0; selection < selections; ++selection)
        markLines(m_view.SendScintilla(S::SCI_GETSELECTIONNSTART, selection),
                  m_view.SendScintilla(S::SCI_GETSELECTIONNEND, selection));
    // The marks the component set at its last update, and those it would set now.
    for (const long place : m_bracePlaces)
        markLines(place, place);
    for (const long place : bracePlaces())
        markLines(place, place);
    // What is drawn in a row may reach into the one above it.
    for (size_t row = 0; row + 1 < marked.size(); ++row)
        marked[row] = marked[row] || marked[row + 1];
    return marked;
}

// The brackets and colons on either side of the caret, and their partners. The component matches
// a bracket with one of its own style, or with any where the text is not yet styled: where the
// partner is depends on how far the text was styled when it looked.
std::vector<long> ShownRows::bracePlaces() const
{
    std::vector<long> places;
    const long caret = m_view.SendScintilla(S::SCI_GETCURRENTPOS);
    const long length = m_view.SendScintilla(S::SCI_GETLENGTH);
    for (const long position : {caret - 1, caret}) {
        if (position < 0 || position >= length)
            continue;
        const long character = m_view.SendScintilla(S::SCI_GETCHARAT, position);
        long partner = -1;
        if (character == ':') {
            // In Python a colon is matched with the end of the block it opens.
            const long line = m_view.SendScintilla(S::SCI_LINEFROMPOSITION, position);
            partner = m_view.SendScintilla(S::SCI_GETLINEENDPOSITION,
                                           m_view.SendScintilla(S::SCI_GETLASTCHILD, line, -1L));
        } else if (isBrace(character)) {
            partner = m_view.SendScintilla(S::SCI_BRACEMATCH, position, 0L);
        } else {
            continue;
        }
        places.push_back(position);
        if (partner >= 0)
            places.push_back(partner);
    }
    return places;
}

bool ShownRows::mayReuse(const QPaintEvent& event, const Frame& frame) const
{
    if (!m_enabled || m_rows.empty() || !(frame == m_frame) || frame.foldsClosed ||
        frame.decorations != 0)
        return false;
    const bool linesMoved = m_view.SendScintilla(S::SCI_GETLINECOUNT) != m_lineCount;
    if (!linesMoved && !m_foldChangedInPaint)
        return false;
    const QRect whole(QPoint(), frame.viewport);
    if ((event.region() & whole) != QRegion(whole))
        return false;
    if (m_view.SendScintilla(S::SCI_GETSELECTIONS) != 1 ||
        !m_view.SendScintilla(S::SCI_GETSELECTIONEMPTY))
        return false;
    // Rows are moved in the window's pixels: whole device pixels per line only.
    const qreal ratio = frame.pixelRatio;
    return ratio == std::round(ratio) && storeImage(nullptr);
}

// Whether this paint goes to the window's pixels, not into a picture (the view grabbed).
bool ShownRows::paintsToScreen() const
{
    QWidget* viewport = m_view.viewport();
    QBackingStore* store = viewport->backingStore();
    if (!store || !store->paintDevice())
        return false;
    // A painter opened on the view shows where this paint really goes.
    QPainter probe(viewport);
    return probe.paintEngine() && probe.paintEngine()->paintDevice() == store->paintDevice();
}

// The window's pixels this paint goes to, and where the view's top left corner lies in them;
// none when the paint goes elsewhere or the window's pixels are not an image of 32-bit pixels.
QImage* ShownRows::storeImage(QPoint* origin) const
{
    QWidget* viewport = m_view.viewport();
    QBackingStore* store = viewport->backingStore();
    if (!store || !store->paintDevice() || store->paintDevice()->devType() != QInternal::Image)
        return nullptr;
    QPainter probe(viewport);
    const QPaintEngine* engine = probe.paintEngine();
    if (!engine || engine->paintDevice() != store->paintDevice())
        return nullptr;
    auto* image = static_cast<QImage*>(store->paintDevice());
    if (image->depth() != 32)
        return nullptr;
    if (origin)
        *origin = probe.deviceTransform().map(QPoint());
    return image;
}

bool ShownRows::paint(QPaintEvent* event, const ComponentPaint& componentPaint)
{
    const Frame frame = currentFrame();
    const bool reusing = mayReuse(*event, frame);
    m_foldChangedInPaint = false;
    m_painting = true;
    bool handled;
    if (reusing) {
        handled = reuse(frame, componentPaint);
    } else {
        // A paint into a picture (the view grabbed) leaves the screen as it was.
        const bool toScreen = paintsToScreen();
        handled = componentPaint(event);
        if (toScreen) {
            m_reused = false;
            m_rowsMoved = 0;
            m_rowsDrawn = rowCount(frame);
            record(currentFrame(), event->region());
        }
    }
    m_painting = false;
    return handled;
}

bool ShownRows::reuse(const Frame& frame, const ComponentPaint& componentPaint)
{
    const int count = rowCount(frame);
    const std::vector<Row> before = currentRows(frame);
    const std::vector<bool> marked = markedRows(frame);
    const long lines = m_view.SendScintilla(S::SCI_GETLINECOUNT);
    // Lines came or went above the rows that moved: they moved by as many rows.
    const int shift = int(lines - m_lineCount);
    m_rows.resize(size_t(count));
    m_numbers.resize(size_t(count));
    const int height = int(frame.lineHeight);
    // The gutter right of the numbers moves with the text; the numbers and the marks left of
    // them stay with their rows. The folding column's checked background repeats every two
    // pixels: it moves by an even number of them only. Otherwise the gutter is drawn whole.
    const bool withGutter =
        frame.numbersRight > 0 && (shift * height * int(frame.pixelRatio)) % 2 == 0;
    const std::vector<Row> numbers = withGutter ? currentNumbers(frame) : std::vector<Row>();

    enum class Step { Keep, Move, Draw };
    std::vector<Step> steps(size_t(count), Step::Draw);
    for (int row = 0; row < count; ++row) {
        const Row& now = before[size_t(row)];
        if (marked[size_t(row)] || now.empty())
            continue;
        // A row moves from a place where the screen shows it whole.
        const int from = row - shift;
        const bool wholeAtSource =
            from >= 0 && (from + 1) * frame.lineHeight <= frame.viewport.height();
        if (withGutter && m_numbers[size_t(row)] != numbers[size_t(row)])
            continue;
        if (m_rows[size_t(row)] == now)
            steps[size_t(row)] = Step::Keep;
        else if (shift != 0 && wholeAtSource && m_rows[size_t(from)] == now)
            steps[size_t(row)] = Step::Move;
    }

    // The component draws the folding tree of a blank line from the lines above it back to the
    // last one that is not blank, but starting a drawing at a blank line it guesses: a band
    // with the gutter starts at a line that is not blank.
    if (withGutter) {
        for (int row = count - 1; row > 0; --row) {
            if (steps[size_t(row)] != Step::Draw)
                continue;
            const long line =
                m_view.SendScintilla(S::SCI_DOCLINEFROMVISIBLE, frame.firstLine + row);
            if (line < lines &&
                (m_view.SendScintilla(S::SCI_GETFOLDLEVEL, line) & S::SC_FOLDLEVELWHITEFLAG))
                steps[size_t(row - 1)] = Step::Draw;
        }
    }

    // Moves first, each row before its old place is written over.
    m_rowsMoved = 0;
    const int direction = shift > 0 ? -1 : 1;
    for (int i = 0; i < count;) {
        const int row = shift > 0 ? count - 1 - i : i;
        if (steps[size_t(row)] != Step::Move) {
            ++i;
            continue;
        }
        int run = 1;
        while (i + run < count && steps[size_t(row + direction * run)] == Step::Move)
            ++run;
        const int top = shift > 0 ? row - run + 1 : row;
        if (moveRows(frame, top, run, shift, withGutter)) {
            m_rowsMoved += run;
        } else {
            for (int r = top; r < top + run; ++r)
                steps[size_t(r)] = Step::Draw;
        }
        i += run;
    }

    const QRect whole(QPoint(), frame.viewport);
    // Where the bands start: the gutter is drawn with them, or first and whole, as the
    // component draws it, for the text may reach a pixel into it.
    const int left = withGutter ? 0 : int(frame.gutterWidth);
    if (!withGutter) {
        QPaintEvent gutter(QRect(0, 0, left, whole.height()) & whole);
        componentPaint(&gutter);
    }
    m_rowsDrawn = 0;
    for (int row = 0; row < count;) {
        if (steps[size_t(row)] != Step::Draw) {
            ++row;
            continue;
        }
        int run = 1;
        while (row + run < count && steps[size_t(row + run)] == Step::Draw)
            ++run;
        // The row below the band is drawn with it, for what its glyphs draw in the band's last
        // row. The component does not always keep to the rows it is asked for, so the rows
        // around the band are put back as they were.
        std::vector<std::pair<int, QImage>> around;
        for (const int kept : {row - 1, row + run, row + run + 1}) {
            if (kept >= 0 && kept < count)
                around.emplace_back(kept, rowPixels(frame, kept, left));
        }
        const int below = row + run < count ? 1 : 0;
        const QRect band =
            QRect(left, row * height, whole.width() - left, (run + below) * height) & whole;
        QPaintEvent text(band);
        componentPaint(&text);
        for (const auto& [kept, pixels] : around)
            putRowPixels(frame, kept, left, pixels);
        m_rowsDrawn += run;
        row += run;
    }
    m_reused = true;

    // A row left on the screen must still show its line: the component may have styled or
    // folded while drawing.
    const Frame after = currentFrame();
    const std::vector<Row> rows = currentRows(after);
    const std::vector<Row> numbersAfter = currentNumbers(after);
    bool stale = !(after == frame);
    for (int row = 0; !stale && row < count; ++row)
        stale = steps[size_t(row)] != Step::Draw &&
                (rows[size_t(row)] != before[size_t(row)] ||
                 (withGutter && numbersAfter[size_t(row)] != numbers[size_t(row)]));
    if (stale) {
        forget();
        m_view.viewport()->update();
        return true;
    }
    const std::vector<bool> markedAfter = markedRows(after);
    for (int row = 0; row < count; ++row) {
        m_rows[size_t(row)] = markedAfter[size_t(row)] ? Row() : rows[size_t(row)];
        // Drawn whole, the gutter's numbers are new in every row.
        m_numbers[size_t(row)] = markedAfter[size_t(row)] ? Row() : numbersAfter[size_t(row)];
    }
    m_lineCount = lines;
    return true;
}

// Moves the pixels of `count` rows, from `first`, down by `by` rows (up when negative), in the
// window's backing store: the text area, and with the gutter, the gutter right of the numbers.
bool ShownRows::moveRows(const Frame& frame, int first, int count, int by, bool withGutter)
{
    QPoint origin;
    QImage* image = storeImage(&origin);
    if (!image)
        return false;
    const int ratio = int(frame.pixelRatio);
    const QRect whole(QPoint(), frame.viewport);
    const int height = int(frame.lineHeight);
    std::vector<std::pair<int, int>> columns{{int(frame.gutterWidth), whole.width()}};
    if (withGutter)
        columns.emplace_back(frame.numbersRight, int(frame.gutterWidth));
    const qsizetype bytesPerLine = image->bytesPerLine();
    const int step = by * height * ratio;
    std::vector<QRect> areas;
    for (const auto& [from, to] : columns) {
        if (to <= from)
            continue;
        const QRect target = QRect(from, first * height, to - from, count * height) & whole;
        const QRect source = target.translated(0, -by * height) & whole;
        const QRect moved = source.translated(0, by * height) & target;
        if (moved.isEmpty())
            continue;
        const QRect pixels(origin + moved.topLeft() * ratio, moved.size() * ratio);
        if (!QRect(QPoint(), image->size()).contains(pixels) ||
            !QRect(QPoint(), image->size()).contains(pixels.translated(0, -step)))
            return false;
        areas.push_back(pixels);
    }
    // bits() would copy a shared image: the store's own image is not shared.
    uchar* bits = image->bits();
    for (const QRect& pixels : areas) {
        const qsizetype offset = qsizetype(pixels.left()) * 4;
        const size_t width = size_t(pixels.width()) * 4;
        for (int i = 0; i < pixels.height(); ++i) {
            const int y = by > 0 ? pixels.bottom() - i : pixels.top() + i;
            std::memmove(bits + qsizetype(y) * bytesPerLine + offset,
                         bits + qsizetype(y - step) * bytesPerLine + offset, width);
        }
    }
    return true;
}

// The window's pixels of a row, from `left` to the view's right edge.
QImage ShownRows::rowPixels(const Frame& frame, int row, int left) const
{
    QPoint origin;
    const QImage* image = storeImage(&origin);
    if (!image)
        return {};
    return image->copy(rowArea(frame, row, left, origin));
}

void ShownRows::putRowPixels(const Frame& frame, int row, int left, const QImage& pixels)
{
    QPoint origin;
    QImage* image = storeImage(&origin);
    const QRect area = image ? rowArea(frame, row, left, origin) : QRect();
    if (pixels.isNull() || pixels.size() != area.size() || pixels.format() != image->format())
        return;
    const qsizetype bytesPerLine = image->bytesPerLine();
    uchar* bits = image->bits();
    for (int y = 0; y < area.height(); ++y)
        std::memcpy(bits + qsizetype(area.top() + y) * bytesPerLine + qsizetype(area.left()) * 4,
                    pixels.constScanLine(y), size_t(area.width()) * 4);
}

QRect ShownRows::rowArea(const Frame& frame, int row, int left, QPoint origin) const
{
    const int ratio = int(frame.pixelRatio);
    const QRect area = QRect(left, row * int(frame.lineHeight), frame.viewport.width() - left,
                             int(frame.lineHeight)) &
                       QRect(QPoint(), frame.viewport);
    return QRect(origin + area.topLeft() * ratio, area.size() * ratio);
}

// After the component's own paint: the rows it drew whole now show their lines; a row drawn in
// part shows something unknown.
void ShownRows::record(const Frame& frame, const QRegion& painted)
{
    const int count = rowCount(frame);
    const long lines = m_view.SendScintilla(S::SCI_GETLINECOUNT);
    if (!(frame == m_frame) || lines != m_lineCount) {
        // What was recorded stood in other places, or for other lines.
        m_rows.assign(size_t(count), Row());
        m_numbers.assign(size_t(count), Row());
        m_frame = frame;
    }
    m_rows.resize(size_t(count));
    m_numbers.resize(size_t(count));
    const std::vector<Row> rows = currentRows(frame);
    const std::vector<Row> numbers = currentNumbers(frame);
    const std::vector<bool> marked = markedRows(frame);
    const QRect whole(QPoint(), frame.viewport);
    const int height = int(frame.lineHeight);
    // A row is its gutter and its text.
    const auto drawnWhole = [&](int row) {
        const QRect area = QRect(0, row * height, whole.width(), height) & whole;
        return (painted & area) == QRegion(area);
    };
    const auto touched = [&](int row) {
        return row >= 0 && row < count &&
               painted.intersects(QRect(0, row * height, whole.width(), height));
    };
    for (int row = 0; row < count; ++row) {
        // Glyphs drawn in a row may reach into the rows beside it.
        if (!touched(row - 1) && !touched(row) && !touched(row + 1))
            continue;
        // Drawn without the row below, a row misses what the glyphs below draw in it.
        if (drawnWhole(row) && !marked[size_t(row)] && (row + 1 == count || drawnWhole(row + 1))) {
            m_rows[size_t(row)] = rows[size_t(row)];
            m_numbers[size_t(row)] = numbers[size_t(row)];
        } else {
            m_rows[size_t(row)].clear();
            m_numbers[size_t(row)].clear();
        }
    }
    m_lineCount = lines;
}
