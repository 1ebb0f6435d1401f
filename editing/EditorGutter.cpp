#include "editing/EditorGutter.h"

#include "editing/ChangeBar.h"
#include "editing/EditorLook.h"

#include <QFont>
#include <QPalette>
#include <Qsci/qsciscintilla.h>

namespace {

enum Margin { MarksMargin, NumbersMargin, ChangeMargin, SeparatorMargin, FoldMargin };
constexpr int kMarksWidth = 23;
constexpr int kNumbersWidth = 25;
constexpr int kChangeWidth = 4;
constexpr int kSeparatorWidth = 2;
constexpr int kFoldWidth = 11;

const QColor kDebugEdgeColour(82, 82, 82);

// Line numbers of the main editor start at 0 and show at least three digits.
QByteArray gutterNumberOf(long line)
{
    return QByteArray::number(qlonglong(line)).rightJustified(3, '0');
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
}

void EditorGutter::refreshNumbers()
{
    const long lines = m_view.SendScintilla(S::SCI_GETLINECOUNT);
    const long first = m_view.SendScintilla(S::SCI_GETFIRSTVISIBLELINE);
    const long shown = m_view.SendScintilla(S::SCI_LINESONSCREEN) + 1;
    for (long visible = first; visible <= first + shown; ++visible) {
        const long line = m_view.SendScintilla(S::SCI_DOCLINEFROMVISIBLE, visible);
        if (line >= lines)
            break;
        const QByteArray wanted = gutterNumberOf(line);
        if (number(int(line)).toLatin1() == wanted)
            continue;
        m_view.SendScintilla(S::SCI_MARGINSETTEXT, line, wanted.constData());
        m_view.SendScintilla(S::SCI_MARGINSETSTYLE, line, S::STYLE_LINENUMBER);
    }
}

void EditorGutter::linesAppended(long linesBefore)
{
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
    view.setMarginWidth(0, QStringLiteral("0000"));
    view.setEdgeMode(QsciScintilla::EdgeLine);
    view.setEdgeColumn(80);
    view.setEdgeColor(kDebugEdgeColour);
}

} // namespace DebugGutter
