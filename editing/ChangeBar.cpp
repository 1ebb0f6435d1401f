#include "editing/ChangeBar.h"

#include <QColor>
#include <Qsci/qsciscintilla.h>

#include <algorithm>

namespace {

const QColor kChangedColour(0xFC, 0xE9, 0x00);
const QColor kSavedColour(0x00, 0x80, 0x00);

} // namespace

ChangeBar::ChangeBar(QsciScintilla& view) : m_view(view)
{
    m_view.SendScintilla(QsciScintilla::SCI_MARKERDEFINE, ChangedMarker,
                         QsciScintilla::SC_MARK_FULLRECT);
    m_view.SendScintilla(QsciScintilla::SCI_MARKERSETBACK, ChangedMarker, kChangedColour);
    m_view.SendScintilla(QsciScintilla::SCI_MARKERDEFINE, SavedMarker,
                         QsciScintilla::SC_MARK_FULLRECT);
    m_view.SendScintilla(QsciScintilla::SCI_MARKERSETBACK, SavedMarker, kSavedColour);
}

void ChangeBar::markChanged(int firstLine, bool inserted, int linesAdded)
{
    const long last = inserted ? firstLine + std::max(linesAdded, 0) : firstLine;
    for (long line = firstLine; line <= last; ++line) {
        m_view.SendScintilla(QsciScintilla::SCI_MARKERDELETE, line, SavedMarker);
        if (!(m_view.SendScintilla(QsciScintilla::SCI_MARKERGET, line) & (1 << ChangedMarker)))
            m_view.SendScintilla(QsciScintilla::SCI_MARKERADD, line, ChangedMarker);
    }
}

void ChangeBar::markSaved()
{
    // Visits the changed lines only, however long the document.
    const long changed = 1 << ChangedMarker;
    for (long line = m_view.SendScintilla(QsciScintilla::SCI_MARKERNEXT, 0, changed); line >= 0;
         line = m_view.SendScintilla(QsciScintilla::SCI_MARKERNEXT, line + 1, changed)) {
        m_view.SendScintilla(QsciScintilla::SCI_MARKERDELETE, line, ChangedMarker);
        m_view.SendScintilla(QsciScintilla::SCI_MARKERADD, line, SavedMarker);
    }
}

LineChange ChangeBar::at(int line) const
{
    const long markers = m_view.SendScintilla(QsciScintilla::SCI_MARKERGET, line);
    if (markers & (1 << ChangedMarker))
        return LineChange::Changed;
    if (markers & (1 << SavedMarker))
        return LineChange::Saved;
    return LineChange::None;
}

void ChangeBar::forget()
{
    m_view.SendScintilla(QsciScintilla::SCI_MARKERDELETEALL, -1);
}
