#pragma once

#include <QRect>
#include <QString>

class QFont;
class QsciScintilla;

// The main editor's gutter, from left to right: marks, line numbers from 000, the change bar,
// a separator and folding, 65 pixels in all. Numbers are written for the lines in view only,
// so a large load costs nothing here; each scroll, resize or change of lines writes the ones
// that come into view.
//
// The number column is 25 pixels wide as long as the number of the last line fits in it; a
// larger font or a longer file widens it to what that number needs, so that no number loses
// its first digits. The other parts keep their widths.
class EditorGutter {
public:
    explicit EditorGutter(QsciScintilla& view);

    // Writes the numbers of the lines in view that lack theirs, and widens or narrows the
    // number column when the last line's number has gained or lost a digit.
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
    // Where the number column lies in the component's viewport.
    QRect numberColumn() const;

private:
    long firstLineBelowView() const;
    // Makes the number column as wide as the last line's number needs, with its digits as
    // many of the font's widest digit.
    void fitNumbers();

    QsciScintilla& m_view;
    char m_widestDigit = '0';
    int m_leaning = 0;             // pixels of a digit's ink left of its advance
    int m_fittedDigits = 0;        // 0: not fitted to the font yet
    long m_linesForMoreDigits = 0; // the line count whose last number has one more digit
};

// The debug editor's gutter: line numbers from 1, and a dark grey right margin at column 80.
namespace DebugGutter {
void attach(QsciScintilla& view);
// Makes the number column as wide as four digits in the font of the numbers: called after every
// change of the look, so that a larger font widens it.
void fit(QsciScintilla& view);
// Where the number column lies in the component's viewport.
QRect numberColumn(QsciScintilla& view);
} // namespace DebugGutter
