#include "editing/Outline.h"

#include "editing/FirstOccurrence.h"
#include "editing/OutlineModel.h"
#include "editing/OutlineText.h"
#include "editing/SourceEditor.h"

#include <QAbstractItemView>
#include <QPointer>

namespace {

// The editor's buffer, read in place. The lists may outlive the editor by a moment while a
// window closes: they read nothing from a gone editor.
class EditorBuffer final : public OutlineText {
public:
    explicit EditorBuffer(const SourceEditor& editor) : m_editor(&editor) {}
    qsizetype size() const override { return m_editor ? m_editor->bufferLength() : 0; }
    QByteArrayView range(qsizetype from, qsizetype to) const override
    {
        if (!m_editor)
            return {};
        const qsizetype size = m_editor->bufferLength();
        from = std::clamp<qsizetype>(from, 0, size);
        to = std::clamp<qsizetype>(to, from, size);
        return m_editor->bufferRange(long(from), long(to - from));
    }

private:
    QPointer<const SourceEditor> m_editor;
};

} // namespace

Outline::Outline(SourceEditor& editor, OutlineModel& classes, OutlineModel& modules)
    : m_editor(editor), m_classes(classes), m_modules(modules),
      m_text(std::make_shared<EditorBuffer>(editor))
{
    m_connections.append(QObject::connect(&editor, &SourceEditor::edited, &editor,
                                          [this](long position, long removed, long inserted) {
                                              noteEdit(position, removed, inserted);
                                          }));
    m_connections.append(QObject::connect(&editor, &SourceEditor::aboutToChangeUnrecorded, &editor,
                                          [this] { keepShownEntries(); }));
}

Outline::~Outline()
{
    for (const QMetaObject::Connection& connection : std::as_const(m_connections))
        QObject::disconnect(connection);
}

void Outline::rescan()
{
    OutlineEntries found = findOutlineEntries(*m_text);
    m_modules.showEntries(m_text, std::move(found.modules));
    m_classes.showEntries(m_text, std::move(found.classes));
    m_following = true;
    m_edit.reset();
}

void Outline::followEdits()
{
    if (!m_following || !m_incremental) {
        rescan();
        return;
    }
    if (!m_edit)
        return;
    const OutlineEdit edit = *std::exchange(m_edit, std::nullopt);
    // An edit of most of the text is found again as fast by a whole scan.
    if (edit.newEnd - edit.from > m_text->size() / 2) {
        rescan();
        return;
    }
    const OutlineChanges changes =
        outlineChanges(m_classes.spans(), m_modules.spans(), *m_text, edit);
    m_modules.apply(changes.modules, edit.shift());
    m_classes.apply(changes.classes, edit.shift());
}

void Outline::noteEdit(long position, long removed, long inserted)
{
    if (!m_following)
        return;
    if (m_edit)
        m_edit->add(position, removed, inserted);
    else
        m_edit = OutlineEdit{position, position + removed, position + inserted};
}

// The text is about to change under the lists, which keep showing what they show: their
// entries are copied out of it first.
void Outline::keepShownEntries()
{
    if (!m_following)
        return;
    m_following = false;
    m_edit.reset();
    qsizetype from = m_text->size();
    qsizetype to = 0;
    for (const OutlineModel* model : {&m_classes, &m_modules}) {
        const OutlineSpans& spans = model->spans();
        if (spans.isEmpty())
            continue;
        from = std::min(from, spans.start(0));
        to = std::max(to, spans.end(spans.size() - 1));
    }
    const auto kept = std::make_shared<OutlineBytes>(
        from < to ? m_text->range(from, to).toByteArray() : QByteArray(), from);
    m_classes.readFrom(kept);
    m_modules.readFrom(kept);
}

void Outline::selectEntryOf(const QAbstractItemView& list)
{
    QByteArray entry;
    const auto* model = qobject_cast<const OutlineModel*>(list.model());
    const QModelIndexList selected =
        list.selectionModel() ? list.selectionModel()->selectedIndexes() : QModelIndexList();
    if (model && !selected.isEmpty())
        entry = model->entry(selected.first().row());

    const qsizetype found = firstOccurrence(m_editor.editorText(), entry);
    const qsizetype start = found < 0 ? 0 : found + 1; // 1-based, 0 for none
    m_editor.setSelectionOffsets(start, start + entry.size());
}
