#pragma once

#include <QByteArray>
#include <QByteArrayView>

#include <algorithm>

// The text the outline is found in, read a range at a time: reading the editor's whole buffer
// at once can cost a copy of most of it, a range near the last edit almost nothing.
class OutlineText {
public:
    virtual ~OutlineText() = default;
    virtual qsizetype size() const = 0;
    // The bytes [from, to), valid until the text changes or the next call. A range beyond
    // the text is cut to it.
    virtual QByteArrayView range(qsizetype from, qsizetype to) const = 0;
};

// Bytes held in memory: a text whole, or the part of one from `offset` on, read with the
// offsets of the whole.
class OutlineBytes final : public OutlineText {
public:
    explicit OutlineBytes(QByteArray bytes, qsizetype offset = 0)
        : m_bytes(std::move(bytes)), m_offset(offset)
    {
    }
    qsizetype size() const override { return m_offset + m_bytes.size(); }
    QByteArrayView range(qsizetype from, qsizetype to) const override
    {
        from = std::clamp<qsizetype>(from - m_offset, 0, m_bytes.size());
        to = std::clamp<qsizetype>(to - m_offset, from, m_bytes.size());
        return QByteArrayView(m_bytes).sliced(from, to - from);
    }

private:
    QByteArray m_bytes;
    qsizetype m_offset;
};
