#pragma once

#include "editing/OutlineScanner.h"
#include "editing/OutlineSpans.h"

#include <QAbstractListModel>
#include <QByteArray>

#include <memory>

class OutlineText;

// One outline list: its entries as spans into the text they were found in, which the model
// reads them from. That text is the editor's buffer while the lists follow it, or a copy of
// the part the entries cover once the editor's text changes without the lists.
//
// The buffer keeps each line end as it came (LF, CR or CR LF); an entry is the editor text
// (every line end a CR LF) of its span.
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
    void showEntries(std::shared_ptr<const OutlineText> text, OutlineSpans spans);
    // The same for entries found in an editor text held in memory.
    void showEntries(const QByteArray& text, OutlineSpans spans);
    // Applies the changes an edit of the text made: the rows that changed are announced, the
    // rows that only moved are not.
    void apply(const OutlineSplice& splice, qsizetype shift);
    // The entries from now on read from another source holding the same bytes where they lie.
    void readFrom(std::shared_ptr<const OutlineText> text);

    const OutlineSpans& spans() const { return m_spans; }

    int rowCount(const QModelIndex& parent = {}) const override;
    // A view lays out a list by asking for the index of every row, a million times for a
    // large list: answered here without the general checks' virtual calls.
    QModelIndex index(int row, int column = 0, const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

    // The exact text of an entry.
    QByteArray entry(int row) const;
    // How the entry is shown.
    QString shownText(int row) const;

private:
    std::shared_ptr<const OutlineText> m_text;
    OutlineSpans m_spans;
};
