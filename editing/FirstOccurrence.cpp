#include "editing/FirstOccurrence.h"

#include <cstring>
#include <vector>

qsizetype firstOccurrence(QByteArrayView text, QByteArrayView pattern)
{
    const qsizetype m = pattern.size();
    const qsizetype n = text.size();
    if (m == 0 || m > n)
        return -1;
    const char* const p = pattern.data();
    const char* const t = text.data();

    // Knuth-Morris-Pratt: border[i] is the length of the longest proper border of p[0..i].
    std::vector<qsizetype> border(size_t(m), 0);
    for (qsizetype i = 1, k = 0; i < m; ++i) {
        while (k > 0 && p[i] != p[k])
            k = border[size_t(k - 1)];
        if (p[i] == p[k])
            ++k;
        border[size_t(i)] = k;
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
            matched = border[size_t(matched - 1)];
        if (t[i] == p[matched])
            ++matched;
        if (matched == m)
            return i - m + 1;
    }
    return -1;
}
