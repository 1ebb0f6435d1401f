#include "editing/PythonHighlighter.h"
#include "editing/SourceEditor.h"
#include "support/FailOnWarnings.h"

#include <QSignalSpy>
#include <QTest>
#include <Qsci/qscilexerpython.h>

#include <algorithm>
#include <cmath>

using Token = PythonHighlighter::Token;
using Lines = QList<QByteArray>;

namespace {

// The styles the Python lexer draws text with: 0 (white space) to 19.
constexpr int kFirstStyle = QsciLexerPython::Default;
constexpr int kLastStyle = QsciLexerPython::TripleDoubleQuotedFString;
constexpr int kDefaultStyle = QsciScintillaBase::STYLE_DEFAULT;

PythonHighlighter highlighter(int number)
{
    switch (number) {
    case 1:
        return PythonHighlighter::synPythonSyn1();
    case 2:
        return PythonHighlighter::synPythonSyn2();
    default:
        return PythonHighlighter::synPythonSyn3();
    }
}

// The colour as the settings store it: red + 256 * green + 65536 * blue.
int storedValue(const QColor& colour)
{
    return colour.red() + 256 * colour.green() + 65536 * colour.blue();
}

// The size in points the editor draws a font with.
double drawnPointSize(const QFont& font, const QWidget& on)
{
    return font.pointSizeF() > 0 ? font.pointSizeF() : font.pixelSize() * 72.0 / on.logicalDpiY();
}

struct StyleLook {
    QColor foreground;
    QColor paper;
    QString family;
    int hundredthsOfPoint;
    bool bold;
    bool italic;

    friend bool operator==(const StyleLook&, const StyleLook&) = default;
};

StyleLook lookOf(const SourceEditor& editor, int style)
{
    const QFont font = editor.styleFont(style);
    return {editor.styleForeground(style),
            editor.stylePaper(style),
            font.family(),
            int(std::lround(font.pointSizeF() * 100)),
            font.bold(),
            font.italic()};
}

QList<StyleLook> looksOf(const SourceEditor& editor)
{
    QList<StyleLook> looks;
    for (int style = kFirstStyle; style <= kLastStyle; ++style)
        looks.append(lookOf(editor, style));
    looks.append(lookOf(editor, kDefaultStyle));
    return looks;
}

enum class LookChange { Background, Highlighter, RemoveHighlighter, Font };

// The themes' backgrounds, by theme number.
const QColor kThemeBackgrounds[] = {QColor(255, 255, 255), QColor(80, 64, 52), QColor(0, 0, 0)};

// WCAG 2's minimum contrast for text below 18 pt (14 pt bold): the editor draws 13 pixels.
constexpr double kMinimumContrast = 4.5;

// WCAG 2's relative luminance of an sRGB colour.
double relativeLuminance(const QColor& colour)
{
    const auto linear = [](double channel) {
        return channel <= 0.03928 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(colour.redF()) + 0.7152 * linear(colour.greenF()) +
           0.0722 * linear(colour.blueF());
}

double contrastRatio(const QColor& a, const QColor& b)
{
    const double first = relativeLuminance(a);
    const double second = relativeLuminance(b);
    return (std::max(first, second) + 0.05) / (std::min(first, second) + 0.05);
}

} // namespace

Q_DECLARE_METATYPE(LookChange)

class TestHighlighter : public QObject {
    Q_OBJECT

private slots:
    void init() { failOnWarnings(); }
    // --- the three highlighters as the editor draws them
    void listedAttributesAreDrawn_data();
    void listedAttributesAreDrawn();
    void coloursHaveTheirStoredValues_data();
    void coloursHaveTheirStoredValues();
    void tokensAreDrawnInTheirKindsStyle_data();
    void tokensAreDrawnInTheirKindsStyle();
    void everyStyleIsReadableOnItsTheme_data();
    void everyStyleIsReadableOnItsTheme();

    // --- start, themes, removing the highlighter
    void editorStartsWithFirstHighlighterOnWhite();
    void themeBackgroundOutlivesItsHighlighter_data();
    void themeBackgroundOutlivesItsHighlighter();
    void selectingThemeOneAgainRestoresTheStartLook_data();
    void selectingThemeOneAgainRestoresTheStartLook();
    void removedHighlighterLeavesPlainText();

    // --- font
    void fontReachesEveryStyle_data();
    void fontReachesEveryStyle();

    // --- the look is not part of the document
    void lookChangesAreNotEdits_data();
    void lookChangesAreNotEdits();
};

// --- the three highlighters as the editor draws them

void TestHighlighter::listedAttributesAreDrawn_data()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<int>("style");
    QTest::addColumn<QColor>("foreground");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<bool>("italic");

    const QColor plain = Qt::black;
    auto row = [](const char* name, int number, int style, QColor foreground, bool bold,
                  bool italic) {
        QTest::newRow(name) << number << style << foreground << bold << italic;
    };
    using L = QsciLexerPython;

    row("1: identifiers bold in the plain colour", 1, L::Identifier, plain, true, false);
    row("1: function names drawn as identifiers", 1, L::FunctionMethodName, plain, true, false);
    row("1: keywords #C270E2", 1, L::Keyword, QColor(0xC2, 0x70, 0xE2), false, false);
    row("1: numbers take Hex's colour while Float is plain", 1, L::Number, QColor(0x5B, 0xD0, 0x5F),
        false, false);
    row("1: strings italic in the plain colour", 1, L::DoubleQuotedString, plain, false, true);
    row("1: f-strings drawn as strings", 1, L::SingleQuotedFString, plain, false, true);
    row("1: unlisted comments stay plain", 1, L::Comment, plain, false, false);
    row("1: unlisted built-ins stay plain", 1, L::HighlightedIdentifier, plain, false, false);
    row("1: unlisted operators stay plain", 1, L::Operator, plain, false, false);
    row("1: text of no token kind stays plain", 1, L::Default, plain, false, false);

    row("2: comments #DBF9DC", 2, L::Comment, QColor(0xDB, 0xF9, 0xDC), false, false);
    row("2: block comments drawn as comments", 2, L::CommentBlock, QColor(0xDB, 0xF9, 0xDC), false,
        false);
    row("2: class names drawn as identifiers #7AD5DE", 2, L::ClassName, QColor(0x7A, 0xD5, 0xDE),
        false, false);
    row("2: keywords #D3AD54 italic", 2, L::Keyword, QColor(0xD3, 0xAD, 0x54), false, true);
    row("2: built-ins #9393FF", 2, L::HighlightedIdentifier, QColor(0x93, 0x93, 0xFF), false,
        false);
    row("2: numbers take Float's colour over Hex's", 2, L::Number, QColor(0x7C, 0x53, 0x47), false,
        false);
    row("2: triple-quoted strings #B9B368 bold", 2, L::TripleSingleQuotedString,
        QColor(0xB9, 0xB3, 0x68), true, false);
    row("2: unclosed strings drawn as strings", 2, L::UnclosedString, QColor(0xB9, 0xB3, 0x68),
        true, false);
    row("2: decorators drawn as symbols #F099EE", 2, L::Decorator, QColor(0xF0, 0x99, 0xEE), false,
        false);
    row("2: text of no token kind #E6D8B8, not black on the brown", 2, L::Default,
        QColor(0xE6, 0xD8, 0xB8), false, false);

    row("3: identifiers #00CC33", 3, L::Identifier, QColor(0x00, 0xCC, 0x33), false, false);
    row("3: keywords #BDAAF0", 3, L::Keyword, QColor(0xBD, 0xAA, 0xF0), false, false);
    row("3: built-ins money green", 3, L::HighlightedIdentifier, QColor(0xC0, 0xDC, 0xC0), false,
        false);
    row("3: numbers take Float's colour", 3, L::Number, QColor(0xCA, 0xCA, 0x00), false, false);
    row("3: strings #35CA50 italic", 3, L::TripleDoubleQuotedFString, QColor(0x35, 0xCA, 0x50),
        false, true);
    row("3: operators #E6393E", 3, L::Operator, QColor(0xE6, 0x39, 0x3E), false, false);
    row("3: comments #7FA38A, not black on the black", 3, L::Comment, QColor(0x7F, 0xA3, 0x8A),
        false, false);
    row("3: block comments drawn as comments", 3, L::CommentBlock, QColor(0x7F, 0xA3, 0x8A), false,
        false);
    row("3: text of no token kind #B0C4B0", 3, L::Default, QColor(0xB0, 0xC4, 0xB0), false, false);
}

void TestHighlighter::listedAttributesAreDrawn()
{
    QFETCH(int, number);
    QFETCH(int, style);
    QFETCH(QColor, foreground);
    QFETCH(bool, bold);
    QFETCH(bool, italic);

    SourceEditor editor;
    editor.setHighlighter(highlighter(number));

    QCOMPARE(editor.highlighterName().value_or(QString()), highlighter(number).name());
    QCOMPARE(editor.styleForeground(style), foreground);
    QCOMPARE(editor.styleFont(style).bold(), bold);
    QCOMPARE(editor.styleFont(style).italic(), italic);
    QCOMPARE(editor.stylePaper(style), QColor(Qt::white));
}

void TestHighlighter::coloursHaveTheirStoredValues_data()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<int>("style");
    QTest::addColumn<int>("stored");

    QTest::newRow("1: KeyAttri 14840002") << 1 << int(QsciLexerPython::Keyword) << 14840002;
    QTest::newRow("1: HexAttri 6279259") << 1 << int(QsciLexerPython::Number) << 6279259;
    QTest::newRow("2: IdentifierAttri 14603642")
        << 2 << int(QsciLexerPython::Identifier) << 14603642;
    QTest::newRow("2: StringAttri 6861753")
        << 2 << int(QsciLexerPython::SingleQuotedString) << 6861753;
    QTest::newRow("3: NonKeyAttri money green 12639424")
        << 3 << int(QsciLexerPython::HighlightedIdentifier) << 12639424;
    QTest::newRow("3: FloatAttri 51914 (no blue)") << 3 << int(QsciLexerPython::Number) << 51914;
    QTest::newRow("3: SymbolAttri 4078054") << 3 << int(QsciLexerPython::Operator) << 4078054;
}

void TestHighlighter::coloursHaveTheirStoredValues()
{
    QFETCH(int, number);
    QFETCH(int, style);
    QFETCH(int, stored);

    SourceEditor editor;
    editor.setHighlighter(highlighter(number));
    QCOMPARE(storedValue(editor.styleForeground(style)), stored);
}

void TestHighlighter::tokensAreDrawnInTheirKindsStyle_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("style");

    using L = QsciLexerPython;
    QTest::newRow("print is a built-in, not a keyword")
        << QByteArray("print(x)") << 0 << int(L::HighlightedIdentifier);
    QTest::newRow("len is a built-in")
        << QByteArray("n = len(x)") << 4 << int(L::HighlightedIdentifier);
    QTest::newRow("True is a keyword") << QByteArray("x = True") << 4 << int(L::Keyword);
    QTest::newRow("nonlocal is a keyword") << QByteArray("nonlocal x") << 0 << int(L::Keyword);
    QTest::newRow("other names are identifiers")
        << QByteArray("total = 1") << 0 << int(L::Identifier);
    QTest::newRow("hexadecimal literal is a number")
        << QByteArray("x = 0x1F") << 5 << int(L::Number);
    QTest::newRow("floating-point literal is a number")
        << QByteArray("x = 2.5") << 4 << int(L::Number);
    QTest::newRow("comment") << QByteArray("x = 1  # note") << 9 << int(L::Comment);
    QTest::newRow("single-quoted string")
        << QByteArray("s = 'ab'") << 5 << int(L::SingleQuotedString);
    QTest::newRow("operator") << QByteArray("a + b") << 2 << int(L::Operator);
    QTest::newRow("decorator") << QByteArray("@property") << 1 << int(L::Decorator);
    QTest::newRow("name after def is a function name")
        << QByteArray("def run():") << 5 << int(L::FunctionMethodName);
    QTest::newRow("line-continuation backslash is text of no token kind")
        << QByteArray("x = 1 + \\") << 8 << int(L::Default);
    QTest::newRow("dollar sign is text of no token kind")
        << QByteArray("a $ b") << 2 << int(L::Default);
}

void TestHighlighter::tokensAreDrawnInTheirKindsStyle()
{
    QFETCH(QByteArray, text);
    QFETCH(int, column);
    QFETCH(int, style);

    SourceEditor editor;
    editor.setWholeText(text);
    QCOMPARE(editor.styleAt(0, column), style);
}

void TestHighlighter::everyStyleIsReadableOnItsTheme_data()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<int>("style");
    QTest::addColumn<bool>("themesOwnFaintColour");

    // Colours the themes choose themselves stay as they are, even where they fall short.
    const QList<std::pair<int, int>> faint = {
        {1, QsciLexerPython::Keyword},               // #C270E2 on white, 3.1:1
        {1, QsciLexerPython::Number},                // #5BD05F on white, 2.0:1
        {2, QsciLexerPython::HighlightedIdentifier}, // #9393FF on the brown, 3.7:1
        {2, QsciLexerPython::Number},                // #7C5347 on the brown, 1.5:1
    };
    const QsciLexerPython lexer;
    for (int number = 1; number <= 3; ++number) {
        for (int style = kFirstStyle; style <= kLastStyle; ++style) {
            QTest::addRow("%d: %s", number, qPrintable(lexer.description(style)))
                << number << style << faint.contains({number, style});
        }
    }
}

void TestHighlighter::everyStyleIsReadableOnItsTheme()
{
    QFETCH(int, number);
    QFETCH(int, style);
    QFETCH(bool, themesOwnFaintColour);

    SourceEditor editor;
    editor.setBackgroundColour(kThemeBackgrounds[number - 1]);
    editor.setHighlighter(highlighter(number));

    const QColor foreground = editor.styleForeground(style);
    const double ratio = contrastRatio(foreground, editor.stylePaper(style));
    if (themesOwnFaintColour)
        QEXPECT_FAIL("", "the theme's own colour, kept as the theme gives it", Continue);
    QVERIFY2(ratio >= kMinimumContrast,
             qPrintable(QStringLiteral("%1 on %2: %3:1")
                            .arg(foreground.name(), editor.stylePaper(style).name())
                            .arg(ratio, 0, 'f', 2)));
}

// --- start, themes, removing the highlighter

void TestHighlighter::editorStartsWithFirstHighlighterOnWhite()
{
    SourceEditor editor;

    QCOMPARE(editor.highlighterName().value_or(QString()), QStringLiteral("SynPythonSyn1"));
    QCOMPARE(editor.backgroundColour(), QColor(Qt::white));
    const QFont font = editor.editorFont();
    QCOMPARE(font.family(), QStringLiteral("Courier New"));
    QCOMPARE(font.pixelSize(), 13);
    QVERIFY(font.fixedPitch());

    SourceEditor themed;
    themed.setBackgroundColour(Qt::white);
    themed.setHighlighter(PythonHighlighter::synPythonSyn1());
    QCOMPARE(looksOf(editor), looksOf(themed));
    // 13 pixels in points: 9.75 at 96 dots per inch.
    QCOMPARE(lookOf(editor, QsciLexerPython::Default).hundredthsOfPoint,
             int(std::lround(13 * 7200.0 / editor.logicalDpiY())));
}

void TestHighlighter::themeBackgroundOutlivesItsHighlighter_data()
{
    QTest::addColumn<bool>("startsPlain");
    QTest::addColumn<QColor>("background");
    QTest::addColumn<int>("number");

    QTest::newRow("theme 1 white") << false << QColor(255, 255, 255) << 1;
    QTest::newRow("theme 2 dark brown") << false << QColor(80, 64, 52) << 2;
    QTest::newRow("theme 3 black") << false << QColor(0, 0, 0) << 3;
    QTest::newRow("theme 2 on the plain output pane") << true << QColor(80, 64, 52) << 2;
}

void TestHighlighter::themeBackgroundOutlivesItsHighlighter()
{
    QFETCH(bool, startsPlain);
    QFETCH(QColor, background);
    QFETCH(int, number);

    SourceEditor editor;
    if (startsPlain)
        editor.removeHighlighter();
    editor.setBackgroundColour(background);
    editor.setHighlighter(highlighter(number));

    QCOMPARE(editor.backgroundColour(), background);
    QCOMPARE(editor.highlighterName().value_or(QString()), highlighter(number).name());
    for (int style = kFirstStyle; style <= kLastStyle; ++style)
        QCOMPARE(editor.stylePaper(style), background);
    QCOMPARE(editor.stylePaper(kDefaultStyle), background);
}

void TestHighlighter::selectingThemeOneAgainRestoresTheStartLook_data()
{
    QTest::addColumn<bool>("startsPlain");
    QTest::addColumn<int>("otherTheme");

    QTest::newRow("main editor: theme 3, then theme 1") << false << 3;
    QTest::newRow("main editor: theme 2, then theme 1") << false << 2;
    QTest::newRow("output pane: theme 3, then theme 1 keeps a highlighter") << true << 3;
}

void TestHighlighter::selectingThemeOneAgainRestoresTheStartLook()
{
    QFETCH(bool, startsPlain);
    QFETCH(int, otherTheme);
    const QColor backgrounds[] = {QColor(255, 255, 255), QColor(80, 64, 52), QColor(0, 0, 0)};
    auto applyTheme = [&](SourceEditor& editor, int theme) {
        editor.setBackgroundColour(backgrounds[theme - 1]);
        editor.setHighlighter(highlighter(theme));
    };

    SourceEditor fresh;
    SourceEditor editor;
    if (startsPlain)
        editor.removeHighlighter();
    applyTheme(editor, otherTheme);
    applyTheme(editor, 1);

    QCOMPARE(editor.highlighterName().value_or(QString()), QStringLiteral("SynPythonSyn1"));
    QCOMPARE(editor.backgroundColour(), QColor(Qt::white));
    QCOMPARE(looksOf(editor), looksOf(fresh));
}

void TestHighlighter::removedHighlighterLeavesPlainText()
{
    QFont font(QStringLiteral("DejaVu Sans Mono"));
    font.setPixelSize(15);
    const QColor brown(80, 64, 52);

    SourceEditor editor;
    editor.setEditorFont(font);
    editor.setBackgroundColour(brown);
    editor.setHighlighter(PythonHighlighter::synPythonSyn2());
    editor.setWholeText("print('x')  # note");
    editor.removeHighlighter();

    QVERIFY(!editor.highlighterName());
    QCOMPARE(editor.styleAt(0, 0), 0);  // print
    QCOMPARE(editor.styleAt(0, 12), 0); // # note
    QCOMPARE(editor.editorFont(), font);
    QCOMPARE(editor.backgroundColour(), brown);
    // No style keeps the highlighter's look: all are the plain text on the background.
    for (const int style :
         {0, int(QsciLexerPython::Keyword), int(QsciLexerPython::Comment), kDefaultStyle}) {
        const StyleLook look = lookOf(editor, style);
        QCOMPARE(look.foreground, QColor(Qt::black));
        QCOMPARE(look.paper, brown);
        QCOMPARE(look.family, font.family());
        QCOMPARE(look.hundredthsOfPoint, int(std::lround(drawnPointSize(font, editor) * 100)));
        QVERIFY(!look.bold);
        QVERIFY(!look.italic);
    }
}

// --- font

void TestHighlighter::fontReachesEveryStyle_data()
{
    QTest::addColumn<QFont>("font");
    QTest::addColumn<int>("number"); // 0: no highlighter
    QTest::addColumn<bool>("fontFirst");

    QFont dialogPreset(QStringLiteral("DejaVu Sans Mono"));
    dialogPreset.setPixelSize(15);
    dialogPreset.setItalic(true);
    dialogPreset.setFixedPitch(true);
    QFont boldPoints(QStringLiteral("Liberation Mono"));
    boldPoints.setPointSizeF(12);
    boldPoints.setBold(true);

    QTest::newRow("15 px italic: every style italic, highlighter 1 bold on top")
        << dialogPreset << 1 << false;
    QTest::newRow("font survives a later highlighter change") << dialogPreset << 2 << true;
    QTest::newRow("12 pt bold: every style bold, highlighter 2's italics kept")
        << boldPoints << 2 << false;
    QTest::newRow("font survives removing the highlighter") << dialogPreset << 0 << true;
}

void TestHighlighter::fontReachesEveryStyle()
{
    QFETCH(QFont, font);
    QFETCH(int, number);
    QFETCH(bool, fontFirst);

    SourceEditor editor;
    if (!fontFirst)
        editor.setEditorFont(font);
    if (number == 0)
        editor.removeHighlighter();
    else
        editor.setHighlighter(highlighter(number));
    if (fontFirst)
        editor.setEditorFont(font);
    editor.setWholeText("def f(): return len('a') + 0x1 # c");

    QCOMPARE(editor.editorFont(), font);
    const int hundredths = int(std::lround(drawnPointSize(font, editor) * 100));
    const PythonHighlighter drawn = highlighter(number == 0 ? 1 : number);
    for (int style = kFirstStyle; style <= kLastStyle; ++style) {
        const PythonHighlighter::Attributes own =
            number == 0 ? PythonHighlighter::Attributes{} : drawn.styleAttributes(style);
        const StyleLook look = lookOf(editor, style);
        QCOMPARE(look.family, font.family());
        QCOMPARE(look.hundredthsOfPoint, hundredths);
        QCOMPARE(look.bold, font.bold() || own.bold);
        QCOMPARE(look.italic, font.italic() || own.italic);
    }
}

// --- the look is not part of the document

void TestHighlighter::lookChangesAreNotEdits_data()
{
    QTest::addColumn<LookChange>("change");
    QTest::addColumn<bool>("edited");

    QTest::newRow("background, unmodified") << LookChange::Background << false;
    QTest::newRow("highlighter, after a recorded edit") << LookChange::Highlighter << true;
    QTest::newRow("removing the highlighter, unmodified") << LookChange::RemoveHighlighter << false;
    QTest::newRow("removing the highlighter, after a recorded edit")
        << LookChange::RemoveHighlighter << true;
    QTest::newRow("font, after a recorded edit") << LookChange::Font << true;
}

void TestHighlighter::lookChangesAreNotEdits()
{
    QFETCH(LookChange, change);
    QFETCH(bool, edited);

    // Bytes that are no valid UTF-8 and a NUL must come through as they are.
    const Lines loaded = {QByteArray("caf\xe9 = '\xff\xfe'"), QByteArray("a\0b", 3),
                          QByteArray("# -*- coding: utf8 -*-")};
    SourceEditor editor;
    editor.clearLines();
    for (const QByteArray& text : loaded)
        editor.appendLine(text);
    if (edited) {
        editor.setFocus();
        QTest::keyClicks(&editor, QStringLiteral("x"));
        QVERIFY(editor.modifiedFlag());
    }
    const Lines before = editor.lines();
    const QByteArray textBefore = editor.editorText();
    QSignalSpy changes(&editor, &SourceEditor::changed);

    switch (change) {
    case LookChange::Background:
        editor.setBackgroundColour(QColor(0, 0, 0));
        break;
    case LookChange::Highlighter:
        editor.setHighlighter(PythonHighlighter::synPythonSyn3());
        break;
    case LookChange::RemoveHighlighter:
        editor.removeHighlighter();
        break;
    case LookChange::Font: {
        QFont font(QStringLiteral("DejaVu Sans Mono"));
        font.setPixelSize(15);
        font.setItalic(true);
        editor.setEditorFont(font);
        break;
    }
    }
    QVERIFY(editor.styleAt(0, 0) >= 0); // highlight what is there, as drawing would

    QCOMPARE(changes.count(), 0);
    QCOMPARE(editor.modifiedFlag(), edited);
    QCOMPARE(editor.lines(), before);
    QCOMPARE(editor.editorText(), textBefore);
    if (edited) {
        // The recorded edit is still there to undo.
        editor.undoEdit();
        QCOMPARE(changes.count(), 1);
        QCOMPARE(editor.lines(), loaded);
    }
}

QTEST_MAIN(TestHighlighter)
#include "tst_highlighter.moc"
