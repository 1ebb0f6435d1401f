#include "organizer/GridView.h"

#include "organizer/OrganizerGrid.h"

#include <QEvent>
#include <QHeaderView>
#include <QLineEdit>
#include <QStyledItemDelegate>
#include <QTableView>

#include <limits>

const QList<int> GridView::StartWidths = {93, 93, 93, 96};

namespace {

// The in-place editor takes any text a cell holds: a line edit's own length limit would cut a
// long cell as soon as it was clicked, and the next Save would store the cut text. A line edit
// lays out its whole text at every change, though, and a cell of millions of characters would
// hold the window for seconds: such a cell opens its editor read-only, showing what the table
// draws of it, and that editor never writes back.
class CellDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override
    {
        QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
        if (auto* line = qobject_cast<QLineEdit*>(editor))
            line->setMaxLength(std::numeric_limits<int>::max());
        return editor;
    }

    void setEditorData(QWidget* editor, const QModelIndex& index) const override
    {
        auto* line = qobject_cast<QLineEdit*>(editor);
        const QString text = index.data(Qt::EditRole).toString();
        const bool tooLong = text.size() > GridView::EditableCharacters;
        if (line) {
            line->setReadOnly(tooLong);
            if (!tooLong)
                line->setToolTip({});
        }
        if (!line || !tooLong)
            return QStyledItemDelegate::setEditorData(editor, index);
        const QString shown = index.data(Qt::DisplayRole).toString();
        if (line->text() != shown)
            line->setText(shown);
        line->setToolTip(QStringLiteral("This cell holds %1 characters: too long to edit here, it "
                                        "is shown shortened and kept whole.")
                             .arg(text.size()));
    }

    void setModelData(QWidget* editor, QAbstractItemModel* model,
                      const QModelIndex& index) const override
    {
        if (auto* line = qobject_cast<QLineEdit*>(editor); line && line->isReadOnly())
            return;
        QStyledItemDelegate::setModelData(editor, model, index);
    }
};

} // namespace

GridView::GridView(QTableView& view, OrganizerGrid& grid)
    : QObject(&view), m_view(view), m_grid(grid)
{
    view.setModel(&grid);
    view.setItemDelegate(new CellDelegate(&view));
    // The fixed row and column are drawn by the headers, not as cells of the body.
    view.setRowHidden(0, true);
    view.setColumnHidden(0, true);
    view.setShowGrid(true);
    view.setWordWrap(false);
    // The editor is always shown: with every trigger, a cell that becomes current opens it.
    view.setEditTriggers(QAbstractItemView::AllEditTriggers);
    view.setTabKeyNavigation(true);
    view.setSelectionBehavior(QAbstractItemView::SelectRows);
    view.setSelectionMode(QAbstractItemView::ExtendedSelection);
    view.setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    view.setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);

    for (QHeaderView* header : {view.horizontalHeader(), view.verticalHeader()}) {
        header->show();
        header->setSectionResizeMode(QHeaderView::Interactive);
        header->setSectionsMovable(true);
        header->setSectionsClickable(true);
        header->setHighlightSections(true);
        const Qt::Orientation orientation = header->orientation();
        connect(header, &QHeaderView::sectionMoved, this,
                [this, orientation](int logical, int oldVisual, int newVisual) {
                    moveInModel(orientation, logical, oldVisual, newVisual);
                });
    }
    view.verticalHeader()->setMinimumWidth(FixedColumnWidth);
    view.verticalHeader()->setDefaultAlignment(Qt::AlignCenter);
    view.horizontalHeader()->setDefaultSectionSize(AddedColumnWidth);
    view.horizontalHeader()->setStretchLastSection(false);
    for (int column = 1; column <= StartWidths.size() && column < grid.columnCount(); ++column)
        view.setColumnWidth(column, StartWidths.at(column - 1));

    connect(&grid, &QAbstractItemModel::columnsInserted, this,
            [this](const QModelIndex&, int first, int last) {
                for (int column = first; column <= last; ++column)
                    m_view.setColumnWidth(column, AddedColumnWidth);
                stretchColumns();
            });
    connect(&grid, &QAbstractItemModel::columnsRemoved, this, &GridView::stretchColumns);
    m_viewport = view.viewport();
    m_viewport->installEventFilter(this);
}

bool GridView::eventFilter(QObject* watched, QEvent* event)
{
    // Events also arrive while the view is being taken apart: only the viewport's resizes
    // are looked at, and without asking the view for its viewport.
    if (event->type() == QEvent::Resize && watched == m_viewport)
        stretchColumns();
    return QObject::eventFilter(watched, event);
}

// The data columns share the view's width in the proportion of their present widths.
void GridView::stretchColumns()
{
    const int available = m_view.viewport()->width();
    int total = 0;
    for (int column = 1; column < m_grid.columnCount(); ++column)
        total += m_view.columnWidth(column);
    if (available <= 0 || total <= 0 || total == available)
        return;
    int given = 0;
    for (int column = 1; column < m_grid.columnCount(); ++column) {
        const bool last = column == m_grid.columnCount() - 1;
        const int width =
            last ? available - given : int(qint64(m_view.columnWidth(column)) * available / total);
        m_view.setColumnWidth(column, std::max(width, 1));
        given += width;
    }
}

// A header dragged to a new place moves the row or column in the model, and the header goes
// back to showing the model in its own order.
void GridView::moveInModel(Qt::Orientation orientation, int logical, int oldVisual, int newVisual)
{
    if (m_moving)
        return;
    m_moving = true;
    QHeaderView* header =
        orientation == Qt::Horizontal ? m_view.horizontalHeader() : m_view.verticalHeader();
    header->moveSection(newVisual, oldVisual);
    const int destination = newVisual > oldVisual ? newVisual + 1 : newVisual;
    if (orientation == Qt::Horizontal)
        m_grid.moveColumn({}, logical, {}, destination);
    else
        m_grid.moveRow({}, logical, {}, destination);
    m_moving = false;
}
