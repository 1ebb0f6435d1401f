// The outline kept up to date edit by edit, set against a scan of the whole text after every
// action of random edit sequences over texts full of keywords, colons and line ends.
//
// Built a second and a third time with the region found again one byte short at either end:
// there the same sequences must find a difference, which shows that they reach the region's
// edges.
#include "editing/OutlineScanner.h"
#include "editing/OutlineSpans.h"
#include "support/FollowedText.h"

#include <QRandomGenerator>
#include <QTest>

#include <array>

namespace {

// Pieces that make and break keywords and entries: whole keywords, their halves, colons, line
// ends of every kind, a tab that is no space.
constexpr std::array Pieces{"def ", "class ", ":",  ":",     "d",   "ef ", "de", "f ",
                            "cla",  "ss ",    "c",  "lass ", " ",   "x",   "(a", ")",
                            "\n",   "\r\n",   "\r", "#",     "sub", "\t",  "é",  "f"};

QByteArray pieces(QRandomGenerator& random, int count)
{
    QByteArray text;
    for (int i = 0; i < count; ++i)
        text += Pieces[random.bounded(int(Pieces.size()))];
    return text;
}

struct Divergence {
    quint32 seed = 0;
    int action = 0;
    QByteArray text;
    QString difference;
};

// Runs one sequence: typing, deleting and pasting over anything, one to three changes an
// action (a paste over a selection is two), at places anywhere in the text or close to the
// last one, as typing is.
std::optional<Divergence> runSequence(quint32 seed, int actions)
{
    QRandomGenerator random(seed);
    FollowedText followed(pieces(random, random.bounded(80)));
    qsizetype caret = 0;
    for (int action = 0; action < actions; ++action) {
        const int changes = 1 + random.bounded(3);
        for (int c = 0; c < changes; ++c) {
            const qsizetype size = followed.text().size();
            if (random.bounded(3) == 0)
                caret = random.bounded(int(size) + 1);
            else
                caret = std::clamp<qsizetype>(caret + random.bounded(5) - 2, 0, size);
            switch (random.bounded(5)) {
            case 0: // a typed piece
                followed.change(caret, 0, Pieces[random.bounded(int(Pieces.size()))]);
                break;
            case 1: // Backspace or Delete
                followed.change(caret - random.bounded(2), 1, {});
                break;
            case 2: // a cut
                followed.change(caret, random.bounded(12), {});
                break;
            case 3: // a paste over a selection
                followed.change(caret, random.bounded(8), pieces(random, random.bounded(4)));
                break;
            default: // a paste of a larger block
                followed.change(caret, 0, pieces(random, random.bounded(20)));
                break;
            }
        }
        followed.follow();
        const QString difference = followed.differenceFromWholeScan();
        if (!difference.isEmpty())
            return Divergence{seed, action, followed.text(), difference};
    }
    return std::nullopt;
}

std::optional<Divergence> firstDivergence(int sequences, int actions)
{
    for (quint32 seed = 1; seed <= quint32(sequences); ++seed)
        if (auto found = runSequence(seed, actions))
            return found;
    return std::nullopt;
}

} // namespace

class OutlineEditsTest : public QObject {
    Q_OBJECT
private slots:
#ifndef TESVIO_OUTLINE_REGION_NARROWED
    // Edits that meet the region's edges on purpose, each checked against a whole scan.
    void editMatchesWholeScan_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<int>("position");
        QTest::addColumn<int>("removed");
        QTest::addColumn<QByteArray>("inserted");
        QTest::newRow("colon typed ends an entry")
            << QByteArray("def f(a)\nx") << 8 << 0 << QByteArray(":");
        QTest::newRow("colon deleted joins two entries")
            << QByteArray("def f(a):\ndef g:") << 8 << 1 << QByteArray();
        QTest::newRow("keyword right after the last colon")
            << QByteArray("x:def f(a)\nb:") << 9 << 0 << QByteArray("y");
        QTest::newRow("keyword completed by the edit's last byte")
            << QByteArray("x:ef g:") << 2 << 0 << QByteArray("d");
        QTest::newRow("keyword broken by deleting its first byte")
            << QByteArray("x:def g:") << 2 << 1 << QByteArray();
        QTest::newRow("keyword joined across a deletion")
            << QByteArray("dxxef g:") << 1 << 2 << QByteArray();
        QTest::newRow("space of the keyword replaced by a tab")
            << QByteArray("class A:") << 5 << 1 << QByteArray("\t");
        QTest::newRow("entry made empty") << QByteArray("def x:") << 4 << 1 << QByteArray();
        QTest::newRow("last colon of the text removed")
            << QByteArray("def a def b:") << 11 << 1 << QByteArray();
        QTest::newRow("colon pasted before keywords without one")
            << QByteArray("def a\ndef b") << 11 << 0 << QByteArray("\r\n:");
        QTest::newRow("keyword inside an entry")
            << QByteArray("class A(subclass B):") << 8 << 3 << QByteArray("");
        QTest::newRow("many keywords share one colon")
            << QByteArray("def def def def :") << 4 << 0 << QByteArray("x");
        QTest::newRow("everything removed")
            << QByteArray("def a:\nclass b:") << 0 << 15 << QByteArray();
        QTest::newRow("edit at the very start") << QByteArray("ef a:") << 0 << 0 << QByteArray("d");
        QTest::newRow("edit at the very end") << QByteArray("def a") << 5 << 0 << QByteArray(":");
    }
    void editMatchesWholeScan()
    {
        QFETCH(QByteArray, text);
        QFETCH(int, position);
        QFETCH(int, removed);
        QFETCH(QByteArray, inserted);
        FollowedText followed(text);
        followed.change(position, removed, inserted);
        followed.follow();
        QCOMPARE(followed.differenceFromWholeScan(), QString());
    }

    void randomEditSequencesMatchWholeScan()
    {
        const std::optional<Divergence> found = firstDivergence(300, 150);
        QVERIFY2(!found,
                 found ? qPrintable(QStringLiteral("seed %1, action %2, text %3: %4")
                                        .arg(found->seed)
                                        .arg(found->action)
                                        .arg(QString::fromUtf8(found->text.toPercentEncoding()),
                                             found->difference))
                       : "");
    }

    // Spans moved by one edit and then another elsewhere: the pending move is carried out or
    // taken back as the place of the edits changes.
    void spansMoveWithEdits()
    {
        OutlineSpans spans;
        for (int i = 0; i < 6; ++i)
            spans.append(10 * i + 1, 10 * i + 5);
        OutlineSpans one;
        one.append(22, 24);
        spans.splice(2, 1, one, 3); // rows 3.. move by 3
        spans.splice(4, 0, {}, -1); // rows 4.. move back by 1
        spans.splice(1, 0, {}, 2);  // rows 1.. move by 2
        const QList<std::pair<qsizetype, qsizetype>> expected{{1, 5},   {13, 17}, {24, 26},
                                                              {36, 40}, {45, 49}, { 55, 59 }};
        QCOMPARE(FollowedText::pairs(spans), expected);
        QCOMPARE(spans.firstRowFrom(25), 3);
        QCOMPARE(spans.firstRowFrom(60), 6);
    }
#else
    // One byte too few at either end of the region: the sequences must notice.
    void regionOneByteShortIsFound()
    {
        const std::optional<Divergence> found = firstDivergence(300, 150);
        QVERIFY2(found, "a region one byte short went unnoticed");
        qInfo("found at seed %u, action %d: %s", found->seed, found->action,
              qPrintable(found->difference));
    }
#endif
};

QTEST_GUILESS_MAIN(OutlineEditsTest)
#include "tst_outlineedits.moc"
