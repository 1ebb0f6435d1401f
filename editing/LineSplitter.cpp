#include "editing/LineSplitter.h"

#include <cstring>

QByteArray LineSplitter::feed(QByteArrayView chunk)
{
    if (m_endMark)
        return {};
    if (const void* mark = std::memchr(chunk.data(), 26, size_t(chunk.size()))) {
        chunk = chunk.first(static_cast<const char*>(mark) - chunk.data());
        m_endMark = true;
    }
    if (m_pendingCr && !chunk.empty()) {
        m_pendingCr = false;
        if (chunk.front() == '\n')
            chunk = chunk.sliced(1);
    }

    // Copy the runs between CRs in bulk; a file with LF line ends is copied in one go.
    QByteArray out;
    out.reserve(m_partial.size() + chunk.size());
    out += m_partial;
    const char* p = chunk.data();
    const char* const end = p + chunk.size();
    while (const void* found = std::memchr(p, '\r', size_t(end - p))) {
        const char* cr = static_cast<const char*>(found);
        out.append(p, cr - p);
        out += '\n';
        if (cr + 1 == end)
            m_pendingCr = true; // an LF at the start of the next chunk belongs to this CR
        else if (cr[1] == '\n')
            ++cr;
        p = cr + 1;
    }
    out.append(p, end - p);

    // Complete lines go out; the unfinished last one waits for the next chunk.
    const qsizetype lastEnd = out.lastIndexOf('\n');
    m_partial = out.sliced(lastEnd + 1);
    out.truncate(lastEnd + 1);
    if (lastEnd >= 0)
        m_sawLine = true;
    return out;
}

QByteArray LineSplitter::finish()
{
    if (!m_partial.isEmpty() || !m_sawLine) {
        QByteArray last = m_partial + '\n';
        m_partial.clear();
        m_sawLine = true;
        return last;
    }
    return {};
}
