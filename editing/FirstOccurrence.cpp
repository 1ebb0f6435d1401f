#include "editing/FirstOccurrence.h"

#include "editing/WordMatcher.h"

qsizetype firstOccurrence(QByteArrayView text, QByteArrayView pattern)
{
    if (pattern.isEmpty() || pattern.size() > text.size() ||
        !WordMatcher::BorderMatcher::takes(pattern))
        return -1;
    qsizetype found = -1;
    WordMatcher::forEachOnce(text, pattern, WordMatcher::BorderMatcher(pattern), [&](qsizetype at) {
        found = at;
        return false;
    });
    return found;
}
