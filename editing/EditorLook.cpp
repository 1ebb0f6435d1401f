#include "editing/EditorLook.h"

#include <Qsci/qscilexerpython.h>
#include <Qsci/qsciscintilla.h>

namespace {

using S = QsciScintillaBase;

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

void setStyle(QsciScintilla& view, int style, const QColor& foreground, const QColor& background,
              const QFont& font)
{
    view.SendScintilla(S::SCI_STYLESETFORE, style, foreground);
    view.SendScintilla(S::SCI_STYLESETBACK, style, background);
    view.SendScintilla(S::SCI_STYLESETFONT, style, font.family().toUtf8().constData());
    view.SendScintilla(S::SCI_STYLESETSIZEFRACTIONAL, style,
                       long(font.pointSizeF() * kSizeMultiplier + 0.5));
    // A negative weight is taken as Qt's own, as the lexer's styles pass it.
    view.SendScintilla(S::SCI_STYLESETWEIGHT, style, -font.weight());
    view.SendScintilla(S::SCI_STYLESETITALIC, style, font.italic());
}

EditorLook::EditorLook(QsciScintilla& view) : m_view(view)
{
    m_font = QFont(QStringLiteral("Courier New"));
    m_font.setStyleHint(QFont::TypeWriter);
    m_font.setFixedPitch(true);
    m_font.setPixelSize(13);
    setHighlighter(PythonHighlighter::synPythonSyn1());
}

EditorLook::~EditorLook() = default;

void EditorLook::setBackground(const QColor& colour)
{
    m_background = colour;
    apply();
}

void EditorLook::setHighlighter(const PythonHighlighter& highlighter)
{
    m_highlighter = highlighter;
    if (!m_lexer) {
        // One lexer per editor, kept across highlighter changes: apply() sets every one of its
        // styles, and swapping lexers would make the component reset all its styles.
        m_lexer = new PythonLexer(&m_view);
        m_view.setLexer(m_lexer);
    }
    apply();
}

void EditorLook::removeHighlighter()
{
    m_highlighter.reset();
    if (m_lexer) {
        // Leaving the lexer resets every style of the component, margins included.
        m_view.setLexer(nullptr);
        delete m_lexer;
        m_lexer = nullptr;
    }
    apply();
}

std::optional<QString> EditorLook::highlighterName() const
{
    if (!m_highlighter)
        return std::nullopt;
    return m_highlighter->name();
}

void EditorLook::setFont(const QFont& font)
{
    m_font = font;
    apply();
}

void EditorLook::whenApplied(std::function<void(const QFont&)> apply)
{
    m_applied = std::move(apply);
    if (m_applied)
        m_applied(drawnFont());
}

QFont EditorLook::drawnFont() const
{
    if (m_font.pointSizeF() > 0)
        return m_font;
    QFont font = m_font;
    font.setPointSizeF(m_font.pixelSize() * 72.0 / m_view.logicalDpiY());
    return font;
}

// Sets every style from the background, the font and the highlighter, whatever they were
// before. Everything else that sets styles of the component (margins, braces) must be set
// again afterwards: leaving the lexer resets them all.
void EditorLook::apply()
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
        m_view.setColor(kPlainText);
        m_view.setPaper(m_background);
        m_view.setFont(font);
        for (int style = 1; style < kLexerStyles; ++style)
            setStyle(m_view, style, kPlainText, m_background, font);
    }
    // The default style paints the area past the end of the text and of each line.
    setStyle(m_view, S::STYLE_DEFAULT, kPlainText, m_background, font);
    if (m_applied)
        m_applied(font);
    // The text keeps its colour on a dark theme, but the caret must stay visible.
    m_view.setCaretForegroundColor(m_background.lightness() < 128 ? Qt::white : Qt::black);
}

QColor EditorLook::styleForeground(int style) const
{
    return fromScintillaColour(m_view.SendScintilla(S::SCI_STYLEGETFORE, style));
}

QColor EditorLook::stylePaper(int style) const
{
    return fromScintillaColour(m_view.SendScintilla(S::SCI_STYLEGETBACK, style));
}

QFont EditorLook::styleFont(int style) const
{
    QByteArray family(
        int(m_view.SendScintilla(S::SCI_STYLEGETFONT, style, static_cast<const char*>(nullptr))),
        '\0');
    m_view.SendScintilla(S::SCI_STYLEGETFONT, style, family.data());
    QFont font(QString::fromUtf8(family));
    font.setPointSizeF(double(m_view.SendScintilla(S::SCI_STYLEGETSIZEFRACTIONAL, style)) /
                       kSizeMultiplier);
    // Negative: a Qt weight passed through as it is; otherwise Scintilla's, on the same scale.
    const long weight = m_view.SendScintilla(S::SCI_STYLEGETWEIGHT, style);
    font.setWeight(QFont::Weight(weight < 0 ? -weight : weight));
    font.setItalic(m_view.SendScintilla(S::SCI_STYLEGETITALIC, style) != 0);
    return font;
}

int EditorLook::storedStyle(long position) const
{
    return int(m_view.SendScintilla(S::SCI_GETSTYLEAT, static_cast<unsigned long>(position)));
}

void EditorLook::styleRange(long from, long to)
{
    m_view.SendScintilla(S::SCI_COLOURISE, from, to);
}

bool EditorLook::styledToEnd() const
{
    return m_view.SendScintilla(S::SCI_GETENDSTYLED) >= m_view.SendScintilla(S::SCI_GETLENGTH);
}

// The lines in view are styled at once, as if nothing before them were open (a string or a
// bracket), and the styled text is set back to where it was, so the idle styling goes on from
// there and styles them again once it knows what comes before them.
void EditorLook::styleViewAhead()
{
    // Below this the component's own slice of styling before each drawing catches up.
    constexpr long kFarAhead = 256 * 1024;
    const long styled = m_view.SendScintilla(S::SCI_GETENDSTYLED);
    const long firstLine = m_view.SendScintilla(S::SCI_DOCLINEFROMVISIBLE,
                                                m_view.SendScintilla(S::SCI_GETFIRSTVISIBLELINE));
    const long viewStart = m_view.SendScintilla(S::SCI_POSITIONFROMLINE, firstLine);
    if (!m_lexer || viewStart - styled < kFarAhead)
        return;
    const long lastLine = firstLine + m_view.SendScintilla(S::SCI_LINESONSCREEN) + 1;
    const long viewEnd = lastLine + 1 < m_view.SendScintilla(S::SCI_GETLINECOUNT)
                             ? m_view.SendScintilla(S::SCI_POSITIONFROMLINE, lastLine + 1)
                             : m_view.SendScintilla(S::SCI_GETLENGTH);
    m_view.SendScintilla(S::SCI_COLOURISE, viewStart, viewEnd);
    m_view.SendScintilla(S::SCI_STARTSTYLING, styled, 0L);
}

// Styling while drawing may change the folding of lines beyond what is drawn; the component then
// gives up that drawing and draws the whole view again. Styled beforehand, the changes only mark
// what they touch.
void EditorLook::styleRestOfView()
{
    const long styled = m_view.SendScintilla(S::SCI_GETENDSTYLED);
    const long firstLine = m_view.SendScintilla(S::SCI_DOCLINEFROMVISIBLE,
                                                m_view.SendScintilla(S::SCI_GETFIRSTVISIBLELINE));
    if (!m_lexer || styled < m_view.SendScintilla(S::SCI_POSITIONFROMLINE, firstLine))
        return;
    const long lastLine = m_view.SendScintilla(S::SCI_DOCLINEFROMVISIBLE,
                                               m_view.SendScintilla(S::SCI_GETFIRSTVISIBLELINE) +
                                                   m_view.SendScintilla(S::SCI_LINESONSCREEN) + 1);
    const long viewEnd = lastLine + 1 < m_view.SendScintilla(S::SCI_GETLINECOUNT)
                             ? m_view.SendScintilla(S::SCI_POSITIONFROMLINE, lastLine + 1)
                             : m_view.SendScintilla(S::SCI_GETLENGTH);
    if (styled >= viewEnd)
        return;
    const long from = m_view.SendScintilla(S::SCI_POSITIONFROMLINE,
                                           m_view.SendScintilla(S::SCI_LINEFROMPOSITION, styled));
    m_view.SendScintilla(S::SCI_COLOURISE, from, viewEnd);
}
