#include "app/FileListBox.h"

#include <QStringListModel>
#include <QStyledItemDelegate>

#include <algorithm>

namespace {

// Every row has the same fixed height, whatever the font.
class FixedHeightDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        size.setHeight(FileListBox::ItemHeight);
        return size;
    }
};

} // namespace

FileListBox::FileListBox(QWidget* parent) : QListView(parent), m_model(new QStringListModel(this))
{
    setModel(m_model);
    setItemDelegate(new FixedHeightDelegate(this));
    setUniformItemSizes(true);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
}

void FileListBox::setDirectoryListing(const QString& shownPath, const QStringList& entries)
{
    m_shownPath = shownPath;
    m_model->setStringList(entries);
}

QStringList FileListBox::entries() const
{
    return m_model->stringList();
}

QStringList FileListBox::selectedEntries() const
{
    QModelIndexList rows = selectionModel()->selectedRows();
    std::sort(rows.begin(), rows.end(),
              [](const QModelIndex& a, const QModelIndex& b) { return a.row() < b.row(); });
    QStringList texts;
    for (const QModelIndex& row : rows)
        texts << row.data().toString();
    return texts;
}
