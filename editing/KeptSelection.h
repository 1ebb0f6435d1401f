#pragma once

#include <functional>
#include <optional>

class QsciScintilla;

// A selected range of the buffer: where it is anchored and where its caret is.
struct SelectedRange {
    long anchor = 0;
    long caret = 0;
    bool isEmpty() const { return anchor == caret; }
    long start() const { return anchor < caret ? anchor : caret; }
    long end() const { return anchor < caret ? caret : anchor; }
    bool operator==(const SelectedRange&) const = default;
};

// The persistent selection of the main editor: while an edit acts at the caret (typing,
// deleting, pasting), the selected range is kept aside, moved along by the edit, and shown
// again afterwards as a second selection beside the caret.
class KeptSelection {
public:
    // Draws the kept range like the selection, without a caret of its own.
    explicit KeptSelection(QsciScintilla& view);

    // Runs an edit at the caret, keeping the selection, if there is one.
    void editKeeping(const std::function<void()>& edit);
    // A change about to be made while an edit runs.
    void noteChange(long position, bool inserted, long length);

    // Where a change moves one end of the kept range. Text inserted at the start of the range
    // stays outside it, as does text inserted at its end; deleted text takes the part of the
    // range it covered with it.
    static SelectedRange moved(SelectedRange range, long position, bool inserted, long length);

    // The selection of any editor: the kept range while one is shown, the component's own
    // selection otherwise; nothing when no text is selected.
    static std::optional<SelectedRange> current(const QsciScintilla& view);
    static bool shown(const QsciScintilla& view);
    // Back to one selection: the caret alone.
    static void drop(QsciScintilla& view);

private:
    QsciScintilla& m_view;
    std::optional<SelectedRange> m_kept; // while an edit runs
};
