#pragma once

#include <QByteArrayView>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <type_traits>
#include <vector>

// Exact, byte-by-byte matching of a word in a text, in time linear in the text whatever the
// word (also for words that nearly match everywhere, such as "def def def ...").
namespace WordMatcher {

// The matcher of the word, one state per number of word bytes matched (0 to the word's length;
// reaching the length is a match). Each byte moves it to the longest prefix of the word that the
// bytes read so far end with.

// One table row per state and one column per distinct byte of the word (every other byte shares
// column 0, which leads back to state 0): one lookup per byte, whatever state a removal leaves
// behind. States fit 16 bits, which also keeps the table small for long words.
class TableMatcher {
public:
    using State = quint16;
    static bool takes(QByteArrayView word) { return word.size() < 0xFFFF; }

    explicit TableMatcher(QByteArrayView word) : m_length(word.size())
    {
        m_column.fill(0);
        qsizetype columns = 1;
        for (const char c : word) {
            if (m_column[uchar(c)] == 0)
                m_column[uchar(c)] = quint16(columns++);
        }
        m_columns = columns;
        m_table.assign(size_t(m_length * m_columns), 0);
        m_table[size_t(column(word[0]))] = 1;
        // border: the state reached by the word without its first byte, so far
        State border = 0;
        for (qsizetype q = 1; q < m_length; ++q) {
            std::copy_n(row(border), m_columns, row(State(q)));
            row(State(q))[column(word[q])] = State(q + 1);
            border = row(border)[column(word[q])];
        }
    }

    State step(State state, char c) const { return row(state)[column(c)]; }

private:
    qsizetype column(char c) const { return m_column[uchar(c)]; }
    State* row(State state) { return m_table.data() + size_t(state) * size_t(m_columns); }
    const State* row(State state) const
    {
        return m_table.data() + size_t(state) * size_t(m_columns);
    }

    qsizetype m_length;
    qsizetype m_columns = 1;
    std::array<quint16, 256> m_column;
    std::vector<State> m_table;
};

// Knuth-Morris-Pratt for words too long for a table: the same states, found by following the
// borders of the word.
class BorderMatcher {
public:
    using State = quint32;
    static bool takes(QByteArrayView word) { return word.size() < qsizetype(UINT32_MAX); }

    explicit BorderMatcher(QByteArrayView word) : m_word(word), m_border(size_t(word.size()), 0)
    {
        for (qsizetype i = 1, k = 0; i < word.size(); ++i) {
            while (k > 0 && word[i] != word[k])
                k = m_border[size_t(k - 1)];
            if (word[i] == word[k])
                ++k;
            m_border[size_t(i)] = State(k);
        }
    }

    State step(State state, char c) const
    {
        while (state > 0 && c != m_word[state])
            state = State(m_border[size_t(state - 1)]);
        return c == m_word[state] ? state + 1 : 0;
    }

private:
    QByteArrayView m_word;
    // Kept as narrow as the states: the table costs as much memory as the word times the
    // width, and an outline entry can be megabytes long.
    std::vector<State> m_border;
};

// The index of the next byte at or after `from` that can begin an occurrence, or n.
inline qsizetype nextStart(const char* text, qsizetype from, qsizetype n, char first)
{
    if (from >= n)
        return n;
    const void* hit = std::memchr(text + from, first, size_t(n - from));
    return hit ? static_cast<const char*>(hit) - text : n;
}

// Each occurrence of the word in the text once, left to right, given to `visit` as its 0-based
// start; a visit that answers false ends the search.
template <typename Matcher, typename Visit>
void forEachOnce(QByteArrayView text, QByteArrayView word, const Matcher& matcher, Visit&& visit)
{
    using State = typename Matcher::State;
    const char* const t = text.data();
    const qsizetype n = text.size();
    const qsizetype length = word.size();
    State state = 0;
    for (qsizetype i = 0; i < n;) {
        if (state == 0) {
            i = nextStart(t, i, n, word[0]);
            if (i == n)
                break;
        }
        state = matcher.step(state, t[i++]);
        if (qsizetype(state) == length) {
            if constexpr (std::is_same_v<std::invoke_result_t<Visit, qsizetype>, bool>) {
                if (!visit(i - length))
                    return;
            } else {
                visit(i - length);
            }
            state = 0;
        }
    }
}

} // namespace WordMatcher
