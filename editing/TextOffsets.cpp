#include "editing/TextOffsets.h"

#include <algorithm>

namespace TextOffsets {

long positionFromOffset(const LineIndex& lines, qsizetype offset)
{
    const int count = lines.lineCount();
    if (offset < 1 || count == 0)
        return 0;
    const qsizetype wanted = offset - 1; // 0-based offset into the editor text
    if (!lines.hasCarriageReturn()) {
        // With one-byte line ends, line L starts at position start(L) and at editor offset
        // start(L) + L (each earlier LF became CR LF). Find the last line starting at or before
        // the offset.
        int low = 0;
        int high = count - 1;
        while (low < high) {
            const int mid = low + (high - low + 1) / 2;
            if (lines.lineStart(mid) + mid <= wanted)
                low = mid;
            else
                high = mid - 1;
        }
        const long start = lines.lineStart(low);
        const qsizetype column = wanted - (start + low);
        return start + long(std::min<qsizetype>(column, lines.lineEnd(low) - start));
    }
    qsizetype editorStart = 0;
    for (int i = 0; i < count; ++i) {
        const long start = lines.lineStart(i);
        const qsizetype size = lines.lineEnd(i) - start;
        if (wanted < editorStart + size + 2)
            return start + long(std::min(wanted - editorStart, size));
        editorStart += size + 2;
    }
    return lines.length();
}

qsizetype offsetFromPosition(const LineIndex& lines, long position)
{
    const int line = lines.lineOf(position);
    if (!lines.hasCarriageReturn())
        return qsizetype(position) + line + 1;
    qsizetype editorStart = 0;
    for (int i = 0; i < line; ++i)
        editorStart += lines.lineEnd(i) - lines.lineStart(i) + 2;
    const long start = lines.lineStart(line);
    return editorStart + std::min<qsizetype>(position - start, lines.lineEnd(line) - start) + 1;
}

qsizetype editorTextLength(const LineIndex& lines)
{
    const int count = lines.lineCount();
    if (count == 0)
        return 0;
    // count - 1 LF joins become CR LF, and the last line gains its CR LF.
    if (!lines.hasCarriageReturn())
        return qsizetype(lines.length()) + count + 1;
    qsizetype total = 0;
    for (int i = 0; i < count; ++i)
        total += lines.lineEnd(i) - lines.lineStart(i) + 2;
    return total;
}

} // namespace TextOffsets
