#include "editing/Outline.h"

#include "editing/FirstOccurrence.h"
#include "editing/OutlineModel.h"
#include "editing/OutlineScanner.h"
#include "editing/SourceEditor.h"

#include <QAbstractItemView>

Outline::Outline(SourceEditor& editor, OutlineModel& classes, OutlineModel& modules)
    : m_editor(editor), m_classes(classes), m_modules(modules)
{
}

void Outline::rescan()
{
    // Both lists share this one copy of the text.
    const QByteArray text = m_editor.editorText();
    OutlineEntries found = findOutlineEntries(text);
    m_modules.showEntries(text, std::move(found.modules));
    m_classes.showEntries(text, std::move(found.classes));
}

void Outline::selectEntryOf(const QAbstractItemView& list)
{
    QByteArrayView entry;
    const auto* model = qobject_cast<const OutlineModel*>(list.model());
    const QModelIndexList selected =
        list.selectionModel() ? list.selectionModel()->selectedIndexes() : QModelIndexList();
    if (model && !selected.isEmpty())
        entry = model->entry(selected.first().row());

    const qsizetype found = firstOccurrence(m_editor.editorText(), entry);
    const qsizetype start = found < 0 ? 0 : found + 1; // 1-based, 0 for none
    m_editor.setSelectionOffsets(start, start + entry.size());
}
