#pragma once

#include "organizer/GridCells.h"

#include <QByteArray>
#include <QByteArrayView>

#include <optional>

// The organizer table as a recovery journal keeps it: every text exactly, whatever a grid file
// could store. Little-endian: the column count and the row count, then each text row by row,
// as its length in UTF-16 code units and the code units.
namespace GridJournal {

// More cells than a grid file under its size limit can hold.
constexpr quint64 LargestCellCount = quint64(1) << 24;

QByteArray encode(const GridCells& cells);
// Nothing unless the bytes are one whole table of at least one column and one row.
std::optional<GridCells> decode(QByteArrayView bytes);

} // namespace GridJournal
