#include "editing/LineSplitter.h"

#include "editing/LineEnds.h"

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

    QByteArray out(m_partial.size() + chunk.size(), Qt::Uninitialized);
    std::memcpy(out.data(), m_partial.constData(), size_t(m_partial.size()));
    bool endsWithCr = false;
    const qsizetype written =
        LineEnds::copyWithLf(chunk, out.data() + m_partial.size(), &endsWithCr);
    out.truncate(m_partial.size() + written);
    // An LF at the start of the next chunk belongs to this CR.
    if (endsWithCr)
        m_pendingCr = true;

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
