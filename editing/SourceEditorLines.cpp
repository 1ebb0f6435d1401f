#include "editing/SourceEditor.h"

#include "editing/EditorComponent.h"
#include "editing/EditorGutter.h"
#include "editing/LineEnds.h"
#include "editing/TextOffsets.h"

#include <QIODevice>
#include <QScopeGuard>

#include <algorithm>
#include <cstring>

// Scintilla hands pointers back through its long result (S::SCI_GETRANGEPOINTER); that only works
// where a long can carry a pointer.
static_assert(sizeof(long) >= sizeof(void*), "Scintilla pointer results need a pointer-sized long");

namespace {

constexpr qsizetype kWriteChunk = qsizetype(1) << 20;

using S = QsciScintillaBase;

bool containsCarriageReturn(const char* bytes, qsizetype size)
{
    return size > 0 && LineEnds::containsCarriageReturn(QByteArrayView(bytes, size));
}

} // namespace

// --- raw access

long SourceEditor::length() const
{
    return m_view->SendScintilla(S::SCI_GETLENGTH);
}

QByteArrayView SourceEditor::rangeBytes(long position, long size) const
{
    // Moves the gap only when it lies inside the range.
    if (size <= 0)
        return {};
    const auto* bytes = reinterpret_cast<const char*>(static_cast<intptr_t>(
        m_view->SendScintilla(S::SCI_GETRANGEPOINTER, static_cast<unsigned long>(position), size)));
    return QByteArrayView(bytes, size);
}

const char* SourceEditor::characters() const
{
    // Moves the gap to the end, so the whole buffer is one block until the next change.
    return static_cast<const char*>(m_view->SendScintillaPtrResult(S::SCI_GETCHARACTERPOINTER));
}

long SourceEditor::lineStart(int index) const
{
    return m_view->SendScintilla(S::SCI_POSITIONFROMLINE, index);
}

long SourceEditor::lineEnd(int index) const
{
    return m_view->SendScintilla(S::SCI_GETLINEENDPOSITION, index);
}

int SourceEditor::lineOf(long position) const
{
    return int(m_view->SendScintilla(S::SCI_LINEFROMPOSITION, position));
}

bool SourceEditor::hasCarriageReturn() const
{
    if (m_crState == CrState::Unknown)
        m_crState = containsCarriageReturn(characters(), length()) ? CrState::Some : CrState::None;
    return m_crState == CrState::Some;
}

template <typename Visit> void SourceEditor::forEachLine(Visit&& visit) const
{
    const int count = lineCount();
    if (count == 0)
        return;
    const char* bytes = characters();
    const qsizetype size = length();
    if (!hasCarriageReturn()) {
        // Every line end is one LF: splitting the block ourselves avoids two messages per line.
        qsizetype from = 0;
        while (true) {
            if (from == size) { // empty last line (also: the one empty line of an empty buffer)
                visit(bytes + from, 0);
                return;
            }
            const void* found = std::memchr(bytes + from, '\n', size_t(size - from));
            if (!found) {
                visit(bytes + from, size - from);
                return;
            }
            const qsizetype at = static_cast<const char*>(found) - bytes;
            visit(bytes + from, at - from);
            from = at + 1;
        }
    }
    // CR or CR LF in the buffer: let Scintilla say where its lines are. Asking for positions
    // does not move the gap, so the block from characters() stays valid.
    for (int i = 0; i < count; ++i) {
        const long start = lineStart(i);
        visit(bytes + start, qsizetype(lineEnd(i) - start));
    }
}

void SourceEditor::changeSilently(const std::function<void()>& change, bool recorded)
{
    if (!recorded)
        emit aboutToChangeUnrecorded();
    // Line-list changes come from the program, not the user: they go through even when the
    // user may not edit, and they never enter the undo history.
    //
    // They are also kept from the widget's own modification notices: for every insertion the
    // widget turns the inserted bytes into a QString (for accessibility), which for a large
    // file costs more than the insertion itself. So the callers keep m_noLines and m_crState
    // up to date by hand.
    const bool readOnly = m_view->SendScintilla(S::SCI_GETREADONLY) != 0;
    const bool collecting = m_view->SendScintilla(S::SCI_GETUNDOCOLLECTION) != 0;
    const long eventMask = m_view->SendScintilla(S::SCI_GETMODEVENTMASK);
    if (readOnly)
        m_view->SendScintilla(S::SCI_SETREADONLY, 0);
    m_view->SendScintilla(S::SCI_SETUNDOCOLLECTION, 0);
    m_view->SendScintilla(S::SCI_SETMODEVENTMASK, 0);
    ++m_silent;
    change();
    --m_silent;
    m_view->SendScintilla(S::SCI_SETMODEVENTMASK, eventMask);
    m_view->SendScintilla(S::SCI_SETUNDOCOLLECTION, collecting ? 1 : 0);
    if (readOnly)
        m_view->SendScintilla(S::SCI_SETREADONLY, 1);
}

void SourceEditor::appendRaw(const char* bytes, qsizetype size)
{
    if (size <= 0)
        return;
    if (m_crState == CrState::None && containsCarriageReturn(bytes, size))
        m_crState = CrState::Some;
    m_view->SendScintilla(S::SCI_APPENDTEXT, static_cast<uintptr_t>(size), bytes);
}

// Appends one non-empty-list worth of LF-joined lines (no trailing LF).
void SourceEditor::appendJoined(const char* bytes, qsizetype size)
{
    const long linesBefore = m_noLines ? 0 : m_view->SendScintilla(S::SCI_GETLINECOUNT);
    changeSilently([&] {
        if (m_noLines) {
            // The first line becomes the buffer. An empty first line inserts nothing, so the
            // state has to be left by hand.
            m_noLines = false;
            appendRaw(bytes, size);
        } else {
            appendRaw("\n", 1);
            appendRaw(bytes, size);
        }
    });
    if (m_gutter)
        m_gutter->linesAppended(linesBefore);
}

// --- line list

int SourceEditor::lineCount() const
{
    return m_noLines ? 0 : int(m_view->SendScintilla(S::SCI_GETLINECOUNT));
}

QByteArray SourceEditor::line(int index) const
{
    if (index < 0 || index >= lineCount())
        return {};
    const long start = lineStart(index);
    const long size = lineEnd(index) - start;
    if (size <= 0)
        return QByteArray("");
    return rangeBytes(start, size).toByteArray();
}

QList<QByteArray> SourceEditor::lines() const
{
    QList<QByteArray> result;
    result.reserve(lineCount());
    forEachLine([&](const char* bytes, qsizetype size) { result.append(QByteArray(bytes, size)); });
    return result;
}

void SourceEditor::clearLines()
{
    dropCharacterIndex();
    changeSilently([&] { m_view->SendScintilla(S::SCI_CLEARALL); });
    m_view->SendScintilla(S::SCI_EMPTYUNDOBUFFER);
    forgetLineMarks();
    m_undo.discard();
    m_typed.reset();
    m_noLines = true;
    m_crState = CrState::None;
    m_view->SendScintilla(S::SCI_GOTOPOS, 0);
    refreshGutterNumbers();
    // Clearing is a status notification of its own, whatever else changed.
    m_status = currentStatus();
    emit statusChanged();
}

void SourceEditor::reserveBytes(qsizetype size)
{
    if (size > length())
        m_view->SendScintilla(S::SCI_ALLOCATE, static_cast<unsigned long>(size));
}

bool SourceEditor::allocationFailed() const
{
    return m_view->SendScintilla(S::SCI_GETSTATUS) == S::SC_STATUS_BADALLOC;
}

void SourceEditor::forgetAllocationFailure()
{
    m_view->SendScintilla(S::SCI_SETSTATUS, S::SC_STATUS_OK);
}

void SourceEditor::appendLine(QByteArrayView text)
{
    appendJoined(text.data(), text.size());
}

void SourceEditor::appendLines(QByteArrayView terminatedLines)
{
    if (terminatedLines.isEmpty())
        return;
    // The block already joins its lines by LF; only the final terminator is not ours to keep.
    // A block whose last line lacks its LF is taken as it is.
    qsizetype size = terminatedLines.size();
    if (terminatedLines.back() == '\n')
        --size;
    appendJoined(terminatedLines.data(), size);
}

void SourceEditor::appendLinesOf(const SourceEditor& other)
{
    if (other.lineCount() == 0)
        return;
    if (&other == this) {
        // Appending into the buffer we read from would move it under our feet.
        const QByteArray copy(characters(), length());
        appendJoined(copy.constData(), copy.size());
        return;
    }
    if (!other.hasCarriageReturn()) {
        appendJoined(other.characters(), other.length());
        return;
    }
    // The other buffer has CR line ends of its own: rejoin its lines by LF.
    QByteArray joined;
    joined.reserve(other.length());
    bool first = true;
    other.forEachLine([&](const char* bytes, qsizetype size) {
        if (!first)
            joined.append('\n');
        first = false;
        joined.append(bytes, size);
    });
    appendJoined(joined.constData(), joined.size());
}

void SourceEditor::setWholeText(QByteArrayView text)
{
    // Line ends separate lines, so a text without any is one line, and the empty text is one
    // empty line rather than no line at all. That keeps "" like a new document: lineCount() is
    // 1 and editorText() is one CR LF, the same as after typing into an editor and deleting
    // everything again.
    dropCharacterIndex();
    changeSilently([&] {
        m_view->SendScintilla(S::SCI_CLEARALL);
        // While a single empty line is left: forgetting the marks visits every line.
        forgetLineMarks();
        m_noLines = false;
        m_crState = CrState::None; // the text goes in with LF line ends only
        if (!containsCarriageReturn(text.data(), text.size())) {
            appendRaw(text.data(), text.size());
            return;
        }
        // Written through a pointer: the text can be a million CR LF lines.
        QByteArray normalised(text.size(), Qt::Uninitialized);
        const qsizetype size = LineEnds::copyWithLf(text, normalised.data());
        appendRaw(normalised.constData(), size);
    });
    m_view->SendScintilla(S::SCI_EMPTYUNDOBUFFER);
    m_undo.discard();
    m_typed.reset();
    refreshGutterNumbers();
    noteStatus();
}

// --- editor text

QByteArray SourceEditor::editorText() const
{
    QByteArray result;
    if (lineCount() == 0)
        return result;
    // Written through a pointer: two appends per line cost more than the copying for a
    // million lines.
    result.resize(editorTextLength());
    char* out = result.data();
    forEachLine([&](const char* bytes, qsizetype size) {
        std::memcpy(out, bytes, size_t(size));
        out += size;
        *out++ = '\r';
        *out++ = '\n';
    });
    return result;
}

qsizetype SourceEditor::editorTextLength() const
{
    return TextOffsets::editorTextLength(*this);
}

void SourceEditor::setEditorText(QByteArrayView text, qsizetype caretOffset)
{
    // Raised once the new text is in, whichever way this returns.
    const QScopeGuard done([this] { emit rewritten(); });
    if (text.isEmpty()) {
        clearLines();
        return;
    }
    text = LineEnds::withoutFinalEnd(text);
    const long firstLine = m_view->SendScintilla(S::SCI_GETFIRSTVISIBLELINE);
    const long xOffset = m_view->SendScintilla(S::SCI_GETXOFFSET);
    setWholeText(text);
    // The caret is put without scrolling, and the view goes back to where the user had it:
    // most of the text around it is what it was.
    m_view->SendScintilla(
        S::SCI_SETEMPTYSELECTION,
        static_cast<unsigned long>(TextOffsets::positionFromOffset(*this, caretOffset)));
    m_view->SendScintilla(S::SCI_SETFIRSTVISIBLELINE, firstLine);
    m_view->SendScintilla(S::SCI_SETXOFFSET, xOffset);
    noteStatus();
}

// --- saving

bool SourceEditor::writeLines(QIODevice& out) const
{
    if (lineCount() == 0)
        return true;
    if (m_saveLineEnd == "\n" && !hasCarriageReturn()) {
        // The buffer already is the file but for the last LF: hand it over without a copy.
        const qsizetype size = length();
        if (size > 0 && out.write(characters(), size) != size)
            return false;
        return out.write("\n", 1) == 1;
    }
    QByteArray chunk;
    chunk.reserve(kWriteChunk + 4096);
    bool ok = true;
    forEachLine([&](const char* bytes, qsizetype size) {
        if (!ok)
            return;
        chunk.append(bytes, size);
        chunk.append(m_saveLineEnd);
        if (chunk.size() >= kWriteChunk) {
            ok = out.write(chunk) == chunk.size();
            chunk.resize(0);
        }
    });
    if (ok && !chunk.isEmpty())
        ok = out.write(chunk) == chunk.size();
    return ok;
}

SourceEditor::Snapshot SourceEditor::snapshot(QByteArray reused) const
{
    Snapshot taken;
    taken.noLines = lineCount() == 0;
    taken.lineEnd = m_saveLineEnd;
    const long size = length();
    if (reused.isDetached() && reused.capacity() >= size) {
        taken.buffer = std::move(reused);
        taken.buffer.resize(size);
    } else {
        // With room for the text to grow: the next copy, a moment of typing later, fits.
        taken.buffer.reserve(size + size / 8 + 4096);
        taken.buffer.resize(size);
    }
    if (size > 0) {
        // Copied around the gap, which stays where the typing is. The NUL written after the
        // text goes where the array keeps its own.
        m_view->SendScintilla(S::SCI_GETTEXTRANGE, 0L, size, taken.buffer.data());
    }
    return taken;
}

QList<QByteArray> SourceEditor::savedPieces(const Snapshot& snapshot)
{
    if (snapshot.noLines)
        return {};
    const QByteArray& buffer = snapshot.buffer;
    if (snapshot.lineEnd == "\n" && !LineEnds::containsCarriageReturn(buffer))
        return {buffer, QByteArrayLiteral("\n")};
    QByteArray saved = LineEnds::withLineEnds(buffer, snapshot.lineEnd);
    saved.append(snapshot.lineEnd);
    return {saved};
}

void SourceEditor::restoreSavedText(QByteArrayView saved, const QByteArray& lineEnd)
{
    if (saved.isEmpty())
        clearLines();
    else
        setWholeText(LineEnds::withoutFinalEnd(saved));
    setSaveLineEnd(lineEnd);
    m_undo.keepModified();
    m_modified = true;
    noteStatus();
}

// --- selection offsets

void SourceEditor::setSelectionOffsets(qsizetype start, qsizetype end)
{
    // Anchor at the end, caret at the start: the selection reads start..end and the view
    // scrolls to where it begins.
    selectFromTo(std::max(start, end), std::min(start, end));
}

void SourceEditor::selectFromTo(qsizetype anchorOffset, qsizetype caretOffset)
{
    selectPositions(TextOffsets::positionFromOffset(*this, anchorOffset),
                    TextOffsets::positionFromOffset(*this, caretOffset));
}

QByteArray SourceEditor::selectedBytes() const
{
    const std::optional<SelectedRange> range = selectedRange();
    if (!range)
        return {};
    return rangeBytes(range->start(), range->end() - range->start()).toByteArray();
}

qsizetype SourceEditor::selectionStartOffset() const
{
    const std::optional<SelectedRange> range = KeptSelection::current(*m_view);
    return TextOffsets::offsetFromPosition(*this, range ? range->start() : caretPosition());
}

qsizetype SourceEditor::selectionEndOffset() const
{
    const std::optional<SelectedRange> range = KeptSelection::current(*m_view);
    return TextOffsets::offsetFromPosition(*this, range ? range->end() : caretPosition());
}

qsizetype SourceEditor::caretOffset() const
{
    return TextOffsets::offsetFromPosition(*this, caretPosition());
}
