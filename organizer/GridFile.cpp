#include "organizer/GridFile.h"

#include "platform/Failure.h"

#include <QIODevice>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <algorithm>
#include <vector>

const QString GridFile::NotValidMessage = QStringLiteral("Not a valid grid file");

namespace {

const QString CellPrefix = QStringLiteral("cell");

QString cellName(int k)
{
    return CellPrefix + QString::number(k);
}

bool storable(QStringView text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c < 0x20 ? c != u'\t' && c != u'\n' && c != u'\r' : c == 0xFFFE || c == 0xFFFF)
            return false;
        if (QChar::isLowSurrogate(c))
            return false;
        if (QChar::isHighSurrogate(c)) {
            if (i + 1 == text.size() || !QChar::isLowSurrogate(text[i + 1].unicode()))
                return false;
            ++i;
        }
    }
    return true;
}

} // namespace

std::optional<std::pair<int, int>> GridFile::firstUnstorableCell(const GridCells& cells)
{
    for (int column = 0; column < cells.columns(); ++column)
        for (int row = 0; row < cells.rows(); ++row)
            if (!storable(cells.text(column, row)))
                return std::make_pair(column, row);
    return std::nullopt;
}

bool GridFile::write(const GridCells& cells, QIODevice& out)
{
    // Build the document in memory and hand it over in one write: the device may be a file
    // that is not buffered, and small writes per attribute would make a large table slow.
    QByteArray document;
    QXmlStreamWriter xml(&document);
    xml.setAutoFormatting(true);
    xml.setAutoFormattingIndent(2);
    xml.writeStartDocument();
    xml.writeStartElement(QStringLiteral("CONFIG"));
    xml.writeStartElement(QStringLiteral("grid"));
    xml.writeAttribute(QStringLiteral("version"), QString::number(Version));
    xml.writeEmptyElement(QStringLiteral("saveoptions"));
    xml.writeAttribute(QStringLiteral("create"), QStringLiteral("False"));
    xml.writeAttribute(QStringLiteral("position"), QStringLiteral("False"));
    xml.writeAttribute(QStringLiteral("content"), QStringLiteral("True"));

    int count = 0;
    for (int column = 0; column < cells.columns(); ++column)
        for (int row = 0; row < cells.rows(); ++row)
            count += cells.text(column, row).isEmpty() ? 0 : 1;
    // Without a single text there is no value below "content", so neither element exists.
    if (count > 0) {
        xml.writeStartElement(QStringLiteral("content"));
        xml.writeStartElement(QStringLiteral("cells"));
        xml.writeAttribute(QStringLiteral("cellcount"), QString::number(count));
        int k = 0;
        for (int column = 0; column < cells.columns(); ++column) {
            for (int row = 0; row < cells.rows(); ++row) {
                const QString& text = cells.text(column, row);
                if (text.isEmpty())
                    continue;
                xml.writeEmptyElement(cellName(++k));
                xml.writeAttribute(QStringLiteral("column"), QString::number(column));
                xml.writeAttribute(QStringLiteral("row"), QString::number(row));
                xml.writeAttribute(QStringLiteral("text"), text);
            }
        }
        xml.writeEndElement(); // cells
        xml.writeEndElement(); // content
    }
    xml.writeEndElement(); // grid
    xml.writeEndElement(); // CONFIG
    xml.writeEndDocument();
    if (xml.hasError())
        return false;
    return out.write(document) == document.size();
}

namespace {

// An integer value as the document holds it, or `fallback` when it is absent or not an integer.
int integerOr(const QXmlStreamAttributes& attributes, const QString& name, int fallback)
{
    if (!attributes.hasAttribute(name))
        return fallback;
    bool ok = false;
    const int value = attributes.value(name).toInt(&ok);
    return ok ? value : fallback;
}

bool isInteger(QStringView text)
{
    bool ok = false;
    [[maybe_unused]] const int value = text.toInt(&ok);
    return ok;
}

// K of an element named "cell" followed by K in plain decimal (no sign, no leading zero), or 0.
int cellNumber(QStringView name)
{
    if (!name.startsWith(CellPrefix))
        return 0;
    const QStringView digits = name.mid(CellPrefix.size());
    if (digits.isEmpty() || digits.size() > 10 || digits.front() == u'0')
        return 0;
    for (const QChar digit : digits)
        if (digit < u'0' || digit > u'9')
            return 0;
    bool ok = false;
    const int k = digits.toInt(&ok);
    return ok ? k : 0;
}

// One cell element of the document, in the order the elements stand.
struct StoredCell {
    int k;
    int column;
    int row;
    QString text;
};

// Reads the document the way a path lookup sees it: a value a/b/c is the attribute c of the
// first element a below the root and the first element b below that; later elements of the
// same name are never looked at.
class GridReader {
public:
    // A grid file uses no namespaces, and the reader is faster without resolving them.
    explicit GridReader(QIODevice& in) : m_xml(&in) { m_xml.setNamespaceProcessing(false); }

    void run(const GridCells& into)
    {
        if (!readRoot())
            return;
        if (m_xml.name() != u"CONFIG") {
            m_xml.skipCurrentElement();
        } else {
            while (m_xml.readNextStartElement()) {
                if (m_xml.name() == u"grid" && !m_seenGrid)
                    readGrid(into);
                else
                    m_xml.skipCurrentElement();
            }
        }
        // Whatever follows the root must still be well-formed.
        while (!m_xml.atEnd())
            m_xml.readNext();
    }

    bool failed() const { return m_xml.hasError(); }
    QString error() const
    {
        return QStringLiteral("%1 (line %2, column %3)")
            .arg(m_xml.errorString())
            .arg(m_xml.lineNumber())
            .arg(m_xml.columnNumber());
    }

    bool hasVersion() const { return m_hasVersion; }
    bool hasContent() const { return m_content; }
    std::vector<StoredCell>& cells() { return m_cells; }

private:
    // Up to the root element. A grid file declares no document type: whatever one declares
    // (entities that expand a thousandfold, entities from other files) is refused unread.
    bool readRoot()
    {
        while (!m_xml.atEnd()) {
            switch (m_xml.readNext()) {
            case QXmlStreamReader::DTD:
                m_xml.raiseError(QStringLiteral("A grid file has no document type declaration"));
                return false;
            case QXmlStreamReader::StartElement:
                return true;
            default:
                break;
            }
        }
        return false;
    }

    void readGrid(const GridCells& into)
    {
        m_seenGrid = true;
        m_hasVersion = isInteger(m_xml.attributes().value(QLatin1String("version")));
        bool seenOptions = false;
        bool seenContent = false;
        while (m_xml.readNextStartElement()) {
            if (m_xml.name() == u"saveoptions" && !seenOptions) {
                seenOptions = true;
                m_content = m_xml.attributes()
                                .value(QLatin1String("content"))
                                .compare(u"True", Qt::CaseInsensitive) == 0;
                m_xml.skipCurrentElement();
            } else if (m_xml.name() == u"content" && !seenContent) {
                seenContent = true;
                readContent(into);
            } else {
                m_xml.skipCurrentElement();
            }
        }
    }

    void readContent(const GridCells& into)
    {
        bool seenCells = false;
        while (m_xml.readNextStartElement()) {
            if (m_xml.name() == u"cells" && !seenCells) {
                seenCells = true;
                readCells(into);
            } else {
                m_xml.skipCurrentElement();
            }
        }
    }

    // Only cells numbered 1 to the count are ever looked up; the texts of cells that fall
    // outside the table are not kept.
    void readCells(const GridCells& into)
    {
        const int count = integerOr(m_xml.attributes(), QStringLiteral("cellcount"), 0);
        while (m_xml.readNextStartElement()) {
            const int k = cellNumber(m_xml.name());
            if (k >= 1 && k <= count) {
                const QXmlStreamAttributes attributes = m_xml.attributes();
                StoredCell cell{k,
                                integerOr(attributes, QStringLiteral("column"), -1),
                                integerOr(attributes, QStringLiteral("row"), -1),
                                {}};
                if (into.contains(cell.column, cell.row))
                    cell.text = attributes.value(QLatin1String("text")).toString();
                m_cells.push_back(std::move(cell));
            }
            m_xml.skipCurrentElement();
        }
    }

    QXmlStreamReader m_xml;
    bool m_seenGrid = false;
    bool m_hasVersion = false;
    bool m_content = false;
    std::vector<StoredCell> m_cells;
};

} // namespace

GridCells GridFile::read(QIODevice& in, const GridCells& into)
{
    if (!in.isSequential() && in.size() > MaxBytes)
        throw Failure(QStringLiteral("Grid file is larger than %1 MB").arg(MaxBytes >> 20));
    GridReader reader(in);
    reader.run(into);
    if (reader.failed())
        throw Failure(QStringLiteral("Grid file is not well-formed XML: %1").arg(reader.error()));
    if (!reader.hasVersion())
        throw Failure(NotValidMessage);

    GridCells result = into;
    if (!reader.hasContent())
        return result;

    // The cells are looked up by number from the count down to 1, so for a number named twice
    // the first element counts, and where two numbers name one cell the lower one's text stays.
    // A count far beyond the elements present costs nothing: only elements present are visited.
    std::vector<StoredCell>& cells = reader.cells();
    const auto byNumber = [](const StoredCell& a, const StoredCell& b) { return a.k < b.k; };
    if (!std::is_sorted(cells.begin(), cells.end(), byNumber))
        std::stable_sort(cells.begin(), cells.end(), byNumber);
    const auto firstOfEach =
        std::unique(cells.begin(), cells.end(),
                    [](const StoredCell& a, const StoredCell& b) { return a.k == b.k; });
    for (auto it = std::make_reverse_iterator(firstOfEach); it != cells.rend(); ++it)
        if (result.contains(it->column, it->row))
            result.setText(it->column, it->row, it->text);
    return result;
}
