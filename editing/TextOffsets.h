#pragma once

#include <QtGlobal>

// Where the lines of a text lie in the editor's buffer: byte positions from 0, the lines
// separated by LF, CR or CR LF.
class LineIndex {
public:
    virtual ~LineIndex() = default;
    virtual int lineCount() const = 0; // 0 for a text without any line
    virtual long lineStart(int line) const = 0;
    virtual long lineEnd(int line) const = 0; // before the line end
    virtual int lineOf(long position) const = 0;
    virtual long length() const = 0;
    // False promises every line end is one LF, which lets the offsets be computed without a
    // walk over the lines.
    virtual bool hasCarriageReturn() const = 0;
};

// Offsets into the editor text (every line followed by CR LF; 1-based) and positions in the
// buffer, converted over the line index.
namespace TextOffsets {

// An offset into a line end, or past the end of the text, stops at the end of its line.
long positionFromOffset(const LineIndex& lines, qsizetype offset);
qsizetype offsetFromPosition(const LineIndex& lines, long position);
// The length of the editor text: each line and its CR LF.
qsizetype editorTextLength(const LineIndex& lines);

} // namespace TextOffsets
