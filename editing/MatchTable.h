#pragma once

#include <QString>

#include <optional>
#include <vector>

// The search panel's table: the occurrences of SearchWord in the editor text as the last Find
// saw them, and which one is selected.
//
// Find records, for the k-th occurrence, where it lies once the k - 1 before it are removed, so
// entry c selects L bytes from its position + L x (c - 1). The cursor only ever stops on a
// recorded occurrence: Find leaves it before the first one; it steps on to the last and back
// to the first. Before the first Find, after a Find that found nothing and after a Replace
// that changed the text or the word (the table then describes a text that is gone), it does
// not step at all.
class MatchTable {
public:
    QString SearchWord;
    // Used from index 1; 200 entries at start, and longer once a text has more occurrences.
    // Entries past the last Find's keep their older values.
    std::vector<qsizetype> MatchPositions = std::vector<qsizetype>(201);
    qint32 MatchCursor = 0;
    // The searches the last Find made: its occurrences and the final one that found nothing.
    qint32 MatchCount = 0;

    // The 1-based offsets into the editor text of a selected occurrence, end exclusive.
    struct Selection {
        qsizetype start = 0;
        qsizetype end = 0;
        bool operator==(const Selection&) const = default;
    };

    // A Find of the word found these occurrences (see positionsRemovingLeftmost).
    void found(const QString& word, const std::vector<qsizetype>& positions);
    // The text or the word changed: the table no longer describes the text.
    void forget() { m_current = false; }

    // The cursor moves to the next or previous occurrence, which is then to be selected.
    std::optional<Selection> next();
    std::optional<Selection> previous();
    bool hasNext() const { return m_current && MatchCursor + 1 < MatchCount; }
    bool hasPrevious() const { return m_current && MatchCursor > 1; }

private:
    std::optional<Selection> moveTo(qint32 entry);

    bool m_current = false;
};
