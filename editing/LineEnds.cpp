#include "editing/LineEnds.h"

#include <cstring>

namespace LineEnds {

bool containsCarriageReturn(QByteArrayView bytes)
{
    return !bytes.isEmpty() && std::memchr(bytes.data(), '\r', size_t(bytes.size())) != nullptr;
}

qsizetype lengthAt(QByteArrayView bytes, qsizetype at)
{
    if (at < 0 || at >= bytes.size())
        return 0;
    if (bytes[at] == '\n')
        return 1;
    if (bytes[at] != '\r')
        return 0;
    return at + 1 < bytes.size() && bytes[at + 1] == '\n' ? 2 : 1;
}

qsizetype copyWithLf(QByteArrayView bytes, char* out, bool* endsWithCr)
{
    // The runs between CRs are copied in bulk: a text with LF line ends goes in one copy.
    char* const begin = out;
    const char* from = bytes.data();
    const char* const end = from + bytes.size();
    bool lastWasCr = false;
    while (from < end) {
        const void* found = std::memchr(from, '\r', size_t(end - from));
        const char* cr = found ? static_cast<const char*>(found) : end;
        std::memcpy(out, from, size_t(cr - from));
        out += cr - from;
        if (cr == end)
            break;
        *out++ = '\n';
        from = cr + 1;
        lastWasCr = from == end;
        if (from < end && *from == '\n')
            ++from;
    }
    if (endsWithCr)
        *endsWithCr = lastWasCr;
    return out - begin;
}

QByteArray withLineEnds(QByteArrayView bytes, QByteArrayView lineEnd)
{
    QByteArray result;
    result.reserve(bytes.size() + bytes.size() / 16 + lineEnd.size());
    qsizetype from = 0;
    for (qsizetype at = 0; at < bytes.size();) {
        const qsizetype end = lengthAt(bytes, at);
        if (end == 0) {
            ++at;
            continue;
        }
        result.append(bytes.sliced(from, at - from));
        result.append(lineEnd);
        at += end;
        from = at;
    }
    result.append(bytes.sliced(from));
    return result;
}

QByteArrayView withoutFinalEnd(QByteArrayView text)
{
    if (text.endsWith("\r\n"))
        return text.chopped(2);
    if (text.endsWith('\n') || text.endsWith('\r'))
        return text.chopped(1);
    return text;
}

} // namespace LineEnds
