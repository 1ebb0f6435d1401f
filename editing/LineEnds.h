#pragma once

#include <QByteArray>
#include <QByteArrayView>

// Line ends as the editor reads them: LF, CR, or the pair CR LF, which is one line end.
namespace LineEnds {

bool containsCarriageReturn(QByteArrayView bytes);

// The length of the line end that begins at this index: 2 for CR LF, 1 for a CR or an LF
// alone, 0 for any other byte (or past the end).
qsizetype lengthAt(QByteArrayView bytes, qsizetype at);

// Copies the bytes to `out` (room for bytes.size() at least) with every line end turned into
// one LF, and returns how many were written. A CR at the very end is written as an LF too;
// `endsWithCr` tells the caller, whose next bytes may begin with the LF that belongs to it.
qsizetype copyWithLf(QByteArrayView bytes, char* out, bool* endsWithCr = nullptr);

// The bytes with every line end (LF, CR or CR LF) as `lineEnd`: with CR LF, the editor text of
// a part of the editor's buffer; with the save line end, the lines a Save writes.
QByteArray withLineEnds(QByteArrayView bytes, QByteArrayView lineEnd);

// The text without its final line end, if it has one: a line end at the very end ends the last
// line rather than beginning another.
QByteArrayView withoutFinalEnd(QByteArrayView text);

} // namespace LineEnds
