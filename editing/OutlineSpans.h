#pragma once

#include <QList>
#include <QtGlobal>

// The entries of one outline list as spans into one scanned text, in text order.
//
// Entries are found in increasing order of start, and each runs to the first ":" after its
// start, so their ends never decrease and runs of entries share one end (a "def " repeated
// many times before a single ":" gives entries that all end there). Each entry keeps only its
// start; each run of entries with the same end keeps that end once. A list therefore costs
// four bytes per entry at most, whatever the entries' lengths.
class OutlineSpans {
public:
    // Starts must come in increasing order, ends in non-decreasing order, start < end.
    void append(qsizetype start, qsizetype end);

    qsizetype size() const { return m_starts.size(); }
    bool isEmpty() const { return m_starts.isEmpty(); }
    qsizetype start(qsizetype row) const { return m_starts[row]; }
    qsizetype end(qsizetype row) const;
    qsizetype length(qsizetype row) const { return end(row) - start(row); }

private:
    // Offsets into texts of up to 4 GiB, which no editor holds.
    QList<quint32> m_starts;
    QList<quint32> m_runEnds;      // the end shared by a run of entries
    QList<quint32> m_runFirstRows; // the row where that run begins
};
