#include "editing/EditorGutter.h"

#include "editing/ChangeBar.h"
#include "editing/EditorLook.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPalette>
#include <QWidget>
#include <Qsci/qsciscintilla.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstring>

namespace {

enum Margin { MarksMargin, NumbersMargin, ChangeMargin, SeparatorMargin, FoldMargin };
constexpr int kMarksWidth = 23;
constexpr int kNumbersWidth = 25;
constexpr int kChangeWidth = 4;
constexpr int kSeparatorWidth = 2;
constexpr int kFoldWidth = 11;
// Room the number column gives beyond the advance of the digits: the component ends a number
// 3 pixels short of the column's right edge, and most faces keep a digit's ink a pixel or more
// inside its advance, so two more pixels keep the first digit's ink inside the column. A face
// whose digits lean out of their advance (an oblique one) gets that much more.
constexpr int kNumberRoom = 2;

const QColor kDebugEdgeColour(82, 82, 82);

// Line numbers of the main editor start at 0 and show at least three digits.
constexpr int kLeastDigits = 3;

// The number's digits, zero-filled, and their count; a long has at most 19 digits.
using NumberDigits = std::array<char, 24>;
size_t gutterNumberOf(long line, NumberDigits& digits)
{
    NumberDigits plain{};
    const size_t count =
        size_t(std::to_chars(plain.data(), plain.data() + plain.size(), line).ptr - plain.data());
    const size_t zeros = count < size_t(kLeastDigits) ? size_t(kLeastDigits) - count : 0;
    std::fill_n(digits.begin(), zeros, '0');
    std::copy_n(plain.begin(), count, digits.begin() + zeros);
    digits[zeros + count] = '\0';
    return zeros + count;
}

using S = QsciScintillaBase;

void setMargin(QsciScintilla& view, int margin, int type, int width, long mask)
{
    view.SendScintilla(S::SCI_SETMARGINTYPEN, margin, type);
    view.SendScintilla(S::SCI_SETMARGINWIDTHN, margin, width);
    view.SendScintilla(S::SCI_SETMARGINMASKN, margin, mask);
}

} // namespace

EditorGutter::EditorGutter(QsciScintilla& view) : m_view(view)
{
    setMargin(m_view, MarksMargin, S::SC_MARGIN_COLOUR, kMarksWidth,
              ~(S::SC_MASK_FOLDERS | ChangeBar::Markers));
    setMargin(m_view, NumbersMargin, S::SC_MARGIN_RTEXT, kNumbersWidth, 0L);
    setMargin(m_view, ChangeMargin, S::SC_MARGIN_COLOUR, kChangeWidth, ChangeBar::Markers);
    setMargin(m_view, SeparatorMargin, S::SC_MARGIN_COLOUR, kSeparatorWidth, 0L);
    m_view.setFolding(QsciScintilla::BoxedTreeFoldStyle, FoldMargin);
    m_view.SendScintilla(S::SCI_SETMARGINWIDTHN, FoldMargin, kFoldWidth);
    m_view.setFoldMarginColors(Qt::gray, Qt::lightGray);
}

void EditorGutter::applyLook(const QFont& textFont)
{
    const QPalette colours = m_view.palette();
    m_view.SendScintilla(S::SCI_SETMARGINBACKN, MarksMargin, colours.color(QPalette::Window));
    m_view.SendScintilla(S::SCI_SETMARGINBACKN, ChangeMargin, colours.color(QPalette::Window));
    m_view.SendScintilla(S::SCI_SETMARGINBACKN, SeparatorMargin, colours.color(QPalette::Mid));
    QFont numbers = textFont;
    numbers.setBold(true);
    numbers.setItalic(true);
    setStyle(m_view, S::STYLE_LINENUMBER, colours.color(QPalette::ButtonText),
             colours.color(QPalette::Button), numbers);

    const QFontMetricsF metrics(numbers);
    qreal leaning = 0;
    long widest = -1;
    for (char digit = '0'; digit <= '9'; ++digit) {
        leaning = std::max(leaning, -metrics.leftBearing(QChar(digit)));
        const char text[] = {digit, '\0'};
        const long width = m_view.SendScintilla(S::SCI_TEXTWIDTH, S::STYLE_LINENUMBER, text);
        if (width > widest) {
            widest = width;
            m_widestDigit = digit;
        }
    }
    m_leaning = int(std::ceil(leaning));
    m_fittedDigits = 0;
    fitNumbers();
}

void EditorGutter::fitNumbers()
{
    const long lines = m_view.SendScintilla(S::SCI_GETLINECOUNT);
    int digits = 1;
    for (long last = std::max(lines - 1, 0L); last >= 10; last /= 10)
        ++digits;
    digits = std::max(digits, kLeastDigits);
    if (digits == m_fittedDigits)
        return;
    m_fittedDigits = digits;
    m_linesForMoreDigits = 1;
    for (int i = 0; i < digits; ++i)
        m_linesForMoreDigits *= 10;
    ++m_linesForMoreDigits;
    const QByteArray widest(digits, m_widestDigit);
    const long needed =
        m_view.SendScintilla(S::SCI_TEXTWIDTH, S::STYLE_LINENUMBER, widest.constData()) +
        kNumberRoom + m_leaning;
    m_view.SendScintilla(S::SCI_SETMARGINWIDTHN, NumbersMargin,
                         std::max(long(kNumbersWidth), needed));
}

QRect EditorGutter::numberColumn() const
{
    const int left = int(m_view.SendScintilla(S::SCI_GETMARGINWIDTHN, MarksMargin));
    const int width = int(m_view.SendScintilla(S::SCI_GETMARGINWIDTHN, NumbersMargin));
    return QRect(left, 0, width, m_view.viewport()->height());
}

void EditorGutter::refreshNumbers()
{
    fitNumbers();
    const long lines = m_view.SendScintilla(S::SCI_GETLINECOUNT);
    const long first = m_view.SendScintilla(S::SCI_GETFIRSTVISIBLELINE);
    const long shown = m_view.SendScintilla(S::SCI_LINESONSCREEN) + 1;
    for (long visible = first; visible <= first + shown; ++visible) {
        const long line = m_view.SendScintilla(S::SCI_DOCLINEFROMVISIBLE, visible);
        if (line >= lines)
            break;
        NumberDigits wanted;
        const size_t length = gutterNumberOf(line, wanted);
        // Read back only when it may be the same: most lines in view keep their numbers.
        if (m_view.SendScintilla(S::SCI_MARGINGETTEXT, line, static_cast<char*>(nullptr)) ==
            long(length)) {
            NumberDigits written{};
            m_view.SendScintilla(S::SCI_MARGINGETTEXT, line, written.data());
            if (std::memcmp(written.data(), wanted.data(), length) == 0)
                continue;
        }
        m_view.SendScintilla(S::SCI_MARGINSETTEXT, line, wanted.data());
        m_view.SendScintilla(S::SCI_MARGINSETSTYLE, line, S::STYLE_LINENUMBER);
    }
}

void EditorGutter::linesAppended(long linesBefore)
{
    // A load appends line by line: the column is fitted again only once the count reaches a
    // number of one more digit. An append of several lines at once that passes it is fitted
    // at the next refresh.
    if (linesBefore + 1 >= m_linesForMoreDigits)
        fitNumbers();
    if (firstLineBelowView() >= linesBefore)
        refreshNumbers();
}

long EditorGutter::firstLineBelowView() const
{
    const long lastVisible = m_view.SendScintilla(S::SCI_GETFIRSTVISIBLELINE) +
                             m_view.SendScintilla(S::SCI_LINESONSCREEN) + 1;
    return m_view.SendScintilla(S::SCI_DOCLINEFROMVISIBLE, lastVisible) + 1;
}

QString EditorGutter::number(int line) const
{
    const long size = m_view.SendScintilla(S::SCI_MARGINGETTEXT, line, static_cast<char*>(nullptr));
    if (size <= 0)
        return {};
    QByteArray text(int(size), '\0');
    m_view.SendScintilla(S::SCI_MARGINGETTEXT, line, text.data());
    return QString::fromLatin1(text);
}

void EditorGutter::forgetNumbers()
{
    m_view.SendScintilla(S::SCI_MARGINTEXTCLEARALL);
}

namespace DebugGutter {

void attach(QsciScintilla& view)
{
    view.setMarginType(0, QsciScintilla::NumberMargin);
    view.setMarginLineNumbers(0, true);
    fit(view);
    view.setEdgeMode(QsciScintilla::EdgeLine);
    view.setEdgeColumn(80);
    view.setEdgeColor(kDebugEdgeColour);
}

void fit(QsciScintilla& view)
{
    view.setMarginWidth(0, QStringLiteral("0000"));
}

QRect numberColumn(QsciScintilla& view)
{
    return QRect(0, 0, view.marginWidth(0), view.viewport()->height());
}

} // namespace DebugGutter
