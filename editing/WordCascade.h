#pragma once

#include <QByteArray>
#include <QByteArrayView>

#include <optional>
#include <vector>

// Searching a text for the leftmost occurrence of a word, removing or replacing it, and
// searching again from the beginning, until the word no longer occurs. Removing an occurrence
// can join the bytes around it into a new one (ab in aabb: removing the ab in the middle
// leaves ab again), and so can an inserted replacement together with its neighbours.
//
// Done literally, each step copies the rest of the text and each search starts over, which is
// quadratic. Here the text is read once: the part kept so far is a stack whose top remembers
// how much of the word it ends with, so that after a removal the search goes on exactly where
// a search from the beginning would find the next occurrence. The word is a case-sensitive
// byte string; the empty word never occurs.

// The 1-based position of every occurrence in the order the repeated search finds them, each
// counted in the text as it is after the earlier occurrences were removed (abcabc, abc: 1, 1;
// aabb, ab: 2, 1).
std::vector<qsizetype> positionsRemovingLeftmost(QByteArrayView text, QByteArrayView word);

struct ReplacedText {
    QByteArray text;
    // Where a caret given at a byte index of the original text stands in the new text: text
    // before it keeps it company, and a caret inside a replaced occurrence moves to where the
    // replacement begins.
    qsizetype caret = 0;
    qsizetype replacements = 0;
    // False when the repeated search did not settle (see replaceLeftmostRepeatedly) and every
    // occurrence of the original text was replaced once instead.
    bool settled = true;
    // The repeated search ran out of its budget: the replacements kept forming occurrences.
    bool budgetRanOut = false;
    // Bytes of replacements read again by the repeated search: its work beyond one pass.
    qsizetype reread = 0;
};

// The bytes of replacements that the repeated search may read again for a text of this size,
// before the work of a single pass is added: about a second of work on a 2-core machine, and
// eight times the text for texts so long that a second would not cover one pass.
qsizetype rereadBudget(qsizetype textSize);

// Replaces the leftmost occurrence by the replacement and searches again from the beginning,
// until the word no longer occurs; occurrences formed by the replacements are replaced too.
// That repetition would never end when the replacement contains the word, and some other
// replacements keep forming new occurrences without end. So with a replacement that contains the
// word, and once the replacements read again exceed rereadBudget() plus eight times the
// replacements of a single left-to-right pass, the result is that of replaceEachOnce() on the
// original text instead. The caret is a 0-based byte index into the text.
// A budget given replaces rereadBudget() (for checks that run the cascade many times over).
ReplacedText replaceLeftmostRepeatedly(QByteArrayView text, QByteArrayView word,
                                       QByteArrayView replacement, qsizetype caret = 0,
                                       std::optional<qsizetype> budget = std::nullopt);

// Replaces each occurrence of the word in the text once, left to right, without looking at
// what the replacements form.
ReplacedText replaceEachOnce(QByteArrayView text, QByteArrayView word, QByteArrayView replacement,
                             qsizetype caret = 0);
