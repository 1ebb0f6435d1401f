#include "organizer/GridJournal.h"

#include <QtEndian>

namespace GridJournal {

namespace {

void appendNumber(QByteArray& out, quint32 value)
{
    char bytes[4];
    qToLittleEndian(value, bytes);
    out.append(bytes, 4);
}

std::optional<quint32> takeNumber(QByteArrayView bytes, qsizetype& at)
{
    if (bytes.size() - at < 4)
        return std::nullopt;
    const quint32 value = qFromLittleEndian<quint32>(bytes.data() + at);
    at += 4;
    return value;
}

} // namespace

QByteArray encode(const GridCells& cells)
{
    QByteArray out;
    appendNumber(out, quint32(cells.columns()));
    appendNumber(out, quint32(cells.rows()));
    for (int row = 0; row < cells.rows(); ++row) {
        for (int column = 0; column < cells.columns(); ++column) {
            const QString& text = cells.text(column, row);
            appendNumber(out, quint32(text.size()));
            for (const QChar c : text) {
                char unit[2];
                qToLittleEndian(c.unicode(), unit);
                out.append(unit, 2);
            }
        }
    }
    return out;
}

std::optional<GridCells> decode(QByteArrayView bytes)
{
    qsizetype at = 0;
    const auto columns = takeNumber(bytes, at);
    const auto rows = takeNumber(bytes, at);
    if (!columns || !rows || *columns == 0 || *rows == 0)
        return std::nullopt;
    // Every cell takes four bytes at least: a count the bytes cannot hold is refused before
    // anything is made for it.
    const quint64 cellCount = quint64(*columns) * *rows;
    if (cellCount > LargestCellCount || cellCount > quint64(bytes.size() - at) / 4)
        return std::nullopt;
    GridCells cells{int(*columns), int(*rows)};
    for (int row = 0; row < int(*rows); ++row) {
        for (int column = 0; column < int(*columns); ++column) {
            const auto length = takeNumber(bytes, at);
            if (!length || quint64(*length) * 2 > quint64(bytes.size() - at))
                return std::nullopt;
            QString text(qsizetype(*length), Qt::Uninitialized);
            for (qsizetype i = 0; i < text.size(); ++i)
                text[i] = QChar(qFromLittleEndian<quint16>(bytes.data() + at + 2 * i));
            at += 2 * qsizetype(*length);
            cells.setText(column, row, text);
        }
    }
    if (at != bytes.size())
        return std::nullopt;
    return cells;
}

} // namespace GridJournal
