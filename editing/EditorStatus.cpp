#include "editing/EditorStatus.h"

#include "editing/SourceEditor.h"

#include <utility>

EditorStatus::EditorStatus(const SourceEditor& editor, Show showCaret, Show showLength)
    : m_editor(editor), m_showCaret(std::move(showCaret)), m_showLength(std::move(showLength))
{
}

void EditorStatus::refresh() const
{
    m_showCaret(caretText(m_editor));
    m_showLength(lengthText(m_editor));
}

QString EditorStatus::caretText(const SourceEditor& editor)
{
    return QStringLiteral("%1: %2").arg(editor.caretLine()).arg(editor.caretColumn());
}

QString EditorStatus::lengthText(const SourceEditor& editor)
{
    return QString::number(editor.editorTextLength());
}
