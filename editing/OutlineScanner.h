#pragma once

#include "editing/OutlineSpans.h"

#include <QByteArrayView>

class OutlineText;

// What one scan of the editor text finds: the classes and the functions, as spans into it.
struct OutlineEntries {
    OutlineSpans classes;
    OutlineSpans modules;
};

// A plain byte scan, not a Python parser: every "class " and every "def " anywhere in the text
// (inside identifiers, comments and strings too) starts an entry that runs up to, not
// including, the next ":", across line breaks. Keywords may overlap an earlier entry's text,
// duplicates stay, and the comparison is exact (a tab is no space). An entry that would be
// empty (":" right after the keyword) is left out, and so is every keyword with no ":" after
// it at all.
//
// Time and memory stay linear in the text's size however long the entries are.
OutlineEntries findOutlineEntries(QByteArrayView text);

// The edits made to a text since its entries were found, as one: the bytes [from, oldEnd) of
// the text then are the bytes [from, newEnd) of the text now, and everything around them is
// as it was.
struct OutlineEdit {
    qsizetype from = 0;
    qsizetype oldEnd = 0;
    qsizetype newEnd = 0;

    // How far the bytes after the edit have moved.
    qsizetype shift() const { return newEnd - oldEnd; }
    // Takes in one more edit: `removed` bytes at the position (in the text as it is now) gave
    // way to `inserted` bytes.
    void add(qsizetype position, qsizetype removed, qsizetype inserted);
};

// What an edit changes in one list: the rows from `row` on, `removed` of them, give way to
// `inserted`, and every row after them moves by the edit's shift.
struct OutlineSplice {
    qsizetype row = 0;
    qsizetype removed = 0;
    OutlineSpans inserted;
};
struct OutlineChanges {
    OutlineSplice classes;
    OutlineSplice modules;
};

// The entries of the edited text from those found before the edit, without a scan of the whole
// text. A keyword's entry depends only on the bytes from the keyword to the first ":" after it,
// so the entries that can change are those of the keywords after the last ":" before the edit
// that begin before its end: only those are found again. The search for their ":" reads on
// past the edit as far as it has to, so a text with few colons costs more, and at worst one
// pass over the text.
//
// Applied to the entries found before, the changes give exactly what findOutlineEntries() finds
// in the text now.
OutlineChanges outlineChanges(const OutlineSpans& classes, const OutlineSpans& modules,
                              const OutlineText& text, const OutlineEdit& edit);

// The entries of a whole text read from a text source; the same as findOutlineEntries().
OutlineEntries findOutlineEntries(const OutlineText& text);
