#include "editing/OutlineSpans.h"

#include <algorithm>

void OutlineSpans::append(qsizetype start, qsizetype end)
{
    Q_ASSERT(start < end && end <= qsizetype(UINT32_MAX));
    Q_ASSERT(isEmpty() || (start > this->start(size() - 1) && end >= this->end(size() - 1)));
    moveStepTo(size());
    m_starts.append(quint32(start));
    m_ends.append(quint32(end));
    m_stepRow = size();
}

OutlineSpans OutlineSpans::mid(qsizetype row, qsizetype count) const
{
    OutlineSpans part;
    for (qsizetype r = row; r < row + count; ++r)
        part.append(start(r), end(r));
    return part;
}

qsizetype OutlineSpans::firstRowFrom(qsizetype start) const
{
    qsizetype low = 0;
    qsizetype high = size();
    while (low < high) {
        const qsizetype middle = low + (high - low) / 2;
        if (this->start(middle) < start)
            low = middle + 1;
        else
            high = middle;
    }
    return low;
}

void OutlineSpans::moveStepTo(qsizetype row)
{
    if (m_step == 0) {
        m_stepRow = row;
        return;
    }
    // Rows between the old and the new step row change sides: those now before it take the
    // move, those now after it give it back until it is carried out.
    const quint32 change = row > m_stepRow ? m_step : quint32(0) - m_step;
    for (qsizetype r = std::min(row, m_stepRow); r < std::max(row, m_stepRow); ++r) {
        m_starts[r] += change;
        m_ends[r] += change;
    }
    m_stepRow = row;
    if (m_stepRow == size())
        m_step = 0; // no row left to move
}

void OutlineSpans::splice(qsizetype row, qsizetype removed, const OutlineSpans& inserted,
                          qsizetype shift)
{
    Q_ASSERT(row >= 0 && removed >= 0 && row + removed <= size());
    // The rows that stay after the splice keep their pending move; those that go or come are
    // stored as they are.
    moveStepTo(row + removed);
    const qsizetype count = inserted.size();
    const qsizetype common = std::min(removed, count);
    for (qsizetype i = 0; i < common; ++i) {
        m_starts[row + i] = quint32(inserted.start(i));
        m_ends[row + i] = quint32(inserted.end(i));
    }
    if (count > removed) {
        const qsizetype more = count - removed;
        m_starts.insert(row + common, more, 0);
        m_ends.insert(row + common, more, 0);
        for (qsizetype i = common; i < count; ++i) {
            m_starts[row + i] = quint32(inserted.start(i));
            m_ends[row + i] = quint32(inserted.end(i));
        }
    } else if (removed > count) {
        m_starts.remove(row + common, removed - count);
        m_ends.remove(row + common, removed - count);
    }
    m_stepRow = row + count;
    m_step += quint32(shift);
}
