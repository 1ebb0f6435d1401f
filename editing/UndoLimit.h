#pragma once

// The editor component keeps every step of its undo history. This keeps the count of the steps
// the user may still take back, at most `limit`, so the history behaves as one that drops its
// oldest step beyond the limit: those steps can no longer be undone, and a document that lost
// one can no longer become unmodified by undoing.
class UndoLimit {
public:
    static constexpr int DefaultLimit = 1024;

    explicit UndoLimit(int limit = DefaultLimit) : m_limit(limit) {}

    // A user edit that starts a new step; an edit that joins the last step passes false. Either
    // empties the redo stack.
    void recorded(bool startsStep);
    // Called before the component takes back or re-applies one step.
    void undone();
    void redone();
    // The history is gone (a load, a whole-text replacement).
    void discard();
    // The text holds changes that no undo can take back (a text brought back after a crash):
    // as after dropped steps, undoing never makes it unmodified.
    void keepModified() { m_dropped = true; }

    bool canUndo() const { return m_undoable > 0; }
    bool canRedo() const { return m_redoable > 0; }
    bool hasDropped() const { return m_dropped; }
    int undoable() const { return m_undoable; }

private:
    int m_limit;
    int m_undoable = 0;
    int m_redoable = 0;
    bool m_dropped = false;
};
