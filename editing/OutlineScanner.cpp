#include "editing/OutlineScanner.h"

#include "editing/OutlineText.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string_view>

// How far the region found again after an edit reaches: from the byte after the last ":"
// before the edit, up to the end of the edit. A check builds this file with either end one
// byte short, to show that the edit sequences of the tests find what that would miss.
#ifndef TESVIO_OUTLINE_REGION_LATE_START
#define TESVIO_OUTLINE_REGION_LATE_START 0
#endif
#ifndef TESVIO_OUTLINE_REGION_EARLY_END
#define TESVIO_OUTLINE_REGION_EARLY_END 0
#endif

namespace {

constexpr std::string_view Function = "def ";
constexpr std::string_view Class = "class ";

// Appends one entry for every occurrence of the keyword that begins before `keywordsBefore`;
// the text's offsets are those of a whole text less `base`. The ":" ending an entry may lie
// anywhere after it in the text.
//
// The starts come in increasing order, so the colon found for one start serves every later
// start before it: each byte is looked at a bounded number of times, however many entries
// share a colon.
void collect(std::string_view text, size_t keywordsBefore, std::string_view keyword, qsizetype base,
             OutlineSpans& spans)
{
    const char* const bytes = text.data();
    const size_t size = text.size();
    // A keyword counts only where it lies wholly inside the text.
    const std::string_view searched =
        text.substr(0, std::min(size, keywordsBefore + keyword.size() - 1));
    size_t colon = 0;
    bool colonFound = false;
    for (size_t at = searched.find(keyword); at != std::string_view::npos;
         at = searched.find(keyword, at + 1)) {
        const size_t start = at + keyword.size();
        if (!colonFound || colon < start) {
            const void* found =
                start < size ? std::memchr(bytes + start, ':', size - start) : nullptr;
            if (!found)
                return; // no ":" after this keyword, nor after any later one
            colon = size_t(static_cast<const char*>(found) - bytes);
            colonFound = true;
            // Spans keep 32-bit offsets; no editor holds a text that long.
            if (base + qsizetype(colon) > qsizetype(UINT32_MAX))
                return;
        }
        if (colon > start)
            spans.append(base + qsizetype(start), base + qsizetype(colon));
    }
}

std::string_view bytesOf(QByteArrayView view)
{
    return {view.data(), size_t(view.size())};
}

// The rows of the list whose keywords begin in [first, oldEnd) of the text before the edit
// give way to those whose keywords begin in [first, newEnd) now; `rest` is the text now from
// `first` on.
OutlineSplice spliceOf(const OutlineSpans& before, std::string_view rest, std::string_view keyword,
                       qsizetype first, qsizetype oldEnd, qsizetype newEnd)
{
    const auto length = qsizetype(keyword.size());
    OutlineSplice splice;
    splice.row = before.firstRowFrom(first + length);
    splice.removed = before.firstRowFrom(oldEnd + length) - splice.row;
    collect(rest, size_t(newEnd - first), keyword, first, splice.inserted);
    return splice;
}

} // namespace

OutlineEntries findOutlineEntries(QByteArrayView text)
{
    const std::string_view bytes = bytesOf(text);
    OutlineEntries entries;
    collect(bytes, bytes.size(), Function, 0, entries.modules);
    collect(bytes, bytes.size(), Class, 0, entries.classes);
    return entries;
}

OutlineEntries findOutlineEntries(const OutlineText& text)
{
    return findOutlineEntries(text.range(0, text.size()));
}

void OutlineEdit::add(qsizetype position, qsizetype removed, qsizetype inserted)
{
    // The end of both edits in the text as it is before the new one; what lies after the first
    // edit's end there lay `shift()` bytes further on before it.
    const qsizetype end = std::max(newEnd, position + removed);
    oldEnd += end - newEnd;
    from = std::min(from, position);
    newEnd = end - removed + inserted;
}

OutlineChanges outlineChanges(const OutlineSpans& classes, const OutlineSpans& modules,
                              const OutlineText& text, const OutlineEdit& edit)
{
    // Entries of keywords before the last ":" ahead of the edit end at that ":" or earlier:
    // untouched.
    const qsizetype lastColon = text.range(0, edit.from).lastIndexOf(':');
    const qsizetype first = std::min(lastColon + 1 + TESVIO_OUTLINE_REGION_LATE_START, text.size());
    // Keywords that begin at or after the edit's end lie in bytes the edit left, and so does
    // the run to their ":".
    const qsizetype oldEnd = std::max(first, edit.oldEnd - TESVIO_OUTLINE_REGION_EARLY_END);
    const qsizetype newEnd = std::max(first, edit.newEnd - TESVIO_OUTLINE_REGION_EARLY_END);
    const std::string_view rest = bytesOf(text.range(first, text.size()));
    return {spliceOf(classes, rest, Class, first, oldEnd, newEnd),
            spliceOf(modules, rest, Function, first, oldEnd, newEnd)};
}
