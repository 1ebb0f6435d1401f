#include "editing/PythonHighlighter.h"

#include <Qsci/qscilexerpython.h>

#include <utility>

namespace {

using Token = PythonHighlighter::Token;
using Attributes = PythonHighlighter::Attributes;

constexpr int index(Token token)
{
    return static_cast<int>(token);
}

Attributes coloured(QColor colour, bool bold = false, bool italic = false)
{
    return Attributes{colour, bold, italic};
}

// The token kind a lexer style draws, if any.
std::optional<Token> tokenOf(int lexerStyle)
{
    switch (lexerStyle) {
    case QsciLexerPython::Comment:
    case QsciLexerPython::CommentBlock:
        return Token::Comment;
    case QsciLexerPython::Identifier:
    case QsciLexerPython::ClassName:
    case QsciLexerPython::FunctionMethodName:
        return Token::Identifier;
    case QsciLexerPython::Keyword:
        return Token::Key;
    case QsciLexerPython::HighlightedIdentifier:
        return Token::NonKey;
    case QsciLexerPython::SingleQuotedString:
    case QsciLexerPython::DoubleQuotedString:
    case QsciLexerPython::TripleSingleQuotedString:
    case QsciLexerPython::TripleDoubleQuotedString:
    case QsciLexerPython::UnclosedString:
    case QsciLexerPython::SingleQuotedFString:
    case QsciLexerPython::DoubleQuotedFString:
    case QsciLexerPython::TripleSingleQuotedFString:
    case QsciLexerPython::TripleDoubleQuotedFString:
        return Token::String;
    case QsciLexerPython::Operator:
    case QsciLexerPython::Decorator:
        return Token::Symbol;
    default:
        return std::nullopt; // white space and anything the lexer may add later
    }
}

} // namespace

PythonHighlighter::PythonHighlighter(QString name) : m_name(std::move(name)) {}

const PythonHighlighter::Attributes& PythonHighlighter::attributes(Token token) const
{
    return m_attributes[size_t(index(token))];
}

void PythonHighlighter::setAttributes(Token token, const Attributes& attributes)
{
    m_attributes[size_t(index(token))] = attributes;
}

PythonHighlighter::Attributes PythonHighlighter::styleAttributes(int lexerStyle) const
{
    if (lexerStyle == QsciLexerPython::Number) {
        const Attributes& floats = attributes(Token::Float);
        return floats.isPlain() ? attributes(Token::Hex) : floats;
    }
    const std::optional<Token> token = tokenOf(lexerStyle);
    return token ? attributes(*token) : m_otherText;
}

PythonHighlighter PythonHighlighter::synPythonSyn1()
{
    PythonHighlighter h(QStringLiteral("SynPythonSyn1"));
    h.setAttributes(Token::Identifier, Attributes{std::nullopt, true, false});
    h.setAttributes(Token::Key, coloured(QColor(0xC2, 0x70, 0xE2)));
    h.setAttributes(Token::Hex, coloured(QColor(0x5B, 0xD0, 0x5F)));
    h.setAttributes(Token::String, Attributes{std::nullopt, false, true});
    return h;
}

PythonHighlighter PythonHighlighter::synPythonSyn2()
{
    PythonHighlighter h(QStringLiteral("SynPythonSyn2"));
    h.setAttributes(Token::Comment, coloured(QColor(0xDB, 0xF9, 0xDC)));
    h.setAttributes(Token::Identifier, coloured(QColor(0x7A, 0xD5, 0xDE)));
    h.setAttributes(Token::Key, coloured(QColor(0xD3, 0xAD, 0x54), false, true));
    h.setAttributes(Token::NonKey, coloured(QColor(0x93, 0x93, 0xFF)));
    h.setAttributes(Token::Hex, coloured(QColor(0xC8, 0xF0, 0xCA)));
    h.setAttributes(Token::Float, coloured(QColor(0x7C, 0x53, 0x47)));
    h.setAttributes(Token::String, coloured(QColor(0xB9, 0xB3, 0x68), true));
    h.setAttributes(Token::Symbol, coloured(QColor(0xF0, 0x99, 0xEE)));
    h.setOtherText(coloured(QColor(0xE6, 0xD8, 0xB8))); // sand, 7:1 on the brown
    return h;
}

PythonHighlighter PythonHighlighter::synPythonSyn3()
{
    PythonHighlighter h(QStringLiteral("SynPythonSyn3"));
    h.setAttributes(Token::Identifier, coloured(QColor(0x00, 0xCC, 0x33)));
    h.setAttributes(Token::Key, coloured(QColor(0xBD, 0xAA, 0xF0)));
    h.setAttributes(Token::NonKey, coloured(QColor(0xC0, 0xDC, 0xC0))); // "money green"
    h.setAttributes(Token::Float, coloured(QColor(0xCA, 0xCA, 0x00)));
    h.setAttributes(Token::String, coloured(QColor(0x35, 0xCA, 0x50), false, true));
    h.setAttributes(Token::Symbol, coloured(QColor(0xE6, 0x39, 0x3E)));
    // Left to the plain black text, these would vanish into the black background. Comments
    // stay quieter than code (7.5:1); hex numbers keep to the yellow of the other numbers.
    h.setAttributes(Token::Comment, coloured(QColor(0x7F, 0xA3, 0x8A)));
    h.setAttributes(Token::Hex, coloured(QColor(0xDA, 0xDA, 0x5A)));
    h.setOtherText(coloured(QColor(0xB0, 0xC4, 0xB0)));
    return h;
}
