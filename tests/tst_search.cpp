#include "app/TForm1.h"
#include "editing/MatchTable.h"
#include "editing/SearchReplace.h"
#include "editing/SourceEditor.h"
#include "editing/WordCascade.h"
#include "support/FailOnWarnings.h"
#include "support/LiteralSearch.h"
#include "support/ScriptedDialogs.h"
#include "support/Sanitizers.h"
#include "support/StartedWindow.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QTest>

#include <optional>

using Lines = QList<QByteArray>;
using Positions = QList<qsizetype>;
// A selection as start and end offsets; a caret alone has both at its offset.
using Span = std::pair<qsizetype, qsizetype>;

namespace {

// The panel over an editor and controls of its own, as the window builds them.
struct Panel {
    SourceEditor editor;
    QLineEdit search{QStringLiteral("search")};
    QLineEdit replacement{QStringLiteral("replace")};
    QPushButton next{QStringLiteral("Next")};
    QPushButton previous{QStringLiteral("Previous")};
    QLabel count{QStringLiteral("0 word found")};
    ScriptedDialogs dialogs;
    SearchReplace panel{dialogs, {editor, search, replacement, next, previous, count}};

    explicit Panel(const Lines& lines = {}, const QString& word = QStringLiteral("search"))
    {
        editor.setUpAsMainEditor();
        show(lines);
        search.setText(word);
    }
    void show(const Lines& lines)
    {
        editor.clearLines();
        for (const QByteArray& line : lines)
            editor.appendLine(line);
    }
    // The table entries this Find wrote: one per occurrence, then the final 0.
    Positions recorded() const
    {
        Positions entries;
        for (qint32 k = 1; k <= panel.matches().MatchCount; ++k)
            entries.append(panel.matches().MatchPositions[size_t(k)]);
        return entries;
    }
    Span selection() const { return {editor.selectionStartOffset(), editor.selectionEndOffset()}; }
    // Runs "n" (Next) and "p" (Previous) steps.
    void step(const QString& steps)
    {
        for (const QChar s : steps)
            s == u'n' ? panel.next() : panel.previous();
    }
};

QByteArray randomText(QRandomGenerator& random, const QByteArray& alphabet, int maxLength)
{
    QByteArray text;
    const int length = random.bounded(maxLength + 1);
    for (int i = 0; i < length; ++i)
        text.append(alphabet[random.bounded(int(alphabet.size()))]);
    return text;
}

} // namespace

class SearchTest : public QObject {
    Q_OBJECT
private slots:
    void init() { failOnWarnings(); }
    void findRecordsEachRemoval_data()
    {
        QTest::addColumn<Lines>("lines");
        QTest::addColumn<QString>("word");
        QTest::addColumn<Positions>("occurrences");

        QTest::newRow("two abc in one line") << Lines{"abcabc"} << "abc" << Positions{1, 1};
        QTest::newRow("a line counts its CR LF") << Lines{"x", "ab"} << "ab" << Positions{4};
        QTest::newRow("case counts") << Lines{"abc"} << "Abc" << Positions{};
        QTest::newRow("empty word matches nothing") << Lines{"abc"} << "" << Positions{};
        QTest::newRow("word that does not occur")
            << Lines{"hello", "world"} << "xyz" << Positions{};
        QTest::newRow("an occurrence formed by a removal")
            << Lines{"aabb"} << "ab" << Positions{2, 1};
        QTest::newRow("removals forming occurrences in turn")
            << Lines{"aaabbbab"} << "ab" << Positions{3, 2, 1, 1};
        QTest::newRow("not a whole word") << Lines{"research"} << "search" << Positions{3};
        QTest::newRow("bytes of UTF-8 counted")
            << Lines{"\xC3\xA9t\xC3\xA9"} << "t\xC3\xA9" << Positions{3};
        QTest::newRow("a word over a line end") << Lines{"ab", "ab"} << "b\r\na" << Positions{2};
        QTest::newRow("no line at all") << Lines{} << "a" << Positions{};
    }
    void findRecordsEachRemoval()
    {
        QFETCH(Lines, lines);
        QFETCH(QString, word);
        QFETCH(Positions, occurrences);
        Panel p(lines, word);
        const QByteArray before = p.editor.editorText();
        p.editor.setSelectionOffsets(1, 2);
        const Span selection = p.selection();

        p.panel.find();

        QCOMPARE(p.panel.matches().SearchWord, word);
        QCOMPARE(p.recorded(), occurrences + Positions{0});
        QCOMPARE(qsizetype(p.panel.matches().MatchCount), occurrences.size() + 1);
        QCOMPARE(p.count.text(), QString::number(occurrences.size()) + " Word(s) found.");
        QCOMPARE(p.count.accessibleName(), p.count.text());
        QCOMPARE(p.dialogs.texts("message"),
                 occurrences.isEmpty() ? QStringList{"No matching word founded"} : QStringList{});
        // Find looks and changes nothing.
        QCOMPARE(p.editor.editorText(), before);
        QCOMPARE(p.selection(), selection);
    }

    void findWithTheInitialTextsOfThePage()
    {
        StartedWindow w;
        w.ui->BitBtn20->click();
        QCOMPARE(w.form->searchMatches().SearchWord, QStringLiteral("search"));
        QCOMPARE(w.drive.dialogs.texts("message"), QStringList{"No matching word founded"});
        QCOMPARE(w.ui->Label14->text(), QStringLiteral("0 Word(s) found."));
    }

    void stepping_data()
    {
        QTest::addColumn<Lines>("lines");
        QTest::addColumn<QString>("word");
        QTest::addColumn<bool>("find");
        QTest::addColumn<QString>("steps");
        QTest::addColumn<Span>("selection");
        QTest::addColumn<qint32>("cursor");
        QTest::addColumn<bool>("nextEnabled");
        QTest::addColumn<bool>("previousEnabled");

        const Lines two{"abcabc"};
        QTest::newRow("after Find: only Next")
            << two << "abc" << true << "" << Span(1, 1) << 0 << true << false;
        QTest::newRow("first Next selects the first")
            << two << "abc" << true << "n" << Span(1, 4) << 1 << true << false;
        QTest::newRow("Next arrives at the last")
            << two << "abc" << true << "nn" << Span(4, 7) << 2 << false << true;
        QTest::newRow("Next past the last does nothing")
            << two << "abc" << true << "nnn" << Span(4, 7) << 2 << false << true;
        QTest::newRow("Previous arrives at the first")
            << two << "abc" << true << "nnp" << Span(1, 4) << 1 << true << false;
        QTest::newRow("Previous before the first does nothing")
            << two << "abc" << true << "np" << Span(1, 4) << 1 << true << false;
        QTest::newRow("Previous right after Find does nothing")
            << two << "abc" << true << "p" << Span(1, 1) << 0 << true << false;
        QTest::newRow("a single occurrence is first and last")
            << Lines{"x", "ab"} << "ab" << true << "n" << Span(4, 6) << 1 << false << false;
        QTest::newRow("before any Find nothing is selected")
            << two << "abc" << false << "nnp" << Span(1, 1) << 0 << true << true;
        QTest::newRow("after a Find of nothing nothing is selected")
            << two << "xyz" << true << "np" << Span(1, 1) << 0 << false << false;
        QTest::newRow("an empty word steps nowhere")
            << two << "" << true << "n" << Span(1, 1) << 0 << false << false;
    }
    void stepping()
    {
        QFETCH(Lines, lines);
        QFETCH(QString, word);
        QFETCH(bool, find);
        QFETCH(QString, steps);
        QFETCH(Span, selection);
        QFETCH(qint32, cursor);
        QFETCH(bool, nextEnabled);
        QFETCH(bool, previousEnabled);
        Panel p(lines, word);
        p.editor.setSelectionOffsets(1, 1);
        if (find)
            p.panel.find();

        p.step(steps);

        QCOMPARE(p.selection(), selection);
        QCOMPARE(p.panel.matches().MatchCursor, cursor);
        QCOMPARE(p.next.isEnabled(), nextEnabled);
        QCOMPARE(p.previous.isEnabled(), previousEnabled);
    }

    // The table has room for 199 occurrences at first; more make it grow, and Next reaches
    // every one of them.
    void everyOccurrenceOfALongTextIsReachable()
    {
        const int occurrences = 450;
        Panel p(Lines(occurrences, "xab"), QStringLiteral("ab"));
        p.panel.find();
        QCOMPARE(p.panel.matches().MatchCount, occurrences + 1);
        QCOMPARE(p.count.text(), QStringLiteral("450 Word(s) found."));
        for (int c = 1; c <= occurrences; ++c) {
            QVERIFY(p.next.isEnabled());
            p.panel.next();
            QCOMPARE(p.selection(), Span(5 * (c - 1) + 2, 5 * (c - 1) + 4));
        }
        QVERIFY(!p.next.isEnabled());
        for (int c = occurrences - 1; c >= 1; --c)
            p.panel.previous();
        QCOMPARE(p.selection(), Span(2, 4));
        QVERIFY(!p.previous.isEnabled());
    }

    void aSmallerFindKeepsTheLaterEntries()
    {
        Panel p(Lines(300, "ab"), QStringLiteral("ab"));
        p.panel.find();
        p.show({"xab"});
        p.panel.find();
        QCOMPARE(p.panel.matches().MatchCount, 2);
        QCOMPARE(p.panel.matches().MatchPositions[1], 2);
        QCOMPARE(p.panel.matches().MatchPositions[2], 0);
        QCOMPARE(p.panel.matches().MatchPositions[3], 5); // from the earlier Find
    }

    void replace_data()
    {
        QTest::addColumn<Lines>("lines");
        QTest::addColumn<QString>("word");
        QTest::addColumn<QString>("replacement");
        QTest::addColumn<QByteArray>("text");

        QTest::newRow("ab by nothing in aabb leaves the line empty") << Lines{"aabb"} << "ab"
                                                                     << "" << QByteArray("\r\n");
        QTest::newRow("a word that does not occur changes nothing")
            << Lines{"hello", "world"} << "xyz"
            << "q" << QByteArray("hello\r\nworld\r\n");
        QTest::newRow("empty word changes nothing") << Lines{"abc"} << ""
                                                    << "q" << QByteArray("abc\r\n");
        QTest::newRow("case counts") << Lines{"abc"} << "Abc"
                                     << "q" << QByteArray("abc\r\n");
        QTest::newRow("every occurrence") << Lines{"abcabc", "abc"} << "abc"
                                          << "x" << QByteArray("xx\r\nx\r\n");
        QTest::newRow("UTF-8 both ways") << Lines{"caf\xC3\xA9 caf\xC3\xA9"} << "\xC3\xA9"
                                         << "e" << QByteArray("cafe cafe\r\n");
        QTest::newRow("a replacement forming an occurrence with the text before")
            << Lines{"aabb"} << "ab"
            << "b" << QByteArray("bb\r\n");
        QTest::newRow("a replacement forming an occurrence with the text after")
            << Lines{"abb"} << "ab"
            << "a" << QByteArray("a\r\n");
        QTest::newRow("a long cascade that ends (ba by ab sorts)")
            << Lines{"bbbaaa"} << "ba"
            << "ab" << QByteArray("aaabbb\r\n");
        QTest::newRow("a replacement containing the word: each occurrence once")
            << Lines{"aabb ab"} << "ab"
            << "<ab>" << QByteArray("a<ab>b <ab>\r\n");
        QTest::newRow("the word doubled") << Lines{"ab"} << "ab"
                                          << "abab" << QByteArray("abab\r\n");
        // ab by bbaa in abb forms a new ab at every step and grows without end.
        QTest::newRow("a cascade without end: each occurrence once")
            << Lines{"abb"} << "ab"
            << "bbaa" << QByteArray("bbaab\r\n");
        QTest::newRow("a removed line end joins lines") << Lines{"one", "two"} << "\r\n"
                                                        << "" << QByteArray("onetwo\r\n");
        QTest::newRow("removing the only line end leaves no line") << Lines{""} << "\r\n"
                                                                   << "" << QByteArray();
    }
    void replace()
    {
        QFETCH(Lines, lines);
        QFETCH(QString, word);
        QFETCH(QString, replacement);
        QFETCH(QByteArray, text);
        Panel p(lines, word);
        p.replacement.setText(replacement);
        // The endless cascade ends as it would with the program's budget, only sooner.
        p.panel.setRereadBudget(qsizetype(1) << 20);
        const bool modified = p.editor.modifiedFlag();
        QSignalSpy changes(&p.editor, &SourceEditor::changed);

        p.panel.replace();

        QCOMPARE(p.editor.editorText(), text);
        QCOMPARE(p.panel.matches().SearchWord, word);
        // The whole text is set at once: no recorded edit.
        QCOMPARE(changes.count(), 0);
        QCOMPARE(p.editor.modifiedFlag(), modified);
        // Only a cascade that runs out of work says so.
        const bool endless = QByteArray(QTest::currentDataTag()).contains("without end");
        QCOMPARE(p.dialogs.texts("message"),
                 endless ? QStringList{SearchReplace::StoppedMessage} : QStringList{});
    }

    // b x k then a x k, ba by ab: each a passes each b, k x k replacements that each read
    // two bytes again. The longest such chain within the work allowed gives the sorted text;
    // one b and one a more and Replace settles for one pass, and says so once. The program's
    // own budget is about a second of work, which a sanitized build takes minutes over: there
    // it is checked on a small budget only.
    void aChainEndsJustInsideTheBudget_data()
    {
        QTest::addColumn<qsizetype>("budget"); // 0: the program's own
        QTest::addColumn<qsizetype>("extra");
        QTest::newRow("a thousand of each, a million replacements")
            << qsizetype(0) << qsizetype(-1);
        QTest::newRow("the longest chain that fits") << qsizetype(0) << qsizetype(0);
        QTest::newRow("one step longer") << qsizetype(0) << qsizetype(1);
        QTest::newRow("the longest chain that fits a small budget")
            << qsizetype(1 << 20) << qsizetype(0);
        QTest::newRow("one step longer than a small budget") << qsizetype(1 << 20) << qsizetype(1);
    }
    void aChainEndsJustInsideTheBudget()
    {
        QFETCH(qsizetype, budget);
        QFETCH(qsizetype, extra);
        if (budget == 0 && extra >= 0 && AddressSanitized)
            QSKIP("a second of work takes minutes under the address sanitizer");
        const auto allowed = [&](qsizetype k) { return budget > 0 ? budget : rereadBudget(2 * k); };
        qsizetype k = 1000;
        if (extra >= 0) {
            k = 1;
            while (2 * (k + 1) * (k + 1) <= allowed(k + 1))
                ++k;
            k += extra;
        }
        const QByteArray text = QByteArray(k, 'b') + QByteArray(k, 'a');
        Panel p({text}, QStringLiteral("ba"));
        p.replacement.setText(QStringLiteral("ab"));
        if (budget > 0)
            p.panel.setRereadBudget(budget);

        p.panel.replace();

        const bool settles = extra <= 0;
        const QByteArray sorted = QByteArray(k, 'a') + QByteArray(k, 'b') + "\r\n";
        const QByteArray once = QByteArray(k - 1, 'b') + "ab" + QByteArray(k - 1, 'a') + "\r\n";
        QCOMPARE(p.editor.editorText() == sorted, settles);
        QCOMPARE(p.editor.editorText() == once, !settles);
        QCOMPARE(p.dialogs.texts("message"),
                 settles ? QStringList{} : QStringList{SearchReplace::StoppedMessage});
    }

    void replaceKeepsTheCaretsPlace_data()
    {
        QTest::addColumn<Lines>("lines");
        QTest::addColumn<qsizetype>("caret");
        QTest::addColumn<QString>("word");
        QTest::addColumn<QString>("replacement");
        QTest::addColumn<qsizetype>("after");

        const Lines text{"one two one", "one"};
        QTest::newRow("after a shorter replacement") << text << qsizetype(5) << "one"
                                                     << "1" << qsizetype(3);
        QTest::newRow("after a longer replacement") << text << qsizetype(5) << "one"
                                                    << "three" << qsizetype(7);
        QTest::newRow("on a later line") << text << qsizetype(17) << "one"
                                         << "1" << qsizetype(11);
        QTest::newRow("inside a replaced word: where it begins") << text << qsizetype(10) << "one"
                                                                 << "1" << qsizetype(7);
        QTest::newRow("before any occurrence") << text << qsizetype(1) << "two"
                                               << "2" << qsizetype(1);
        QTest::newRow("in a cascade: where the last replacement begins")
            << Lines{"xaabb"} << qsizetype(4) << "ab"
            << "" << qsizetype(2);
        QTest::newRow("each occurrence once") << Lines{"ab ab"} << qsizetype(4) << "ab"
                                              << "<ab>" << qsizetype(6);
    }
    void replaceKeepsTheCaretsPlace()
    {
        QFETCH(Lines, lines);
        QFETCH(qsizetype, caret);
        QFETCH(QString, word);
        QFETCH(QString, replacement);
        QFETCH(qsizetype, after);
        Panel p(lines, word);
        p.replacement.setText(replacement);
        p.editor.setSelectionOffsets(caret, caret);

        p.panel.replace();

        QCOMPARE(p.editor.caretOffset(), after);
    }

    void replaceKeepsTheView()
    {
        Panel p(Lines(300, "line ab"), QStringLiteral("ab"));
        p.replacement.setText(QStringLiteral("x"));
        p.editor.resize(400, 300);
        p.editor.show();
        QVERIFY(QTest::qWaitForWindowExposed(&p.editor));
        p.editor.setSelectionOffsets(9 * 159 + 6, 9 * 159 + 6); // line 160, before ab
        p.editor.scrollToLine(150);

        p.panel.replace();

        QCOMPARE(p.editor.firstVisibleLine(), 150);
        QCOMPARE(p.editor.caretLine(), 160);
        QCOMPARE(p.editor.caretOffset(), 8 * 159 + 6);
    }

    // Replace leaves the table, the count and the buttons as Find left them; what the table
    // recorded is gone from the text, so stepping selects nothing until the next Find.
    void replaceAfterFind_data()
    {
        QTest::addColumn<QString>("word");
        QTest::addColumn<QString>("replacement");
        QTest::addColumn<Span>("selection");

        QTest::newRow("occurrences replaced") << "abc"
                                              << "x" << Span(1, 1);
        QTest::newRow("the word changed, nothing replaced") << "zz"
                                                            << "x" << Span(1, 1);
    }
    void replaceAfterFind()
    {
        QFETCH(QString, word);
        QFETCH(QString, replacement);
        QFETCH(Span, selection);
        Panel p({"abcabc"}, QStringLiteral("abc"));
        p.panel.find();
        const Positions table = p.recorded();
        p.search.setText(word);
        p.replacement.setText(replacement);

        p.panel.replace();
        p.editor.setSelectionOffsets(1, 1);
        p.step(QStringLiteral("nnp"));

        QCOMPARE(p.recorded(), table);
        QCOMPARE(p.count.text(), QStringLiteral("2 Word(s) found."));
        QVERIFY(p.next.isEnabled());
        QVERIFY(!p.previous.isEnabled());
        QCOMPARE(p.panel.matches().MatchCursor, 0);
        QCOMPARE(p.selection(), selection);
    }

    // A Replace that finds nothing to replace, with the word of the last Find, leaves the
    // text as Find saw it: the table still describes it.
    void replaceOfNothingKeepsStepping()
    {
        Panel p({"abcabc"}, QStringLiteral("abc"));
        p.panel.find();
        p.show({"xyz"});
        p.panel.replace();
        p.show({"abcabc"});
        p.step(QStringLiteral("nn"));
        QCOMPARE(p.selection(), Span(4, 7));
    }

    void nextAndReplaceThroughTheWindow()
    {
        StartedWindow w;
        w.editor().setWholeText("def f():\n    return f\n");
        w.ui->search->setText(QStringLiteral("f"));
        w.ui->BitBtn20->click();
        QCOMPARE(w.ui->Label14->text(), QStringLiteral("3 Word(s) found."));
        w.ui->next->click();
        w.ui->next->click();
        QCOMPARE(w.editor().selectionStartOffset(), 5);
        QCOMPARE(w.editor().selectionEndOffset(), 6);
        QVERIFY(w.ui->previous->isEnabled());
        w.ui->previous->click();
        QVERIFY(!w.ui->previous->isEnabled());

        w.ui->replace->setText(QStringLiteral("g"));
        w.ui->BitBtn23->click();
        QCOMPARE(w.editor().editorText(), QByteArray("deg g():\r\n    return g\r\n\r\n"));
        QCOMPARE(w.ui->Label14->text(), QStringLiteral("3 Word(s) found."));
    }

    void wordsTooLongForATable_data()
    {
        QTest::addColumn<int>("half");
        QTest::newRow("a table") << 1000;
        QTest::newRow("borders only") << 40000;
    }
    void wordsTooLongForATable()
    {
        QFETCH(int, half);
        const QByteArray a(half, 'a');
        const QByteArray b(half, 'b');
        const QByteArray word = a + b;
        const QByteArray text = "x" + a + word + b + word;
        QCOMPARE(positionsRemovingLeftmost(text, word), (std::vector<qsizetype>{half + 2, 2, 2}));
        QCOMPARE(replaceLeftmostRepeatedly(text, word, "").text, QByteArray("x"));
        QCOMPARE(replaceLeftmostRepeatedly(text, word, word + "!").text,
                 "x" + a + word + "!" + b + word + "!");
    }

    // Whether the repeated replacing ended by itself or fell back to a single pass.
    void replaceTellsWhetherItSettled_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QByteArray>("word");
        QTest::addColumn<QByteArray>("replacement");
        QTest::addColumn<QByteArray>("replaced");
        QTest::addColumn<bool>("settled");
        QTest::newRow("cascade that ends")
            << QByteArray("aabb") << QByteArray("ab") << QByteArray("") << QByteArray("") << true;
        QTest::newRow("replacement holding the word: one pass")
            << QByteArray("xaby") << QByteArray("ab") << QByteArray("[ab]") << QByteArray("x[ab]y")
            << false;
        QTest::newRow("replacement holding a word that does not occur")
            << QByteArray("aaab") << QByteArray("b\x03") << QByteArray("ab\x03")
            << QByteArray("aaab") << true;
    }
    void replaceTellsWhetherItSettled()
    {
        QFETCH(QByteArray, text);
        QFETCH(QByteArray, word);
        QFETCH(QByteArray, replacement);
        const ReplacedText result = replaceLeftmostRepeatedly(text, word, replacement);
        QTEST(result.text, "replaced");
        QTEST(result.settled, "settled");
        // A replacement holding the word is replaced once by design, not for want of work.
        QVERIFY(!result.budgetRanOut);
    }

    // Random short texts over two or three letters (and a line end now and then), against
    // the step-by-step algorithms.
    void agreesWithTheLiteralAlgorithms_data()
    {
        QTest::addColumn<QByteArray>("alphabet");
        QTest::newRow("two letters") << QByteArray("ab");
        QTest::newRow("three letters") << QByteArray("abc");
        QTest::newRow("two letters and line ends") << QByteArray("ab\n");
    }
    void agreesWithTheLiteralAlgorithms()
    {
        QFETCH(QByteArray, alphabet);
        QByteArray letters = alphabet;
        letters.replace("\n", "");
        QRandomGenerator random(20261217);
        Panel p;
        // The literal replacing is followed for 500 steps of at most 4 bytes: a megabyte of work
        // covers every cascade it sees end, and the endless ones cost no second each.
        p.panel.setRereadBudget(qsizetype(1) << 20);
        int endless = 0;
        for (int round = 0; round < 3000; ++round) {
            const QByteArray text = randomText(random, alphabet, 14);
            const QByteArray word = randomText(random, letters.left(2), 3);
            const QByteArray replacement = randomText(random, letters, 4);
            p.editor.setWholeText(text);
            const QByteArray editorText = p.editor.editorText();
            p.search.setText(QString::fromUtf8(word));
            p.replacement.setText(QString::fromUtf8(replacement));
            const QByteArray context = "text " + text + " word " + word + " by " + replacement;

            p.panel.find();
            const Positions expected = literalFind(editorText, word);
            QVERIFY2(p.recorded() == expected, context.constData());
            QCOMPARE(qsizetype(p.panel.matches().MatchCount), expected.size());

            const qsizetype caret = 1 + random.bounded(int(editorText.size()) + 1);
            p.editor.setSelectionOffsets(caret, caret);
            p.panel.replace();
            const std::optional<QByteArray> replaced =
                literalReplace(editorText, word, replacement, 500);
            if (replaced)
                QVERIFY2(p.editor.editorText() == *replaced, context.constData());
            else
                ++endless;
            QVERIFY(p.editor.caretOffset() >= 1);
            QVERIFY(p.editor.caretOffset() <= std::max<qsizetype>(1, p.editor.editorTextLength()));
        }
        // Some cases must not end, or the bound is not exercised.
        QVERIFY(endless > 0);
    }
};

QTEST_MAIN(SearchTest)
#include "tst_search.moc"
