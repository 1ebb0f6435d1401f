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

    QByteArray out;
    out.reserve(m_partial.size() + chunk.size());
    const char* p = chunk.data();
    const char* const end = p + chunk.size();
    const char* lineStart = p;
    while (p < end) {
        // Most lines end at a plain LF: look for it in bulk.
        const char* q = p;
        while (q < end && *q != '\n' && *q != '\r')
            ++q;
        if (q == end)
            break;
        if (!m_partial.isEmpty()) {
            out += m_partial;
            m_partial.clear();
        }
        out.append(lineStart, q - lineStart);
        out += '\n';
        ++m_linesOut;
        if (*q == '\r') {
            if (q + 1 < end) {
                if (q[1] == '\n')
                    ++q;
            } else {
                m_pendingCr = true;
            }
        }
        p = lineStart = q + 1;
    }
    m_partial.append(lineStart, end - lineStart);
    return out;
}

QByteArray LineSplitter::finish()
{
    if (!m_partial.isEmpty() || m_linesOut == 0) {
        QByteArray last = m_partial + '\n';
        m_partial.clear();
        ++m_linesOut;
        return last;
    }
    return {};
}
