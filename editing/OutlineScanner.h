#pragma once

#include "editing/OutlineSpans.h"

#include <QByteArrayView>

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
