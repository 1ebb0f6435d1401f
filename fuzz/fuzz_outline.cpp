// The outline scan of the editor text and the search for an entry's first occurrence that
// the outline lists use to select it.
#include "FuzzSupport.h"

#include "editing/FirstOccurrence.h"
#include "editing/OutlineScanner.h"

#include <algorithm>

namespace {

// Every keyword occurrence with a ":" somewhere after it and something between them.
QList<std::pair<qsizetype, qsizetype>> plainEntries(const QByteArray& text,
                                                    const QByteArray& keyword)
{
    QList<std::pair<qsizetype, qsizetype>> entries;
    for (qsizetype at = text.indexOf(keyword); at >= 0; at = text.indexOf(keyword, at + 1)) {
        const qsizetype start = at + keyword.size();
        const qsizetype colon = text.indexOf(':', start);
        if (colon > start)
            entries.append({start, colon});
    }
    return entries;
}

QList<std::pair<qsizetype, qsizetype>> spansOf(const OutlineSpans& spans)
{
    QList<std::pair<qsizetype, qsizetype>> entries;
    for (qsizetype row = 0; row < spans.size(); ++row)
        entries.append({spans.start(row), spans.end(row)});
    return entries;
}

qsizetype plainFirstOccurrence(const QByteArray& text, const QByteArray& pattern)
{
    if (pattern.isEmpty())
        return -1;
    const auto found = std::search(text.begin(), text.end(), pattern.begin(), pattern.end());
    return found == text.end() ? -1 : qsizetype(found - text.begin());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzInput input(data, size);
    const QByteArray pattern = input.part(64);
    const QByteArray text = input.rest();

    const OutlineEntries entries = findOutlineEntries(text);
    FUZZ_CHECK(spansOf(entries.modules) == plainEntries(text, "def "));
    FUZZ_CHECK(spansOf(entries.classes) == plainEntries(text, "class "));

    FUZZ_CHECK(firstOccurrence(text, pattern) == plainFirstOccurrence(text, pattern));
    // An entry is selected by its first occurrence, which can only be at or before it.
    for (const OutlineSpans* spans : {&entries.modules, &entries.classes}) {
        for (qsizetype row = 0; row < std::min<qsizetype>(spans->size(), 16); ++row) {
            const QByteArray entry = text.sliced(spans->start(row), spans->length(row));
            const qsizetype found = firstOccurrence(text, entry);
            FUZZ_CHECK(found >= 0 && found <= spans->start(row));
        }
    }
    return 0;
}
