#include "editing/SourceEditor.h"

// --- selection offsets

long SourceEditor::positionFromOffset(qsizetype offset) const
{
    const int count = lineCount();
    if (offset < 1 || count == 0)
        return 0;
    const qsizetype wanted = offset - 1; // 0-based offset into the editor text
    if (!bufferHasCarriageReturn()) {
        // With one-byte line ends, line L starts at Scintilla position start(L) and at editor
        // offset start(L) + L (each earlier LF became CR LF). Find the last line starting at or
        // before the offset.
        int low = 0;
        int high = count - 1;
        while (low < high) {
            const int mid = low + (high - low + 1) / 2;
            if (lineStart(mid) + mid <= wanted)
                low = mid;
            else
                high = mid - 1;
        }
        const long start = lineStart(low);
        const qsizetype column = wanted - (start + low);
        // Offsets into the CR LF (or past the end) stop at the line's end.
        return start + long(std::min<qsizetype>(column, lineEnd(low) - start));
    }
    qsizetype editorStart = 0;
    for (int i = 0; i < count; ++i) {
        const long start = lineStart(i);
        const qsizetype size = lineEnd(i) - start;
        if (wanted < editorStart + size + 2)
            return start + long(std::min(wanted - editorStart, size));
        editorStart += size + 2;
    }
    return length();
}

qsizetype SourceEditor::offsetFromPosition(long position) const
{
    const int lineIndex = int(SendScintilla(SCI_LINEFROMPOSITION, position));
    if (!bufferHasCarriageReturn())
        return qsizetype(position) + lineIndex + 1;
    qsizetype editorStart = 0;
    for (int i = 0; i < lineIndex; ++i)
        editorStart += lineEnd(i) - lineStart(i) + 2;
    const long start = lineStart(lineIndex);
    return editorStart + std::min<qsizetype>(position - start, lineEnd(lineIndex) - start) + 1;
}

void SourceEditor::setSelectionOffsets(qsizetype start, qsizetype end)
{
    if (end < start)
        std::swap(start, end);
    // Anchor at the end, caret at the start: the selection reads start..end and the view
    // scrolls to where it begins.
    dropShownBlock();
    SendScintilla(SCI_SETSEL, static_cast<unsigned long>(positionFromOffset(end)),
                  positionFromOffset(start));
    noteStatus();
}

qsizetype SourceEditor::selectionStartOffset() const
{
    const std::optional<Block> block = currentBlock();
    if (!block)
        return offsetFromPosition(SendScintilla(SCI_GETCURRENTPOS));
    return offsetFromPosition(std::min(block->anchor, block->caret));
}

qsizetype SourceEditor::caretOffset() const
{
    return offsetFromPosition(SendScintilla(SCI_GETCURRENTPOS));
}

qsizetype SourceEditor::selectionEndOffset() const
{
    const std::optional<Block> block = currentBlock();
    if (!block)
        return offsetFromPosition(SendScintilla(SCI_GETCURRENTPOS));
    return offsetFromPosition(std::max(block->anchor, block->caret));
}
