#pragma once

class QsciScintilla;

// What the change bar shows beside a line.
enum class LineChange { None, Changed, Saved };

// The main editor's change bar: lines changed since loading are marked yellow, and green once
// saved. The marks live in the component, per line, so they move with the lines.
class ChangeBar {
public:
    // Marker numbers, below those the component keeps for folding.
    static constexpr int ChangedMarker = 20;
    static constexpr int SavedMarker = 21;
    static constexpr int Markers = (1 << ChangedMarker) | (1 << SavedMarker);

    explicit ChangeBar(QsciScintilla& view);

    // Lines from firstLine on were changed: the first alone, or with the lines added after it.
    void markChanged(int firstLine, bool inserted, int linesAdded);
    // Every changed line is shown as saved from now on.
    void markSaved();
    LineChange at(int line) const;
    // Every mark goes; called once the text is gone, since clearing visits every line.
    void forget();

private:
    QsciScintilla& m_view;
};
