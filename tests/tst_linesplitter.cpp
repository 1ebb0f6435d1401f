#include "editing/LineSplitter.h"
#include "support/FailOnWarnings.h"

#include <QTest>

Q_DECLARE_METATYPE(QList<QByteArray>)

namespace {
// The lines, each followed by LF, that the splitter gives for the bytes fed in pieces of `step`.
QByteArray split(const QByteArray& bytes, qsizetype step)
{
    LineSplitter splitter;
    QByteArray out;
    for (qsizetype at = 0; at < bytes.size() && !splitter.atEndMark(); at += step)
        out += splitter.feed(QByteArrayView(bytes).sliced(at, qMin(step, bytes.size() - at)));
    return out + splitter.finish();
}

QByteArray terminated(const QList<QByteArray>& lines)
{
    QByteArray out;
    for (const QByteArray& line : lines)
        out += line + '\n';
    return out;
}
} // namespace

class LineSplitterTest : public QObject {
    Q_OBJECT
private slots:
    void init() { failOnWarnings(); }
    void splitsLikeTheLoader_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QList<QByteArray>>("lines");
        using L = QList<QByteArray>;
        QTest::newRow("empty file gives one empty line") << QByteArray() << L{""};
        QTest::newRow("LF ends a line") << QByteArray("a\nb\n") << L{"a", "b"};
        QTest::newRow("CR alone ends a line") << QByteArray("a\rb") << L{"a", "b"};
        QTest::newRow("CR LF is one line end") << QByteArray("a\r\nb\r\n") << L{"a", "b"};
        QTest::newRow("three CR LF lines") << QByteArray("x\r\ny\r\nz\r\n") << L{"x", "y", "z"};
        QTest::newRow("LF CR is two line ends") << QByteArray("a\n\rb") << L{"a", "", "b"};
        QTest::newRow("CR CR LF is two line ends") << QByteArray("a\r\r\nb") << L{"a", "", "b"};
        QTest::newRow("final line end adds no line") << QByteArray("a\n") << L{"a"};
        QTest::newRow("lone line end is one empty line") << QByteArray("\n") << L{""};
        QTest::newRow("two line ends are two empty lines") << QByteArray("\r\n\r\n") << L{"", ""};
        QTest::newRow("no final line end") << QByteArray("a\nb") << L{"a", "b"};
        QTest::newRow("byte 26 ends the file") << QByteArray("a\nb\032c\nd\n") << L{"a", "b"};
        QTest::newRow("byte 26 after a line end") << QByteArray("a\n\032b") << L{"a"};
        QTest::newRow("byte 26 first gives one empty line") << QByteArray("\032abc") << L{""};
        QTest::newRow("NUL bytes are kept") << QByteArray("a\0b\n", 4) << L{QByteArray("a\0b", 3)};
        QTest::newRow("Latin-1 and invalid UTF-8 are kept")
            << QByteArray("caf\xe9\n\xff\xfe\xc3(\n") << L{"caf\xe9", "\xff\xfe\xc3("};
        QTest::newRow("tabs and blanks are kept") << QByteArray("\tx  \n") << L{"\tx  "};
    }
    void splitsLikeTheLoader()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QList<QByteArray>, lines);
        QCOMPARE(split(bytes, qMax<qsizetype>(1, bytes.size())), terminated(lines));
        // Chunk borders change nothing, also between a CR and its LF.
        for (qsizetype step : {1, 2, 3})
            QCOMPARE(split(bytes, step), terminated(lines));
    }

    void stopsReadingAtTheEndMark()
    {
        LineSplitter splitter;
        QCOMPARE(splitter.feed("a\032b\n"), QByteArray());
        QVERIFY(splitter.atEndMark());
        QCOMPARE(splitter.feed("more\n"), QByteArray());
        QCOMPARE(splitter.finish(), QByteArray("a\n"));
    }
};

QTEST_APPLESS_MAIN(LineSplitterTest)
#include "tst_linesplitter.moc"
