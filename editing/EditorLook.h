#pragma once

#include "editing/PythonHighlighter.h"

#include <QColor>
#include <QFont>

#include <functional>
#include <optional>

class QsciLexerPython;
class QsciScintilla;

// Sets one style of the component: colours and font.
void setStyle(QsciScintilla& view, int style, const QColor& foreground, const QColor& background,
              const QFont& font);

// How an editor draws its text: the background, the highlighter (the component's Python lexer
// with the highlighter's colours) and the font. Not part of the document: changing it is no
// edit. Starts with the first highlighter, a white background and Courier New, 13 pixels.
class EditorLook {
public:
    explicit EditorLook(QsciScintilla& view);
    ~EditorLook();
    EditorLook(const EditorLook&) = delete;
    EditorLook& operator=(const EditorLook&) = delete;

    // The paper of every style and of the area past the text; kept across highlighter changes.
    void setBackground(const QColor& colour);
    QColor background() const { return m_background; }
    void setHighlighter(const PythonHighlighter& highlighter);
    // Plain text from now on, still in the editor's font and background.
    void removeHighlighter();
    std::optional<QString> highlighterName() const;
    // A style adds its highlighter's bold or italic to the font's own. A font sized in pixels is
    // drawn at the size in points that gives as many pixels on this screen.
    void setFont(const QFont& font);
    QFont font() const { return m_font; }

    // Every change of the look resets the component's styles: whoever keeps styles of its own
    // sets them again here, given the font the text is drawn in.
    void whenApplied(std::function<void(const QFont&)> apply);

    // The look as the component draws it, read back from it.
    QColor styleForeground(int style) const;
    QColor stylePaper(int style) const;
    QFont styleFont(int style) const;
    // The style stored for the byte at this position, as styled so far.
    int storedStyle(long position) const;
    // Styles the text between the positions now (-1: to the end).
    void styleRange(long from, long to);
    // Whether the styling has reached the end of the text.
    bool styledToEnd() const;

    // The lines in view lie far beyond the styled text (a jump to the end of a large file):
    // they are styled at once before they are drawn.
    void styleViewAhead();
    // The styling stops inside the view (after an edit): the rest of the view is styled now,
    // so that drawing it finds nothing left to style. Asks for the whole view to be drawn.
    void styleRestOfView();

private:
    void apply();
    QFont drawnFont() const;

    QsciScintilla& m_view;
    std::optional<PythonHighlighter> m_highlighter;
    QsciLexerPython* m_lexer = nullptr; // owned by the view; there while m_highlighter is
    QColor m_background = Qt::white;
    QFont m_font;
    std::function<void(const QFont&)> m_applied;
};
