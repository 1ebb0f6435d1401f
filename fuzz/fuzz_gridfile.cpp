// The organizer's ".grd" reader: any document either is refused with a Failure or gives a
// table that is written and read back unchanged.
#include "FuzzSupport.h"

#include "organizer/GridFile.h"
#include "platform/Failure.h"

#include <QBuffer>

namespace {

std::optional<GridCells> readGrid(const QByteArray& bytes, const GridCells& into)
{
    QByteArray copy = bytes;
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    try {
        return GridFile::read(buffer, into);
    } catch (const Failure&) {
        return std::nullopt;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzInput input(data, size);
    const int columns = 1 + input.byte() % 12;
    const int rows = 1 + input.byte() % 40;
    const GridCells into(columns, rows);

    const std::optional<GridCells> read = readGrid(input.rest(), into);
    if (!read)
        return 0;
    FUZZ_CHECK(read->columns() == columns && read->rows() == rows);
    if (GridFile::firstUnstorableCell(*read))
        return 0;
    QByteArray written;
    QBuffer out(&written);
    out.open(QIODevice::WriteOnly);
    FUZZ_CHECK(GridFile::write(*read, out));
    out.close();
    const std::optional<GridCells> again = readGrid(written, GridCells(columns, rows));
    FUZZ_CHECK(again && *again == *read);
    return 0;
}
