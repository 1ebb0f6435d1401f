#pragma once

#include <QByteArray>
#include <QList>

#include <optional>

// Find and Replace as they would run step by step on a working copy, each search starting over
// at the beginning: what the fast cascade must agree with. Slow on purpose; for short texts.

// The 1-based position of each occurrence as the repeated search finds it, followed by a 0
// for the search that finds nothing.
inline QList<qsizetype> literalFind(QByteArray copy, const QByteArray& word)
{
    QList<qsizetype> table;
    for (;;) {
        const qsizetype p = word.isEmpty() ? 0 : copy.indexOf(word) + 1;
        table.append(p);
        if (p == 0)
            return table;
        copy.remove(p - 1, word.size());
    }
}

// Nothing when the replacing has not ended after `limit` replacements.
inline std::optional<QByteArray> literalReplace(QByteArray copy, const QByteArray& word,
                                                const QByteArray& replacement, int limit)
{
    for (int done = 0;; ++done) {
        const qsizetype p = word.isEmpty() ? -1 : copy.indexOf(word);
        if (p < 0)
            return copy;
        if (done == limit)
            return std::nullopt;
        copy.replace(p, word.size(), replacement);
    }
}
