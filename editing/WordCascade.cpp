#include "editing/WordCascade.h"

#include "editing/WordMatcher.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <optional>

namespace {

using WordMatcher::BorderMatcher;
using WordMatcher::forEachOnce;
using WordMatcher::nextStart;
using WordMatcher::TableMatcher;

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
