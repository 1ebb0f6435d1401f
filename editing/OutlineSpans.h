#pragma once

#include <QList>
#include <QtGlobal>

// The entries of one outline list as spans into one scanned text, in text order: starts
// increasing, ends never decreasing, each start before its end.
//
// An edit of the text moves every entry after it by the same number of bytes. That move is
// kept pending for all rows from one row on and carried out only when a later edit needs it
// elsewhere, so a run of edits at one place costs nothing however many entries follow it.
class OutlineSpans {
public:
    // Adds a span after the last one. Offsets stay below 4 GiB, which no editor holds.
    void append(qsizetype start, qsizetype end);

    qsizetype size() const { return m_starts.size(); }
    bool isEmpty() const { return m_starts.isEmpty(); }
    qsizetype start(qsizetype row) const { return shifted(m_starts, row); }
    qsizetype end(qsizetype row) const { return shifted(m_ends, row); }
    qsizetype length(qsizetype row) const { return end(row) - start(row); }

    // `count` spans from the row on.
    OutlineSpans mid(qsizetype row, qsizetype count) const;

    // The first row whose span starts at or after the offset (size() for none).
    qsizetype firstRowFrom(qsizetype start) const;

    // Rows [row, row + removed) give way to the spans of `inserted`, which must fit between
    // the rows around them once every later row has moved by `shift` bytes.
    void splice(qsizetype row, qsizetype removed, const OutlineSpans& inserted, qsizetype shift);

private:
    qsizetype shifted(const QList<quint32>& offsets, qsizetype row) const
    {
        return qsizetype(row < m_stepRow ? offsets[row] : quint32(offsets[row] + m_step));
    }
    // Carries out the pending move for the rows up to `row`, or takes it back from the rows
    // from `row` on, so that the pending move starts at that row.
    void moveStepTo(qsizetype row);

    QList<quint32> m_starts;
    QList<quint32> m_ends;
    // Rows from m_stepRow on are stored m_step bytes short of where they are (modulo 2^32,
    // which the arithmetic keeps exact).
    qsizetype m_stepRow = 0;
    quint32 m_step = 0;
};
