#include "editing/OutlineSpans.h"

#include <algorithm>

void OutlineSpans::append(qsizetype start, qsizetype end)
{
    Q_ASSERT(start < end && end <= qsizetype(UINT32_MAX));
    if (m_runEnds.isEmpty() || m_runEnds.constLast() != quint32(end)) {
        m_runEnds.append(quint32(end));
        m_runFirstRows.append(quint32(m_starts.size()));
    }
    m_starts.append(quint32(start));
}

qsizetype OutlineSpans::end(qsizetype row) const
{
    // The last run that begins at or before the row.
    const auto run =
        std::upper_bound(m_runFirstRows.cbegin(), m_runFirstRows.cend(), quint32(row)) - 1;
    return m_runEnds[run - m_runFirstRows.cbegin()];
}
