#include "editing/OutlineModel.h"

#include "editing/LineEnds.h"
#include "editing/OutlineText.h"

namespace {
const QChar LineBreakMark(0x21B5); // ↵
const QChar ShortenedMark(0x2026); // …
} // namespace

OutlineModel::OutlineModel(QObject* parent)
    : QAbstractListModel(parent), m_text(std::make_shared<OutlineBytes>(QByteArray()))
{
}

void OutlineModel::showEntries(std::shared_ptr<const OutlineText> text, OutlineSpans spans)
{
    beginResetModel();
    m_text = std::move(text);
    m_spans = std::move(spans);
    endResetModel();
}

void OutlineModel::showEntries(const QByteArray& text, OutlineSpans spans)
{
    showEntries(std::make_shared<OutlineBytes>(text), std::move(spans));
}

void OutlineModel::apply(const OutlineSplice& splice, qsizetype shift)
{
    // In three steps, so that whatever a view reads at each announcement is true: the rows
    // after the edit move, the rows found again in place of others change (a view reads them
    // again), then the rows left over come or go.
    const qsizetype kept = std::min(splice.removed, splice.inserted.size());
    if (kept == splice.inserted.size())
        m_spans.splice(splice.row, kept, splice.inserted, shift);
    else
        m_spans.splice(splice.row, kept, splice.inserted.mid(0, kept), shift);
    if (kept > 0)
        emit dataChanged(index(int(splice.row)), index(int(splice.row + kept - 1)));
    const auto from = int(splice.row + kept);
    if (splice.inserted.size() > kept) {
        const qsizetype more = splice.inserted.size() - kept;
        beginInsertRows({}, from, from + int(more) - 1);
        m_spans.splice(from, 0, splice.inserted.mid(kept, more), 0);
        endInsertRows();
    } else if (splice.removed > kept) {
        const qsizetype fewer = splice.removed - kept;
        beginRemoveRows({}, from, from + int(fewer) - 1);
        m_spans.splice(from, fewer, {}, 0);
        endRemoveRows();
    }
}

void OutlineModel::readFrom(std::shared_ptr<const OutlineText> text)
{
    m_text = std::move(text);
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
        return entry(index.row());
    default:
        return {};
    }
}

QByteArray OutlineModel::entry(int row) const
{
    return LineEnds::withLineEnds(m_text->range(m_spans.start(row), m_spans.end(row)), "\r\n");
}

QString OutlineModel::shownText(int row) const
{
    // Line ends only grow into CR LF: one byte more than is shown tells whether the entry is
    // longer.
    const qsizetype start = m_spans.start(row);
    const qsizetype end = std::min(m_spans.end(row), start + ShownBytes + 1);
    const QByteArray text = LineEnds::withLineEnds(m_text->range(start, end), "\r\n");
    QByteArrayView bytes = text;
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
        const qsizetype lineEnd = LineEnds::lengthAt(bytes, at);
        shown += QString::fromUtf8(bytes.sliced(from, at - from));
        shown += LineBreakMark;
        at += lineEnd - 1;
        from = at + 1;
    }
    shown += QString::fromUtf8(bytes.sliced(from));
    if (shortened)
        shown += ShortenedMark;
    return shown;
}
