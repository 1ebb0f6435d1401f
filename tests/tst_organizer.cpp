#include "app/TForm1.h"
#include "organizer/GridCells.h"
#include "organizer/GridFile.h"
#include "organizer/GridView.h"
#include "organizer/Organizer.h"
#include "organizer/OrganizerGrid.h"
#include "support/FailOnWarnings.h"
#include "support/StartedWindow.h"
#include "support/TestDrive.h"
#include "workspace/ShownText.h"

#include <QBuffer>
#include <QFile>
#include <QHeaderView>
#include <QLineEdit>
#include <QStackedWidget>
#include <QTableView>
#include <QRandomGenerator>
#include <QTest>
#include <QXmlStreamReader>

#include <csignal>
#include <sys/resource.h>

namespace {

const QString NotValid = QStringLiteral("Not a valid grid file");
const QString Missing = QStringLiteral("Grid file doesn't exists");
const QString NotWellFormed = QStringLiteral("Grid file is not well-formed XML");

// A table with its buttons over a test drive, without a window.
struct Table {
    TestDrive drive;
    OrganizerGrid grid;
    Organizer organizer{grid, drive.platform};

    // One letter a press: U up, D down, L left, R right, X.
    void press(const QString& buttons)
    {
        for (const QChar button : buttons) {
            switch (button.unicode()) {
            case 'U':
                organizer.removeLastRow();
                break;
            case 'D':
                organizer.addRow();
                break;
            case 'L':
                organizer.removeLastColumn();
                break;
            case 'R':
                organizer.addColumn();
                break;
            case 'X':
                organizer.shrink();
                break;
            default:
                QFAIL("no such button");
            }
        }
    }
    // Every cell of the table holds its own "column:row".
    void fillEveryCell()
    {
        for (int column = 0; column < grid.columnCount(); ++column)
            for (int row = 0; row < grid.rowCount(); ++row)
                grid.setText(column, row, QStringLiteral("%1:%2").arg(column).arg(row));
    }
};

// The window, its Save and Load buttons, and what they showed.
struct Session : StartedWindow {
    OrganizerGrid& grid() { return *ui->StringGrid1Model; }
    void save(const std::optional<QString>& name)
    {
        drive.dialogs.answerSave(name);
        form->BitBtn19Click();
    }
    void load(const std::optional<QString>& name)
    {
        drive.dialogs.answerOpen(name);
        form->BitBtn22Click();
    }
    QStringList errors() const { return drive.dialogs.texts(QStringLiteral("error")); }
};

// The document as elements in order, each with its path from the root and its attributes in
// order: what a reader of the file sees, whatever the layout of the text.
QStringList parsed(const QByteArray& document)
{
    QStringList elements;
    QStringList path;
    QXmlStreamReader xml(document);
    while (!xml.atEnd()) {
        const auto token = xml.readNext();
        if (token == QXmlStreamReader::StartElement) {
            path.append(xml.name().toString());
            QString line = path.join(u'/');
            for (const QXmlStreamAttribute& attribute : xml.attributes())
                line += u' ' + attribute.name().toString() + u'=' + attribute.value().toString();
            elements.append(line);
        } else if (token == QXmlStreamReader::EndElement) {
            path.removeLast();
        }
    }
    if (xml.hasError())
        elements.append(QStringLiteral("error: ") + xml.errorString());
    return elements;
}

QByteArray gridDocument(const QByteArray& cells, const QByteArray& version = "3",
                        const QByteArray& content = "True")
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<CONFIG>\n  <grid version=\"" + version +
           "\">\n    <saveoptions create=\"False\" position=\"False\" content=\"" + content +
           "\"/>\n    <content>\n" + cells + "\n    </content>\n  </grid>\n</CONFIG>\n";
}

// (column, row, text) of every non-empty cell.
using CellList = QList<std::tuple<int, int, QString>>;
CellList textsOf(const GridCells& cells)
{
    CellList texts;
    for (int column = 0; column < cells.columns(); ++column)
        for (int row = 0; row < cells.rows(); ++row)
            if (!cells.text(column, row).isEmpty())
                texts.append({column, row, cells.text(column, row)});
    return texts;
}

} // namespace

class OrganizerTest : public QObject {
    Q_OBJECT
private slots:
    void init() { failOnWarnings(); }
    void resizeButtons_data()
    {
        QTest::addColumn<QString>("presses");
        QTest::addColumn<int>("columns");
        QTest::addColumn<int>("rows");
        QTest::newRow("fresh table") << "" << 5 << 20;
        QTest::newRow("left on five columns does nothing") << "L" << 5 << 20;
        QTest::newRow("18 ups leave two rows") << QString(18, u'U') << 5 << 2;
        QTest::newRow("a 19th up does nothing") << QString(19, u'U') << 5 << 2;
        QTest::newRow("down adds a row at the end") << "D" << 5 << 21;
        QTest::newRow("right adds a column, left takes it away") << "RRL" << 6 << 20;
        QTest::newRow("left stops at five columns") << "RLLL" << 5 << 20;
        QTest::newRow("X sets two rows and five columns") << "RRRDDX" << 5 << 2;
        QTest::newRow("X on the smallest table does nothing") << "XX" << 5 << 2;
        QTest::newRow("growing after X") << "XDR" << 6 << 3;
    }
    void resizeButtons()
    {
        QFETCH(QString, presses);
        Table table;
        table.press(presses);
        QTEST(table.grid.columnCount(), "columns");
        QTEST(table.grid.rowCount(), "rows");
        QCOMPARE(table.grid.cells().columns(), table.grid.columnCount());
        QCOMPARE(table.grid.cells().rows(), table.grid.rowCount());
    }

    // After two added columns with texts, X keeps the first five cells of the header row and
    // the first data row; everything else is gone, and growing again gives empty cells.
    void shrinkKeepsOnlyWhatRemains()
    {
        Table table;
        table.press("RR");
        table.fillEveryCell();
        table.press("X");
        CellList kept;
        for (int column = 0; column < 5; ++column)
            for (int row = 0; row < 2; ++row)
                kept.append({column, row, QStringLiteral("%1:%2").arg(column).arg(row)});
        QCOMPARE(textsOf(table.grid.cells()), kept);

        table.press("RRDDD");
        QCOMPARE(table.grid.columnCount(), 7);
        QCOMPARE(table.grid.rowCount(), 5);
        QCOMPARE(textsOf(table.grid.cells()), kept);
    }

    // The window's buttons reach the table.
    void windowButtonsResizeTheGrid()
    {
        Session s;
        s.form->Arrow3Click();
        s.form->Arrow2Click();
        QCOMPARE(s.grid().columnCount(), 6);
        QCOMPARE(s.grid().rowCount(), 21);
        s.form->Arrow1Click();
        s.form->Arrow4Click();
        QCOMPARE(s.grid().columnCount(), 5);
        QCOMPARE(s.grid().rowCount(), 20);
        s.form->SpeedButton1Click();
        QCOMPARE(s.grid().rowCount(), 2);
        QCOMPARE(s.ui->StringGrid1->model(), &s.grid());
    }

    void freshTableSavesItsFourHeadings()
    {
        Session s;
        s.save(QStringLiteral("C:\\fresh"));
        QCOMPARE(s.drive.dialogs.texts("save"), QStringList{"Grid Save Files|*.grd"});
        QVERIFY(s.errors().isEmpty());
        const QByteArray document = s.drive.read(QStringLiteral("C:\\fresh.grd"));
        QVERIFY(document.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"));
        QCOMPARE(parsed(document),
                 QStringList({"CONFIG", "CONFIG/grid version=3",
                              "CONFIG/grid/saveoptions create=False position=False content=True",
                              "CONFIG/grid/content", "CONFIG/grid/content/cells cellcount=4",
                              "CONFIG/grid/content/cells/cell1 column=1 row=0 text=Var",
                              "CONFIG/grid/content/cells/cell2 column=2 row=0 text=Type",
                              "CONFIG/grid/content/cells/cell3 column=3 row=0 text=Default Val",
                              "CONFIG/grid/content/cells/cell4 column=4 row=0 text=Comments"}));
    }

    // Column by column, each column row by row; empty cells are left out and not counted.
    void savedOrderAndCount()
    {
        Table table;
        table.grid.replaceCells(GridCells(5, 3));
        table.grid.setText(2, 1, "b");
        table.grid.setText(0, 2, "a");
        table.grid.setText(4, 0, "d");
        table.grid.setText(2, 2, "c");
        table.organizer.saveTo(QStringLiteral("C:\\order.grd"));
        QCOMPARE(parsed(table.drive.read(QStringLiteral("C:\\order.grd"))).mid(4),
                 QStringList({"CONFIG/grid/content/cells cellcount=4",
                              "CONFIG/grid/content/cells/cell1 column=0 row=2 text=a",
                              "CONFIG/grid/content/cells/cell2 column=2 row=1 text=b",
                              "CONFIG/grid/content/cells/cell3 column=2 row=2 text=c",
                              "CONFIG/grid/content/cells/cell4 column=4 row=0 text=d"}));
    }

    void emptyTableSavesNoContent()
    {
        Table table;
        table.grid.replaceCells(GridCells(5, 2));
        table.organizer.saveTo(QStringLiteral("C:\\empty.grd"));
        QCOMPARE(parsed(table.drive.read(QStringLiteral("C:\\empty.grd"))),
                 QStringList({"CONFIG", "CONFIG/grid version=3",
                              "CONFIG/grid/saveoptions create=False position=False content=True"}));
    }

    void saveAlwaysAppendsTheExtension_data()
    {
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QString>("written");
        QTest::newRow("a plain name") << "C:\\vars"
                                      << "C:\\vars.grd";
        QTest::newRow("vars.grd becomes vars.grd.grd") << "C:\\vars.grd"
                                                       << "C:\\vars.grd.grd";
        QTest::newRow("a name ending in a dot") << "C:\\vars."
                                                << "C:\\vars..grd";
    }
    void saveAlwaysAppendsTheExtension()
    {
        QFETCH(QString, chosen);
        QFETCH(QString, written);
        Session s;
        s.save(chosen);
        QVERIFY(s.drive.exists(written));
        QVERIFY(!s.drive.exists(chosen));
    }

    void cancelledDialogsDoNothing()
    {
        Session s;
        s.grid().setText(1, 1, "x");
        const GridCells before = s.grid().cells();
        s.save(std::nullopt);
        s.load(std::nullopt);
        QCOMPARE(s.grid().cells(), before);
        QVERIFY(s.errors().isEmpty());
        QCOMPARE(QDir(s.drive.native(QStringLiteral("C:\\"))).entryList(QDir::Files), {});
    }

    void saveReplacesAnEarlierFile()
    {
        Session s;
        s.drive.write(QStringLiteral("C:\\t.grd"), QByteArray(10000, 'x'));
        s.save(QStringLiteral("C:\\t"));
        QCOMPARE(parsed(s.drive.read(QStringLiteral("C:\\t.grd"))).size(), 9);
    }

    // A save that cannot be made reports why and keeps the file that was there: one cut short
    // (here by the file-size limit, as by a full disk), and one of a text that XML cannot
    // carry, which no escape would bring back on load.
    void failedSaveKeepsTheEarlierFile_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("cutShort");
        QTest::addColumn<QString>("message");
        const QString cannotCreate = QStringLiteral("Unable to create file \"C:\\keep.grd\"");
        const QString cannotStore =
            QStringLiteral("The text of cell 3, 5 holds a character that a grid file cannot store");
        QTest::newRow("write cut short") << QString(64 * 1024, u'y') << true << cannotCreate;
        QTest::newRow("a control character") << QString("a\x01b") << false << cannotStore;
        QTest::newRow("an unpaired surrogate") << QString(QChar(0xD800)) << false << cannotStore;
        QTest::newRow("a lone low surrogate")
            << "a" + QString(QChar(0xDC00)) << false << cannotStore;
        QTest::newRow("U+FFFF") << QString(QChar(0xFFFF)) << false << cannotStore;
    }
    void failedSaveKeepsTheEarlierFile()
    {
        QFETCH(QString, text);
        QFETCH(bool, cutShort);
        Session s;
        const QByteArray earlier = gridDocument(
            "<cells cellcount=\"1\"><cell1 column=\"1\" row=\"1\" text=\"old\"/></cells>");
        s.drive.write(QStringLiteral("C:\\keep.grd"), earlier);
        s.grid().setText(3, 5, text);

        rlimit saved{};
        getrlimit(RLIMIT_FSIZE, &saved);
        const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit small = saved;
        small.rlim_cur = cutShort ? 4096 : saved.rlim_cur;
        setrlimit(RLIMIT_FSIZE, &small);
        s.save(QStringLiteral("C:\\keep"));
        setrlimit(RLIMIT_FSIZE, &saved);
        std::signal(SIGXFSZ, oldHandler);

        QFETCH(QString, message);
        QCOMPARE(s.errors(), QStringList{message + "." + ErrorDialogTail});
        QCOMPARE(s.drive.read(QStringLiteral("C:\\keep.grd")), earlier);
        QCOMPARE(s.drive.kills, 0);
    }

    // Saved with 8 columns, then X: loading restores only the cells of the first five columns
    // and first two rows, and the table keeps its size.
    void loadRestoresOnlyWhatFits()
    {
        Session s;
        Table filled; // the same texts, to compare with
        filled.press("RRR");
        filled.fillEveryCell();
        s.grid().replaceCells(filled.grid.cells());
        s.save(QStringLiteral("C:\\wide"));
        s.form->SpeedButton1Click();
        for (int column = 0; column < 5; ++column)
            for (int row = 0; row < 2; ++row)
                s.grid().setText(column, row, QString());

        s.load(QStringLiteral("C:\\wide.grd"));
        QVERIFY(s.errors().isEmpty());
        QCOMPARE(s.grid().columnCount(), 5);
        QCOMPARE(s.grid().rowCount(), 2);
        filled.press("X");
        QCOMPARE(s.grid().cells(), filled.grid.cells());
        QCOMPARE(s.drive.dialogs.texts("open"), QStringList{"Grid Save Files|*.grd"});
    }

    void loadKeepsCellsTheFileDoesNotName()
    {
        Table table;
        table.fillEveryCell();
        table.drive.write(QStringLiteral("C:\\some.grd"),
                          gridDocument("<cells cellcount=\"2\">"
                                       "<cell1 column=\"2\" row=\"3\" text=\"new a\"/>"
                                       "<cell2 column=\"4\" row=\"19\" text=\"new b\"/></cells>"));
        GridCells expected = table.grid.cells();
        expected.setText(2, 3, "new a");
        expected.setText(4, 19, "new b");
        table.organizer.loadFrom(QStringLiteral("C:\\some.grd"));
        QCOMPARE(table.grid.cells(), expected);
    }

    // How the cells of a document reach a fresh table whose cell (1,1) holds "kept".
    void loadedCells_data()
    {
        QTest::addColumn<QByteArray>("document");
        QTest::addColumn<CellList>("texts");
        const auto with = [](const CellList& changes) {
            GridCells cells = GridCells::fresh();
            cells.setText(1, 1, "kept");
            for (const auto& [column, row, text] : changes)
                cells.setText(column, row, text);
            return textsOf(cells);
        };
        const CellList untouched = with({});
        const auto cells = [](const QByteArray& count, const QByteArray& elements) {
            return gridDocument("<cells" + (count.isNull() ? "" : " cellcount=\"" + count + "\"") +
                                ">" + elements + "</cells>");
        };
        const QByteArray one = "<cell1 column=\"2\" row=\"2\" text=\"t\"/>";

        QTest::newRow("a cell is set") << cells("1", one) << with({{2, 2, "t"}});
        QTest::newRow("the fixed row and column are cells too")
            << cells("2", "<cell1 column=\"0\" row=\"4\" text=\"f\"/>"
                          "<cell2 column=\"1\" row=\"0\" text=\"h\"/>")
            << with({{0, 4, "f"}, {1, 0, "h"}});
        QTest::newRow("no text empties the cell")
            << cells("1", "<cell1 column=\"1\" row=\"1\"/>") << with({{1, 1, ""}});
        QTest::newRow("no column: skipped")
            << cells("1", "<cell1 row=\"1\" text=\"t\"/>") << untouched;
        QTest::newRow("no row: skipped")
            << cells("1", "<cell1 column=\"1\" text=\"t\"/>") << untouched;
        QTest::newRow("a column that is no integer: skipped")
            << cells("1", "<cell1 column=\"one\" row=\"1\" text=\"t\"/>") << untouched;
        QTest::newRow("outside the table: skipped")
            << cells("3", "<cell1 column=\"5\" row=\"1\" text=\"t\"/>"
                          "<cell2 column=\"1\" row=\"20\" text=\"t\"/>"
                          "<cell3 column=\"-1\" row=\"1\" text=\"t\"/>")
            << untouched;
        QTest::newRow("no cell count: nothing") << cells({}, one) << untouched;
        QTest::newRow("a cell count that is no integer: nothing") << cells("x", one) << untouched;
        QTest::newRow("cells beyond the count: skipped")
            << cells("1", one + "<cell2 column=\"3\" row=\"3\" text=\"u\"/>")
            << with({{2, 2, "t"}});
        QTest::newRow("a count beyond the cells present")
            << cells("2000000000", one + "<cell1999999999 column=\"3\" row=\"3\" text=\"u\"/>")
            << with({{2, 2, "t"}, {3, 3, "u"}});
        QTest::newRow("a count beyond 32 bits: nothing") << cells("99999999999", one) << untouched;
        QTest::newRow("two numbers name one cell: the lower one's text stays")
            << cells("2", "<cell2 column=\"2\" row=\"2\" text=\"second\"/>"
                          "<cell1 column=\"2\" row=\"2\" text=\"first\"/>")
            << with({{2, 2, "first"}});
        QTest::newRow("a number named twice: the first element counts")
            << cells("1", "<cell1 column=\"2\" row=\"2\" text=\"first\"/>"
                          "<cell1 column=\"3\" row=\"3\" text=\"second\"/>")
            << with({{2, 2, "first"}});
        QTest::newRow("a number named twice, first outside the table")
            << cells("1", "<cell1 column=\"9\" row=\"2\" text=\"first\"/>"
                          "<cell1 column=\"3\" row=\"3\" text=\"second\"/>")
            << untouched;
        QTest::newRow("cell01 is not cell 1")
            << cells("1", "<cell01 column=\"2\" row=\"2\" text=\"t\"/>") << untouched;
        QTest::newRow("content not stored")
            << gridDocument("<cells cellcount=\"1\">" + one + "</cells>", "3", "False")
            << untouched;
        QTest::newRow("no content flag")
            << QByteArray("<CONFIG><grid version=\"3\"><content><cells cellcount=\"1\">" + one +
                          "</cells></content></grid></CONFIG>")
            << untouched;
        QTest::newRow("content flag after the cells")
            << QByteArray("<CONFIG><grid version=\"3\"><content><cells cellcount=\"1\">" + one +
                          "</cells></content><saveoptions content=\"True\"/></grid></CONFIG>")
            << with({{2, 2, "t"}});
        QTest::newRow("only the first grid element counts")
            << QByteArray("<CONFIG><grid version=\"3\"/><grid version=\"3\">"
                          "<saveoptions content=\"True\"/><content><cells cellcount=\"1\">" +
                          one + "</cells></content></grid></CONFIG>")
            << untouched;
        QTest::newRow("another version is read alike")
            << gridDocument("<cells cellcount=\"1\">" + one + "</cells>", "7")
            << with({{2, 2, "t"}});
        QTest::newRow("escaped texts and character references")
            << cells("1", "<cell1 column=\"2\" row=\"2\" text=\"a&lt;&amp;&quot;&#10;&#x4e2d;\"/>")
            << with({{2, 2, QString("a<&\"\n") + QChar(0x4e2d)}});
    }
    void loadedCells()
    {
        QFETCH(QByteArray, document);
        Table table;
        table.grid.setText(1, 1, "kept");
        table.drive.write(QStringLiteral("C:\\in.grd"), document);
        table.organizer.loadFrom(QStringLiteral("C:\\in.grd"));
        QTEST(textsOf(table.grid.cells()), "texts");
        QCOMPARE(table.grid.columnCount(), 5);
        QCOMPARE(table.grid.rowCount(), 20);
    }

    // Each failed load shows the general error dialog with its message and leaves the table
    // exactly as it was.
    void failedLoads_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("document"); // null: no file
        QTest::addColumn<QString>("message");     // what the error text starts with
        const QByteArray cells =
            "<cells cellcount=\"1\"><cell1 column=\"1\" row=\"1\" text=\"t\"/></cells>";
        QTest::newRow("no such file") << "C:\\none.grd" << QByteArray() << Missing + ".";
        QTest::newRow("a folder of that name") << "C:\\folder" << QByteArray() << Missing + ".";
        QTest::newRow("no version")
            << "C:\\v.grd"
            << QByteArray("<CONFIG><grid><saveoptions content=\"True\"/><content>" + cells +
                          "</content></grid></CONFIG>")
            << NotValid + ".";
        QTest::newRow("a version that is no integer")
            << "C:\\v.grd" << gridDocument(cells, "three") << NotValid + ".";
        QTest::newRow("an empty version")
            << "C:\\v.grd" << gridDocument(cells, "") << NotValid + ".";
        QTest::newRow("another root element")
            << "C:\\v.grd" << gridDocument(cells).replace("CONFIG", "SETTINGS") << NotValid + ".";
        QTest::newRow("an empty file") << "C:\\v.grd" << QByteArray("") << NotWellFormed;
        QTest::newRow("not XML at all") << "C:\\v.grd" << QByteArray("Var;Type\n") << NotWellFormed;
        QTest::newRow("cut short")
            << "C:\\v.grd" << gridDocument(cells).chopped(12) << NotWellFormed;
        QTest::newRow("unclosed attribute")
            << "C:\\v.grd"
            << gridDocument(
                   "<cells cellcount=\"1\"><cell1 column=\"1\" row=\"1\" text=\"t/></cells>")
            << NotWellFormed;
        QTest::newRow("something after the root")
            << "C:\\v.grd" << gridDocument(cells) + "<CONFIG/>" << NotWellFormed;
        QTest::newRow("an undeclared entity")
            << "C:\\v.grd"
            << gridDocument(
                   "<cells cellcount=\"1\"><cell1 column=\"1\" row=\"1\" text=\"&x;\"/></cells>")
            << NotWellFormed;
        QTest::newRow("entities that expand a thousandfold")
            << "C:\\v.grd"
            << QByteArray("<?xml version=\"1.0\"?>\n<!DOCTYPE CONFIG [\n"
                          " <!ENTITY a \"aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa\">\n"
                          " <!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\">\n"
                          " <!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;\">\n"
                          " <!ENTITY d \"&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;\">\n]>\n") +
                   gridDocument("<cells cellcount=\"1\"><cell1 column=\"1\" row=\"1\" "
                                "text=\"&d;\"/></cells>")
                       .mid(39)
            << NotWellFormed;
        QTest::newRow("an entity from another file")
            << "C:\\v.grd"
            << QByteArray("<?xml version=\"1.0\"?>\n"
                          "<!DOCTYPE CONFIG [ <!ENTITY e SYSTEM \"file:///etc/passwd\"> ]>\n"
                          "<CONFIG><grid version=\"3\"><saveoptions content=\"True\"/><content>"
                          "<cells cellcount=\"1\"><cell1 column=\"1\" row=\"1\" text=\"t\"/>"
                          "</cells>&e;</content></grid></CONFIG>")
            << NotWellFormed;
    }
    void failedLoads()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, document);
        QFETCH(QString, message);
        Session s;
        if (!document.isNull())
            s.drive.write(name, document);
        if (name == "C:\\folder")
            s.drive.makeDirectory(name);
        s.grid().setText(2, 2, "mine");
        const GridCells before = s.grid().cells();

        s.load(name);
        QCOMPARE(s.errors().size(), 1);
        QVERIFY2(s.errors().first().startsWith(message), qPrintable(s.errors().first()));
        QVERIFY(s.errors().first().endsWith(ErrorDialogTail));
        QCOMPARE(s.grid().cells(), before);
        QCOMPARE(s.drive.kills, 0);
    }

    // A file far larger than any table is refused before it is read.
    void hugeFileIsRefused()
    {
        Session s;
        const QString name = QStringLiteral("C:\\huge.grd");
        s.drive.write(
            name, gridDocument(
                      "<cells cellcount=\"1\"><cell1 column=\"1\" row=\"1\" text=\"t\"/></cells>"));
        QFile file(s.drive.native(name));
        QVERIFY(file.resize(GridFile::MaxBytes + 1)); // sparse: nothing is written
        const GridCells before = s.grid().cells();
        s.load(name);
        QCOMPARE(s.errors(), QStringList{"Grid file is larger than 64 MB." + ErrorDialogTail});
        QCOMPARE(s.grid().cells(), before);
    }

    // Random tables saved and loaded back into an empty table of the same size are identical.
    void roundTrip_data()
    {
        QTest::addColumn<quint32>("seed");
        for (quint32 seed = 1; seed <= 40; ++seed)
            QTest::newRow(qPrintable(QStringLiteral("seed %1").arg(seed))) << seed;
    }
    void roundTrip()
    {
        QFETCH(quint32, seed);
        QRandomGenerator random(seed);
        const QStringList pieces = {"a",
                                    "Z",
                                    " ",
                                    "<",
                                    ">",
                                    "&",
                                    "\"",
                                    "'",
                                    "\n",
                                    "\r\n",
                                    "\r",
                                    "\t",
                                    "&amp;",
                                    "]]>",
                                    "é",
                                    "ß",
                                    QString(QChar(0x4e2d)),
                                    QString::fromUtf8("\xF0\x9F\x98\x80"),
                                    "0",
                                    "  "};
        GridCells cells(5 + random.bounded(6), 2 + random.bounded(30));
        for (int column = 0; column < cells.columns(); ++column)
            for (int row = 0; row < cells.rows(); ++row) {
                if (random.bounded(3) == 0)
                    continue;
                QString text;
                for (int n = random.bounded(1, 8); n > 0; --n)
                    text += pieces.at(random.bounded(pieces.size()));
                cells.setText(column, row, text);
            }

        Table table;
        table.grid.replaceCells(cells);
        table.organizer.saveTo(QStringLiteral("C:\\r.grd"));
        table.grid.replaceCells(GridCells(cells.columns(), cells.rows()));
        table.organizer.loadFrom(QStringLiteral("C:\\r.grd"));
        QCOMPARE(table.grid.cells(), cells);
    }

    // Dragging a header moves the row or column in the model; the view keeps showing the
    // model in its own order, so a save stores what is shown.
    void draggedHeadersMoveTheModel_data()
    {
        QTest::addColumn<Qt::Orientation>("orientation");
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<CellList>("texts");
        QTest::newRow("Type before Var")
            << Qt::Horizontal << 2 << 1
            << CellList{{1, 0, "Type"}, {1, 1, "b"},           {2, 0, "Var"},
                        {2, 1, "a"},    {3, 0, "Default Val"}, {4, 0, "Comments"}};
        QTest::newRow("Var after Comments")
            << Qt::Horizontal << 1 << 4
            << CellList{{1, 0, "Type"},     {1, 1, "b"},   {2, 0, "Default Val"},
                        {3, 0, "Comments"}, {4, 0, "Var"}, {4, 1, "a"}};
        QTest::newRow("row 1 below row 3")
            << Qt::Vertical << 1 << 3
            << CellList{{1, 0, "Var"}, {1, 3, "a"},           {2, 0, "Type"},
                        {2, 3, "b"},   {3, 0, "Default Val"}, {4, 0, "Comments"}};
    }
    void draggedHeadersMoveTheModel()
    {
        QFETCH(Qt::Orientation, orientation);
        QFETCH(int, from);
        QFETCH(int, to);
        QTableView view;
        OrganizerGrid grid;
        new GridView(view, grid);
        grid.setText(1, 1, "a");
        grid.setText(2, 1, "b");
        QHeaderView* header =
            orientation == Qt::Horizontal ? view.horizontalHeader() : view.verticalHeader();
        header->moveSection(from, to);
        QTEST(textsOf(grid.cells()), "texts");
        for (int section = 0; section < header->count(); ++section)
            QCOMPARE(header->visualIndex(section), section);
        QVERIFY(view.isColumnHidden(0));
        QVERIFY(view.isRowHidden(0));
    }

    void viewShowsTheFixedRowAndColumnAsHeaders()
    {
        Session s;
        QTableView& view = *s.ui->StringGrid1;
        QCOMPARE(view.objectName(), "StringGrid1");
        QCOMPARE(view.accessibleName(), "Organizer:"); // heard by its tab, not its designer name
        QVERIFY(view.isRowHidden(0));
        QVERIFY(view.isColumnHidden(0));
        QCOMPARE(s.grid().headerData(1, Qt::Horizontal).toString(), "Var");
        QCOMPARE(s.grid().headerData(4, Qt::Horizontal).toString(), "Comments");
        QCOMPARE(s.grid().headerData(7, Qt::Vertical).toString(), "7");
        QCOMPARE(view.selectionBehavior(), QAbstractItemView::SelectRows);
        QCOMPARE(view.selectionMode(), QAbstractItemView::ExtendedSelection);
        QVERIFY(view.tabKeyNavigation());
        QVERIFY(!(s.grid().flags(s.grid().index(0, 2)) & Qt::ItemIsEditable));
        QVERIFY(!(s.grid().flags(s.grid().index(3, 0)) & Qt::ItemIsEditable));
        QVERIFY(s.grid().flags(s.grid().index(3, 2)) & Qt::ItemIsEditable);
        // A header text follows its cell.
        s.grid().setText(2, 0, "Kind");
        QCOMPARE(s.grid().headerData(2, Qt::Horizontal).toString(), "Kind");
    }

    // A long cell is kept whole whatever its editor shows. Up to the editor's limit the editor
    // holds the whole text and what is typed is added to it; beyond it the table draws the
    // first characters and "…", and the editor shows that read-only and never writes it back.
    // Either way Save stores every character, and leaving the editor changes nothing.
    void longCellsSurviveTheirEditor_data()
    {
        QTest::addColumn<qsizetype>("length");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("editable");
        QTest::newRow("long, edited in place") << qsizetype(40000) << "w" << true;
        QTest::newRow("too long to edit, drawn shortened")
            << GridView::EditableCharacters + 1 << "w" << false;
        QTest::newRow("millions of characters") << qsizetype(3'000'000) << "w" << false;
    }
    void longCellsSurviveTheirEditor()
    {
        QFETCH(qsizetype, length);
        QFETCH(QString, typed);
        QFETCH(bool, editable);
        Session s;
        // A character outside the first plane sits across the point where the drawing stops.
        QString loaded(length, u'v');
        loaded.replace(ShownText::Characters - 1, 2, QStringLiteral("\U0001F600"));
        GridCells cells(5, 5);
        cells.setText(2, 1, loaded);
        cells.setText(3, 0, loaded); // a heading as long
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        QVERIFY(GridFile::write(cells, buffer));
        s.drive.write(QStringLiteral("C:\\long.grd"), buffer.data());
        s.load(QStringLiteral("C:\\long.grd"));
        QCOMPARE(s.grid().text(2, 1), loaded);

        QTableView& view = *s.ui->StringGrid1;
        for (QWidget* page = &view; page->parentWidget(); page = page->parentWidget())
            if (auto* pages = qobject_cast<QStackedWidget*>(page->parentWidget()))
                pages->setCurrentWidget(page);
        s.form->show();
        view.setFocus();
        const QModelIndex cell = s.grid().index(1, 2);
        // What is drawn: the cell and its heading, whole or their first characters, never half
        // of the character at the cut.
        const QString drawn = loaded.size() > ShownText::Characters
                                  ? loaded.first(ShownText::Characters - 1) + u'\u2026'
                                  : loaded;
        QCOMPARE(cell.data(Qt::DisplayRole).toString(), drawn);
        QCOMPARE(s.grid().headerData(3, Qt::Horizontal).toString(), drawn);
        QCOMPARE(view.viewport()->grab().isNull(), false);

        // A cell that becomes current opens its editor, as a click on it does.
        const auto editLeaving = [&](const QString& keys) {
            view.setCurrentIndex(cell);
            QLineEdit* editor = nullptr;
            // It grows with its text, from the cell's corner.
            const QPoint corner = view.visualRect(cell).topLeft() + QPoint(1, 1);
            for (QLineEdit* open : view.viewport()->findChildren<QLineEdit*>())
                if (open->isVisible() && open->geometry().contains(corner))
                    editor = open;
            QVERIFY(editor);
            QCOMPARE(editor->isReadOnly(), !editable);
            QCOMPARE(editor->text(), editable ? s.grid().text(2, 1) : drawn);
            QCOMPARE(editor->toolTip().contains(QString::number(length)), !editable);
            QTest::keyClick(editor, Qt::Key_End);
            QTest::keyClicks(editor, keys);
            view.setCurrentIndex(s.grid().index(2, 2)); // leaving the cell ends the edit
        };
        editLeaving({});
        QCOMPARE(s.grid().text(2, 1), loaded);
        editLeaving(typed);
        const QString kept = editable ? loaded + typed : loaded;
        QCOMPARE(s.grid().text(2, 1), kept);

        s.save(QStringLiteral("C:\\saved"));
        s.grid().setText(2, 1, {});
        s.grid().setText(3, 0, {});
        s.load(QStringLiteral("C:\\saved.grd"));
        QCOMPARE(s.grid().text(2, 1), kept);
        QCOMPARE(s.grid().text(3, 0), loaded);
        QCOMPARE(s.errors(), QStringList{});
    }

    // The data columns fill the view's width, in the proportions of their start widths, and
    // a column added later joins them at the default width before they are stretched again.
    void columnsFillTheWidth()
    {
        QTableView view;
        OrganizerGrid grid;
        new GridView(view, grid);
        view.resize(800, 300);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        const auto total = [&] {
            int sum = 0;
            for (int column = 1; column < grid.columnCount(); ++column)
                sum += view.columnWidth(column);
            return sum;
        };
        QCOMPARE(total(), view.viewport()->width());
        QVERIFY(view.columnWidth(4) > view.columnWidth(1));
        grid.setSize(grid.columnCount() + 1, grid.rowCount());
        QCOMPARE(grid.columnCount(), 6);
        QCOMPARE(total(), view.viewport()->width());
    }
};

QTEST_MAIN(OrganizerTest)
#include "tst_organizer.moc"
