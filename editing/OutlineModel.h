#pragma once

#include "editing/OutlineSpans.h"

#include <QAbstractListModel>
#include <QByteArray>

// One outline list: its entries as spans into the text they were found in. The model shares
// that text, so it keeps showing its entries when the editor's text changes without a rescan.
//
// An entry is shown on one line: each line break in it appears as a "↵", and a long entry is
// cut short with a "…" so that a view never lays out megabytes for one row. The exact text is
// there under EntryRole.
class OutlineModel : public QAbstractListModel {
    Q_OBJECT
public:
    enum Role { EntryRole = Qt::UserRole }; // the entry's exact bytes (QByteArray)
    // The most bytes of an entry that are shown.
    static constexpr qsizetype ShownBytes = 200;

    explicit OutlineModel(QObject* parent = nullptr);

    // Replaces every entry at once: one reset, however many entries there are.
    void showEntries(const QByteArray& text, OutlineSpans spans);

    int rowCount(const QModelIndex& parent = {}) const override;
    // A view lays out a list by asking for the index of every row, a million times for a
    // large list: answered here without the general checks' virtual calls.
    QModelIndex index(int row, int column = 0, const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

    // The exact text of an entry.
    QByteArrayView entry(int row) const;
    // How the entry is shown.
    QString shownText(int row) const;

private:
    QByteArray m_text;
    OutlineSpans m_spans;
};
