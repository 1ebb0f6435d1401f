#include "editing/MatchTable.h"

#include <algorithm>

void MatchTable::found(const QString& word, const std::vector<qsizetype>& positions)
{
    SearchWord = word;
    // Entry k + 1 records the final search, which found nothing. The table grows to whatever
    // the text holds.
    const size_t searches = positions.size() + 1;
    if (MatchPositions.size() <= searches)
        MatchPositions.resize(searches + 1, 0);
    std::copy(positions.begin(), positions.end(), MatchPositions.begin() + 1);
    MatchPositions[searches] = 0;
    MatchCount = qint32(searches);
    // Before the first occurrence: the first Next selects it.
    MatchCursor = 0;
    m_current = !positions.empty();
}

std::optional<MatchTable::Selection> MatchTable::next()
{
    return moveTo(MatchCursor + 1);
}

std::optional<MatchTable::Selection> MatchTable::previous()
{
    return moveTo(MatchCursor - 1);
}

std::optional<MatchTable::Selection> MatchTable::moveTo(qint32 entry)
{
    if (!m_current || entry < 1 || entry >= MatchCount || size_t(entry) >= MatchPositions.size())
        return std::nullopt;
    MatchCursor = entry;
    // Each of the entry - 1 occurrences removed before this one was found took L bytes out of
    // the copy.
    const qsizetype length = SearchWord.toUtf8().size();
    const qsizetype start = MatchPositions[size_t(entry)] + length * (entry - 1);
    return Selection{start, start + length};
}
