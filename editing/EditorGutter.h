#pragma once

#include <QString>

class QFont;
class QsciScintilla;

// The main editor's gutter, from left to right: marks, line numbers from 000, the change bar,
// a separator and folding, 65 pixels in all. Numbers are written for the lines in view only,
// so a large load costs nothing here; each scroll, resize or change of lines writes the ones
// that come into view.
class EditorGutter {
public:
    explicit EditorGutter(QsciScintilla& view);

    // Writes the numbers of the lines in view that lack theirs.
    void refreshNumbers();
    // After lines were appended to a text of this many lines: only lines that reach into the
    // view need numbers, so a load line by line stays linear.
    void linesAppended(long linesBefore);
    // The text of the number column beside a line, once the line has been in view.
    QString number(int line) const;
    // Numbers go with the old text; called once the text is gone.
    void forgetNumbers();
    // The gutter's colours and the numbers' font, a bold italic form of the text's: styles of
    // the component, so they are set again after every change of the look.
    void applyLook(const QFont& textFont);

private:
    long firstLineBelowView() const;

    QsciScintilla& m_view;
};

// The debug editor's gutter: line numbers from 1, and a dark grey right margin at column 80.
namespace DebugGutter {
void attach(QsciScintilla& view);
} // namespace DebugGutter
