#pragma once

class OutlineModel;
class QAbstractItemView;
class SourceEditor;

// The outline of the editor text: the classes and the functions found in it, in two lists,
// and the jump from an entry to its text. Nothing is incremental: every rescan reads the whole
// text and rebuilds both lists from nothing.
class Outline {
public:
    Outline(SourceEditor& editor, OutlineModel& classes, OutlineModel& modules);

    // Rebuilds both lists from the editor's text as it is now.
    void rescan();

    // Whether an edit updates the lists from the edit alone (the default) or rescans the
    // whole text; the two always give the same lists, and the second is kept to compare them.
    void setIncremental(bool incremental) { m_incremental = incremental; }
    bool incremental() const { return m_incremental; }

    // Selects in the editor the first occurrence of the list's selected entry (which need not
    // be its definition), scrolled into view; the keyboard focus stays where it is. With no
    // entry selected, or one that is not in the text, the selection runs from offset 0 to the
    // entry's length, which the editor reads from the start of its text.
    void selectEntryOf(const QAbstractItemView& list);

private:
    SourceEditor& m_editor;
    OutlineModel& m_classes;
    OutlineModel& m_modules;
    bool m_incremental = true;
};
