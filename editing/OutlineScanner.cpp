#include "editing/OutlineScanner.h"

#include <cstdint>
#include <cstring>
#include <string_view>

namespace {

// Appends one entry for every occurrence of the keyword. The starts come in increasing order,
// so the colon found for one start serves every later start before it: each byte is looked at
// a bounded number of times, however many entries share a colon.
void collect(std::string_view text, std::string_view keyword, OutlineSpans& spans)
{
    const char* const bytes = text.data();
    const size_t size = text.size();
    size_t colon = 0;
    bool colonFound = false;
    for (size_t at = text.find(keyword); at != std::string_view::npos;
         at = text.find(keyword, at + 1)) {
        const size_t start = at + keyword.size();
        if (!colonFound || colon < start) {
            const void* found =
                start < size ? std::memchr(bytes + start, ':', size - start) : nullptr;
            if (!found)
                return; // no ":" after this keyword, nor after any later one
            colon = size_t(static_cast<const char*>(found) - bytes);
            colonFound = true;
            // Spans keep 32-bit offsets; no editor holds a text that long.
            if (colon > UINT32_MAX)
                return;
        }
        if (colon > start)
            spans.append(qsizetype(start), qsizetype(colon));
    }
}

} // namespace

OutlineEntries findOutlineEntries(QByteArrayView text)
{
    const std::string_view bytes(text.data(), size_t(text.size()));
    OutlineEntries entries;
    collect(bytes, "def ", entries.modules);
    collect(bytes, "class ", entries.classes);
    return entries;
}
