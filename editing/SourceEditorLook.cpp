#include "editing/SourceEditor.h"

#include <QFont>
#include <Qsci/qscilexerpython.h>

namespace {

// The editor's plain text colour: tokens a highlighter leaves alone, and text without one.
const QColor kPlainText = Qt::black;

// Scintilla gives font sizes in hundredths of a point.
constexpr double kSizeMultiplier = int(QsciScintillaBase::SC_FONT_SIZE_MULTIPLIER);

// The lexer styles are numbered below the component's own (margins, braces, ...) from 32 on.
constexpr int kLexerStyles = QsciScintillaBase::STYLE_DEFAULT;

// The Python lexer with today's word lists. The component's own lists are those of Python 2,
// where print and exec are keywords; here they are built-ins like len, so they are drawn as
// NonKey, and True, False, async, await and nonlocal are keywords.
class PythonLexer : public QsciLexerPython {
public:
    using QsciLexerPython::QsciLexerPython;

    const char* keywords(int set) const override
    {
        switch (set) {
        case 1:
            return "False None True and as assert async await break class continue def del "
                   "elif else except finally for from global if import in is lambda nonlocal "
                   "not or pass raise return try while with yield";
        case 2:
            return "__import__ abs aiter all anext any ascii bin bool breakpoint bytearray "
                   "bytes callable chr classmethod compile complex delattr dict dir divmod "
                   "enumerate eval exec filter float format frozenset getattr globals hasattr "
                   "hash help hex id input int isinstance issubclass iter len list locals map "
                   "max memoryview min next object oct open ord pow print property range repr "
                   "reversed round set setattr slice sorted staticmethod str sum super tuple "
                   "type vars zip";
        default:
            return QsciLexerPython::keywords(set);
        }
    }
};

QColor fromScintillaColour(long value)
{
    return QColor(int(value & 0xff), int((value >> 8) & 0xff), int((value >> 16) & 0xff));
}

} // namespace

// --- the look

void SourceEditor::setBackgroundColour(const QColor& colour)
{
    m_background = colour;
    applyLook();
}

void SourceEditor::setHighlighter(const PythonHighlighter& highlighter)
{
    m_highlighter = highlighter;
    if (!m_lexer) {
        // One lexer per editor, kept across highlighter changes: applyLook() sets every one of
        // its styles, and swapping lexers would make the component reset all its styles.
        m_lexer = new PythonLexer(this);
        setLexer(m_lexer);
    }
    applyLook();
}

void SourceEditor::removeHighlighter()
{
    m_highlighter.reset();
    if (m_lexer) {
        // Leaving the lexer resets every style of the component, margins included.
        setLexer(nullptr);
        delete m_lexer;
        m_lexer = nullptr;
    }
    applyLook();
}

std::optional<QString> SourceEditor::highlighterName() const
{
    if (!m_highlighter)
        return std::nullopt;
    return m_highlighter->name();
}

void SourceEditor::setEditorFont(const QFont& font)
{
    m_font = font;
    applyLook();
}

QFont SourceEditor::drawnFont() const
{
    if (m_font.pointSizeF() > 0)
        return m_font;
    QFont font = m_font;
    font.setPointSizeF(m_font.pixelSize() * 72.0 / logicalDpiY());
    return font;
}

void SourceEditor::sendStyle(int style, const QColor& foreground, const QFont& font)
{
    SendScintilla(SCI_STYLESETFORE, style, foreground);
    SendScintilla(SCI_STYLESETBACK, style, m_background);
    SendScintilla(SCI_STYLESETFONT, style, font.family().toUtf8().constData());
    SendScintilla(SCI_STYLESETSIZEFRACTIONAL, style,
                  long(font.pointSizeF() * kSizeMultiplier + 0.5));
    // A negative weight is taken as Qt's own, as the lexer's styles pass it.
    SendScintilla(SCI_STYLESETWEIGHT, style, -font.weight());
    SendScintilla(SCI_STYLESETITALIC, style, font.italic());
}

// Sets every style from the background, the font and the highlighter, whatever they were
// before. Everything else that sets styles of the component (margins, braces) must be set
// again here: leaving the lexer resets them all.
void SourceEditor::applyLook()
{
    const QFont font = drawnFont();
    if (m_lexer) {
        m_lexer->setDefaultColor(kPlainText);
        m_lexer->setDefaultPaper(m_background);
        m_lexer->setDefaultFont(font);
        for (int style = 0; style < kLexerStyles; ++style) {
            if (m_lexer->description(style).isEmpty())
                continue;
            const PythonHighlighter::Attributes drawn = m_highlighter->styleAttributes(style);
            QFont styleFont = font;
            if (drawn.bold)
                styleFont.setBold(true);
            if (drawn.italic)
                styleFont.setItalic(true);
            m_lexer->setColor(drawn.foreground.value_or(kPlainText), style);
            m_lexer->setPaper(m_background, style);
            m_lexer->setFont(styleFont, style);
        }
    } else {
        // The component's own plain look covers the default style and style 0, which is all
        // text without a lexer; the other styles follow so none keeps a highlighter's look.
        setColor(kPlainText);
        setPaper(m_background);
        setFont(font);
        for (int style = 1; style < kLexerStyles; ++style)
            sendStyle(style, kPlainText, font);
    }
    // The default style paints the area past the end of the text and of each line.
    sendStyle(STYLE_DEFAULT, kPlainText, font);
    applyGutterLook();
    // The text keeps its colour on a dark theme, but the caret must stay visible.
    setCaretForegroundColor(m_background.lightness() < 128 ? Qt::white : Qt::black);
}

QColor SourceEditor::styleForeground(int style) const
{
    return fromScintillaColour(SendScintilla(SCI_STYLEGETFORE, style));
}

QColor SourceEditor::stylePaper(int style) const
{
    return fromScintillaColour(SendScintilla(SCI_STYLEGETBACK, style));
}

QFont SourceEditor::styleFont(int style) const
{
    QByteArray family(
        int(SendScintilla(SCI_STYLEGETFONT, style, static_cast<const char*>(nullptr))), '\0');
    SendScintilla(SCI_STYLEGETFONT, style, family.data());
    QFont font(QString::fromUtf8(family));
    font.setPointSizeF(double(SendScintilla(SCI_STYLEGETSIZEFRACTIONAL, style)) / kSizeMultiplier);
    // Negative: a Qt weight passed through as it is; otherwise Scintilla's, on the same scale.
    const long weight = SendScintilla(SCI_STYLEGETWEIGHT, style);
    font.setWeight(QFont::Weight(weight < 0 ? -weight : weight));
    font.setItalic(SendScintilla(SCI_STYLEGETITALIC, style) != 0);
    return font;
}

int SourceEditor::styleAt(int line, int column) const
{
    if (line < 0 || line >= lineCount())
        return -1;
    const long position = lineStart(line) + column;
    if (column < 0 || position >= lineEnd(line))
        return -1;
    // The lexer styles text when it is drawn; style the whole line without drawing (a word
    // cut short at the end of the styled range would be styled by what it starts with).
    // Past the last line the start of the next one is -1: to the end of the text.
    SendScintilla(SCI_COLOURISE, 0, lineStart(line + 1));
    return int(SendScintilla(SCI_GETSTYLEAT, static_cast<unsigned long>(position)));
}
