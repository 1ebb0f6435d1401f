#include "editing/KeptSelection.h"

#include <QPalette>
#include <Qsci/qsciscintilla.h>

#include <utility>

KeptSelection::KeptSelection(QsciScintilla& view) : m_view(view)
{
    m_view.SendScintilla(QsciScintilla::SCI_SETADDITIONALSELBACK,
                         m_view.palette().color(QPalette::Highlight));
    m_view.SendScintilla(QsciScintilla::SCI_SETADDITIONALCARETSVISIBLE, 0);
}

// The kept range is the second of two selections, the first being the caret alone; a
// rectangular selection of two lines is not one.
bool KeptSelection::shown(const QsciScintilla& view)
{
    return view.SendScintilla(QsciScintilla::SCI_GETSELECTIONS) == 2 &&
           !view.SendScintilla(QsciScintilla::SCI_SELECTIONISRECTANGLE) &&
           view.SendScintilla(QsciScintilla::SCI_GETSELECTIONNSTART, 0UL) ==
               view.SendScintilla(QsciScintilla::SCI_GETSELECTIONNEND, 0UL);
}

std::optional<SelectedRange> KeptSelection::current(const QsciScintilla& view)
{
    if (shown(view)) {
        return SelectedRange{view.SendScintilla(QsciScintilla::SCI_GETSELECTIONNSTART, 1),
                             view.SendScintilla(QsciScintilla::SCI_GETSELECTIONNEND, 1)};
    }
    const SelectedRange range{view.SendScintilla(QsciScintilla::SCI_GETANCHOR),
                              view.SendScintilla(QsciScintilla::SCI_GETCURRENTPOS)};
    if (range.isEmpty())
        return std::nullopt;
    return range;
}

void KeptSelection::drop(QsciScintilla& view)
{
    if (!shown(view))
        return;
    const long caret = view.SendScintilla(QsciScintilla::SCI_GETCURRENTPOS);
    view.SendScintilla(QsciScintilla::SCI_SETSELECTION, caret, caret);
}

void KeptSelection::editKeeping(const std::function<void()>& edit)
{
    const std::optional<SelectedRange> range = current(m_view);
    if (!range) {
        edit();
        return;
    }
    const long caret = m_view.SendScintilla(QsciScintilla::SCI_GETCURRENTPOS);
    m_kept = range;
    m_view.SendScintilla(QsciScintilla::SCI_SETSELECTION, caret, caret);
    edit();
    const SelectedRange kept = *std::exchange(m_kept, std::nullopt);
    if (kept.isEmpty())
        return;
    const long now = m_view.SendScintilla(QsciScintilla::SCI_GETCURRENTPOS);
    m_view.SendScintilla(QsciScintilla::SCI_SETSELECTION, now, now);
    m_view.SendScintilla(QsciScintilla::SCI_ADDSELECTION, kept.caret, kept.anchor);
    m_view.SendScintilla(QsciScintilla::SCI_SETMAINSELECTION, 0);
}

void KeptSelection::noteChange(long position, bool inserted, long length)
{
    if (m_kept)
        m_kept = moved(*m_kept, position, inserted, length);
}

SelectedRange KeptSelection::moved(SelectedRange range, long position, bool inserted, long length)
{
    const long start = range.start();
    const auto move = [&](long at) {
        if (inserted) {
            const bool after = at > position || (at == position && at == start && !range.isEmpty());
            return after ? at + length : at;
        }
        if (at >= position + length)
            return at - length;
        return at > position ? position : at;
    };
    return {move(range.anchor), move(range.caret)};
}
