#pragma once

#include "editing/OutlineScanner.h"

#include <QList>
#include <QMetaObject>

#include <memory>
#include <optional>

class OutlineModel;
class OutlineText;
class QAbstractItemView;
class SourceEditor;

// The outline of the editor text: the classes and the functions found in it, in two lists,
// and the jump from an entry to its text.
//
// After a recorded edit the lists come out exactly as a scan of the whole text would leave
// them, but only the part of the text the edit can have changed is scanned again, and only
// the rows that changed are announced to the views. A change of the text that is not an edit
// (a load through the line list, a replace of the whole text) leaves the lists as they are,
// reading their entries from a copy of the text they were found in, until the next rescan.
class Outline {
public:
    Outline(SourceEditor& editor, OutlineModel& classes, OutlineModel& modules);
    ~Outline();
    Outline(const Outline&) = delete;
    Outline& operator=(const Outline&) = delete;

    // Rebuilds both lists from the editor's text as it is now.
    void rescan();
    // After a recorded edit: brings both lists up to date with the editor's text, from the
    // edits alone while the lists follow the text, by a rescan otherwise.
    void followEdits();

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
    void noteEdit(long position, long removed, long inserted);
    void keepShownEntries();

    SourceEditor& m_editor;
    OutlineModel& m_classes;
    OutlineModel& m_modules;
    std::shared_ptr<const OutlineText> m_text; // the editor's buffer
    bool m_incremental = true;
    // The lists hold the entries of the editor's text but for the edits in m_edit.
    bool m_following = false;
    std::optional<OutlineEdit> m_edit;
    QList<QMetaObject::Connection> m_connections;
};
