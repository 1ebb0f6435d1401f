#include "editing/FirstOccurrence.h"

#include <cstdint>
#include <cstring>
#include <vector>

namespace {

// Knuth-Morris-Pratt. Border lengths are kept as narrow as the pattern allows: the table
// costs as much memory as the pattern times the width, and an entry can be megabytes long.
template <typename Border>
qsizetype search(const char* const t, const qsizetype n, const char* const p, const qsizetype m)
{
    // border[i] is the length of the longest proper border of p[0..i].
    std::vector<Border> border(size_t(m), 0);
    for (qsizetype i = 1, k = 0; i < m; ++i) {
        while (k > 0 && p[i] != p[k])
            k = qsizetype(border[size_t(k - 1)]);
        if (p[i] == p[k])
            ++k;
        border[size_t(i)] = Border(k);
    }

    qsizetype matched = 0;
    for (qsizetype i = 0; i < n; ++i) {
        if (matched == 0) {
            // Nothing matched yet: jump straight to the next byte that can begin a match.
            const void* next = std::memchr(t + i, p[0], size_t(n - i));
            if (!next)
                return -1;
            i = static_cast<const char*>(next) - t;
        }
        while (matched > 0 && t[i] != p[matched])
            matched = qsizetype(border[size_t(matched - 1)]);
        if (t[i] == p[matched])
            ++matched;
        if (matched == m)
            return i - m + 1;
    }
    return -1;
}

} // namespace

qsizetype firstOccurrence(QByteArrayView text, QByteArrayView pattern)
{
    const qsizetype m = pattern.size();
    const qsizetype n = text.size();
    if (m == 0 || m > n)
        return -1;
    if (m <= qsizetype(UINT32_MAX))
        return search<quint32>(text.data(), n, pattern.data(), m);
    return search<qsizetype>(text.data(), n, pattern.data(), m);
}
