#pragma once

#include <QList>
#include <QObject>

class OrganizerGrid;
class QHeaderView;
class QTableView;

// Makes a table view show the organizer table as a string grid: the model's row 0 and
// column 0 become the view's headers (the header texts, the row numbers), cells are edited in
// place with the editor shown as soon as a cell is current, Tab walks the cells, whole rows are
// selected, and rows and columns can be sized and moved by dragging their headers. A moved
// row or column is moved in the model, so that what is saved is what is shown.
class GridView : public QObject {
    Q_OBJECT
public:
    static constexpr int FixedColumnWidth = 60;
    static constexpr int AddedColumnWidth = 60;
    // The longest text a cell's in-place editor edits; a longer one it shows read-only.
    static constexpr qsizetype EditableCharacters = 65536;
    // Widths of columns 1 to 4 at start, before they are stretched to the view's width.
    static const QList<int> StartWidths;

    GridView(QTableView& view, OrganizerGrid& grid);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void stretchColumns();
    void moveInModel(Qt::Orientation orientation, int logical, int oldVisual, int newVisual);

    QTableView& m_view;
    QWidget* m_viewport = nullptr; // the view's, watched for resizes
    OrganizerGrid& m_grid;
    bool m_moving = false;
};
