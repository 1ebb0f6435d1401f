#pragma once

#include <QColor>
#include <QString>

#include <array>
#include <optional>

// How one Python highlighter draws the kinds of token it tells apart. It is a plain value: an
// editor builds its own lexer from it (SourceEditor::setHighlighter), so one description can
// serve any number of editors.
//
// A token kind that the description leaves alone is drawn in the editor's plain look: the
// editor's text colour, neither bold nor italic. Only what a highlighter lists differs from it.
class PythonHighlighter {
public:
    enum class Token {
        Comment,
        Identifier,
        Key,    // the language's keywords
        NonKey, // the built-in names (print, len, range, ...)
        Hex,
        Float,
        String,
        Symbol, // operators and decorators
    };
    static constexpr int TokenCount = 8;

    struct Attributes {
        std::optional<QColor> foreground; // none: the editor's plain text colour
        bool bold = false;
        bool italic = false;

        bool isPlain() const { return !foreground && !bold && !italic; }
        friend bool operator==(const Attributes&, const Attributes&) = default;
    };

    // A highlighter of this name that draws every token kind plainly.
    explicit PythonHighlighter(QString name);

    const QString& name() const { return m_name; }
    const Attributes& attributes(Token token) const;
    void setAttributes(Token token, const Attributes& attributes);

    // Text of no token kind: white space, and the few characters the lexer gives no kind,
    // such as a line-continuation backslash or "$". These are shown too, so a dark theme must
    // give them a colour of their own.
    const Attributes& otherText() const { return m_otherText; }
    void setOtherText(const Attributes& attributes) { m_otherText = attributes; }

    // What a style of the Python lexer (QsciLexerPython's style numbers) is drawn with. Styles
    // that belong to no token kind, such as white space, take otherText().
    //
    // The lexer has one style for every number, where the description tells hexadecimal and
    // floating-point numbers apart. Numbers take Float's attributes when the description gives
    // Float any, and Hex's otherwise: with both set (the second highlighter) the decimal
    // numbers that make up nearly all Python source keep the colour meant for them.
    Attributes styleAttributes(int lexerStyle) const;

    // The three highlighters of the window: the first is the editors' look at start and that
    // of the first theme, the others those of the second and third theme. Each is drawn on its
    // theme's background (white, dark brown, black): what a theme leaves to the editor's
    // black plain text must be readable there, so the dark themes fill it in.
    static PythonHighlighter synPythonSyn1();
    static PythonHighlighter synPythonSyn2();
    static PythonHighlighter synPythonSyn3();

    friend bool operator==(const PythonHighlighter&, const PythonHighlighter&) = default;

private:
    QString m_name;
    std::array<Attributes, TokenCount> m_attributes{};
    Attributes m_otherText;
};
