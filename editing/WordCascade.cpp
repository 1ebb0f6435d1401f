#include "editing/WordCascade.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <optional>

namespace {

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
    using State = quint32; // the words come from a one-line edit

    explicit BorderMatcher(QByteArrayView word) : m_word(word), m_border(size_t(word.size()), 0)
    {
        for (qsizetype i = 1, k = 0; i < word.size(); ++i) {
            while (k > 0 && word[i] != word[k])
                k = m_border[size_t(k - 1)];
            if (word[i] == word[k])
                ++k;
            m_border[size_t(i)] = k;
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
    std::vector<qsizetype> m_border;
};

// The matcher states of the kept part of the working copy, a stack of bytes: the state after
// each byte, so that a removal finds the state to go on from at the new top. One state per byte
// whatever the text, which bounds the memory at twice the text (four times for words too long
// for a table).
template <typename State> class KeptStates {
public:
    explicit KeptStates(qsizetype capacity) { m_states.reserve(size_t(capacity)); }
    // Bytes that cannot continue any part of the word: the search is back at state 0.
    void pushUnmatched(qsizetype count) { m_states.resize(m_states.size() + size_t(count)); }
    void push(State state) { m_states.push_back(state); }
    // The kept part was cut to `size` bytes: the state after its last byte.
    State cutTo(qsizetype size)
    {
        m_states.resize(size_t(size));
        return m_states.empty() ? State(0) : m_states.back();
    }

private:
    std::vector<State> m_states;
};

// The next byte at or after `from` that can begin the word; `n` when there is none.
qsizetype nextStart(const char* text, qsizetype from, qsizetype n, char first)
{
    if (from >= n)
        return n;
    const void* hit = std::memchr(text + from, first, size_t(n - from));
    return hit ? static_cast<const char*>(hit) - text : n;
}

// The new text, written through a pointer: appending to a QByteArray a byte at a time costs
// more than the matching does.
class Output {
public:
    explicit Output(qsizetype capacity)
    {
        m_bytes.resize(std::max<qsizetype>(capacity, 64));
        m_data = m_bytes.data();
    }
    qsizetype size() const { return m_size; }
    void append(char c)
    {
        if (m_size == m_bytes.size())
            grow(1);
        m_data[m_size++] = c;
    }
    void append(QByteArrayView bytes)
    {
        if (bytes.size() > m_bytes.size() - m_size)
            grow(bytes.size());
        std::memcpy(m_data + m_size, bytes.data(), size_t(bytes.size()));
        m_size += bytes.size();
    }
    void chop(qsizetype n) { m_size -= n; }
    QByteArray take()
    {
        m_bytes.truncate(m_size);
        return std::move(m_bytes);
    }

private:
    void grow(qsizetype needed)
    {
        m_bytes.resize(std::max(2 * m_bytes.size(), m_size + needed));
        m_data = m_bytes.data();
    }

    QByteArray m_bytes;
    char* m_data = nullptr;
    qsizetype m_size = 0;
};

template <typename Matcher>
std::vector<qsizetype> removeRepeatedly(QByteArrayView text, QByteArrayView word,
                                        const Matcher& matcher)
{
    using State = typename Matcher::State;
    const char* const t = text.data();
    const qsizetype n = text.size();
    const qsizetype length = word.size();
    std::vector<qsizetype> positions;
    KeptStates<State> kept(n);
    qsizetype keptSize = 0;
    State state = 0;
    for (qsizetype i = 0; i < n;) {
        if (state == 0) {
            const qsizetype at = nextStart(t, i, n, word[0]);
            kept.pushUnmatched(at - i);
            keptSize += at - i;
            i = at;
            if (i == n)
                break;
        }
        state = matcher.step(state, t[i++]);
        ++keptSize;
        if (qsizetype(state) == length) {
            positions.push_back(keptSize - length + 1);
            keptSize -= length;
            state = kept.cutTo(keptSize);
        } else {
            kept.push(state);
        }
    }
    return positions;
}

// Each occurrence of the word in the text once, left to right, given to `visit` as its 0-based
// start.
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
            visit(i - length);
            state = 0;
        }
    }
}

template <typename Matcher>
ReplacedText replaceOnce(QByteArrayView text, QByteArrayView word, QByteArrayView replacement,
                         qsizetype caret, const Matcher& matcher)
{
    ReplacedText result;
    Output out(text.size());
    qsizetype from = 0;
    qsizetype mark = -1;
    forEachOnce(text, word, matcher, [&](qsizetype at) {
        if (mark < 0 && caret < at + word.size())
            mark = out.size() + std::min(caret, at) - from;
        out.append(text.sliced(from, at - from));
        out.append(replacement);
        from = at + word.size();
        ++result.replacements;
    });
    if (mark < 0)
        mark = out.size() + caret - from;
    out.append(text.sliced(from));
    result.text = out.take();
    result.caret = mark;
    return result;
}

// The repeated replacement as one pass: the kept part is the output, and each replacement is put
// back in front of the unread text, to be read again from the state the kept part ends in. That
// finds exactly the occurrence a search from the beginning would find next, because the kept
// part holds none. Reading the replacements again is the only work beyond one pass, and it is
// what the budget bounds: when it runs out, `moreBudget` may grant more once; then nothing.
template <typename Matcher, typename MoreBudget>
std::optional<ReplacedText> replaceRepeatedly(QByteArrayView text, QByteArrayView word,
                                              QByteArrayView replacement, qsizetype caret,
                                              const Matcher& matcher, qsizetype budget,
                                              MoreBudget&& moreBudget)
{
    using State = typename Matcher::State;
    const char* const t = text.data();
    const qsizetype n = text.size();
    const qsizetype length = word.size();
    ReplacedText result;
    Output out(n + n / 8);
    // The replacements put back and not yet read again: the index of each one's next byte. The
    // last one is read first.
    std::vector<qsizetype> unread;
    KeptStates<State> kept(n);
    State state = 0;
    qsizetype mark = -1;
    qsizetype reread = 0;
    bool extended = false;
    for (qsizetype i = 0;;) {
        char c;
        if (!unread.empty()) {
            qsizetype& next = unread.back();
            c = replacement[next];
            if (++next == replacement.size())
                unread.pop_back();
            if (++reread > budget) {
                if (extended)
                    return std::nullopt;
                extended = true;
                budget += moreBudget();
                if (reread > budget)
                    return std::nullopt;
            }
        } else {
            qsizetype at = i;
            if (state == 0) {
                at = nextStart(t, i, n, word[0]);
                out.append(text.sliced(i, at - i));
                kept.pushUnmatched(at - i);
            }
            if (mark < 0 && caret <= at)
                mark = out.size() - (at - caret);
            i = at;
            if (i == n)
                break;
            c = t[i++];
        }
        out.append(c);
        state = matcher.step(state, c);
        if (qsizetype(state) == length) {
            out.chop(length);
            mark = std::min(mark, out.size());
            state = kept.cutTo(out.size());
            ++result.replacements;
            if (!replacement.isEmpty())
                unread.push_back(0);
        } else {
            kept.push(state);
        }
    }
    result.text = out.take();
    result.caret = mark;
    result.reread = reread;
    return result;
}

template <typename Matcher>
ReplacedText replaceWith(QByteArrayView text, QByteArrayView word, QByteArrayView replacement,
                         qsizetype caret, const Matcher& matcher, qsizetype budget)
{
    if (!replacement.contains(word)) {
        // Some replacements go on forming occurrences for ever (ab by bbaa in abb), others only
        // for very long (ba by ab sorts the text). Allow about a second's work, or eight times
        // that of a single pass where it is more, then settle for the single pass. Counting
        // the single pass's replacements takes a pass of its own, so it waits until the budget
        // without them has run out.
        const auto onceReread = [&] {
            qsizetype once = 0;
            forEachOnce(text, word, matcher, [&](qsizetype) { ++once; });
            return 8 * once * replacement.size();
        };
        if (std::optional<ReplacedText> repeated =
                replaceRepeatedly(text, word, replacement, caret, matcher, budget, onceReread)) {
            return std::move(*repeated);
        }
    }
    ReplacedText once = replaceOnce(text, word, replacement, caret, matcher);
    // Where the word does not occur at all, the repeated search settles at once.
    once.settled = once.replacements == 0;
    once.budgetRanOut = !once.settled && !replacement.contains(word);
    return once;
}

ReplacedText unchanged(QByteArrayView text, qsizetype caret)
{
    ReplacedText result;
    result.text = text.toByteArray();
    result.caret = caret;
    return result;
}

} // namespace

qsizetype rereadBudget(qsizetype textSize)
{
    constexpr qsizetype AboutASecond = qsizetype(1) << 27;
    return std::max(AboutASecond, 8 * textSize);
}

std::vector<qsizetype> positionsRemovingLeftmost(QByteArrayView text, QByteArrayView word)
{
    if (word.isEmpty() || word.size() > text.size())
        return {};
    if (TableMatcher::takes(word))
        return removeRepeatedly(text, word, TableMatcher(word));
    return removeRepeatedly(text, word, BorderMatcher(word));
}

ReplacedText replaceLeftmostRepeatedly(QByteArrayView text, QByteArrayView word,
                                       QByteArrayView replacement, qsizetype caret,
                                       std::optional<qsizetype> budget)
{
    caret = std::clamp<qsizetype>(caret, 0, text.size());
    // A word longer than the text never occurs, however the text would change.
    if (word.isEmpty() || word.size() > text.size())
        return unchanged(text, caret);
    const qsizetype allowed = budget.value_or(rereadBudget(text.size()));
    if (TableMatcher::takes(word))
        return replaceWith(text, word, replacement, caret, TableMatcher(word), allowed);
    return replaceWith(text, word, replacement, caret, BorderMatcher(word), allowed);
}

ReplacedText replaceEachOnce(QByteArrayView text, QByteArrayView word, QByteArrayView replacement,
                             qsizetype caret)
{
    caret = std::clamp<qsizetype>(caret, 0, text.size());
    if (word.isEmpty() || word.size() > text.size())
        return unchanged(text, caret);
    if (TableMatcher::takes(word))
        return replaceOnce(text, word, replacement, caret, TableMatcher(word));
    return replaceOnce(text, word, replacement, caret, BorderMatcher(word));
}
