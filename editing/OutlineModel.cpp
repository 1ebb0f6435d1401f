#include "editing/OutlineModel.h"

#include "editing/LineEnds.h"

namespace {
const QChar LineBreakMark(0x21B5); // ↵
const QChar ShortenedMark(0x2026); // …
} // namespace

OutlineModel::OutlineModel(QObject* parent) : QAbstractListModel(parent) {}

void OutlineModel::showEntries(const QByteArray& text, OutlineSpans spans)
{
    beginResetModel();
    m_text = text;
    m_spans = std::move(spans);
    endResetModel();
}

int OutlineModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_spans.size());
}

QModelIndex OutlineModel::index(int row, int column, const QModelIndex& parent) const
{
    if (row < 0 || row >= m_spans.size() || column != 0 || parent.isValid())
        return {};
    return createIndex(row, column);
}

QVariant OutlineModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    switch (role) {
    case Qt::DisplayRole:
        return shownText(index.row());
    case EntryRole:
        return entry(index.row()).toByteArray();
    default:
        return {};
    }
}

QByteArrayView OutlineModel::entry(int row) const
{
    return QByteArrayView(m_text).sliced(m_spans.start(row), m_spans.length(row));
}

QString OutlineModel::shownText(int row) const
{
    QByteArrayView bytes = entry(row);
    const bool shortened = bytes.size() > ShownBytes;
    if (shortened) {
        // Cut before a character, not inside one.
        qsizetype cut = ShownBytes;
        while (cut > 0 && (uchar(bytes[cut]) & 0xC0) == 0x80)
            --cut;
        bytes = bytes.first(cut);
    }
    QString shown;
    shown.reserve(bytes.size() + 1);
    qsizetype from = 0;
    for (qsizetype at = 0; at < bytes.size(); ++at) {
        if (bytes[at] != '\r' && bytes[at] != '\n')
            continue;
        const qsizetype end = LineEnds::lengthAt(bytes, at);
        shown += QString::fromUtf8(bytes.sliced(from, at - from));
        shown += LineBreakMark;
        at += end - 1;
        from = at + 1;
    }
    shown += QString::fromUtf8(bytes.sliced(from));
    if (shortened)
        shown += ShortenedMark;
    return shown;
}
