#include "editing/EditorComponent.h"

#include "editing/SourceEditor.h"

#include <QContextMenuEvent>

EditorComponent::EditorComponent(SourceEditor& owner) : QsciScintilla(&owner), m_owner(owner) {}

bool EditorComponent::event(QEvent* event)
{
    const bool handled = m_owner.componentEvent(event);
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::InputMethod:
        m_owner.m_keyLeftByComponent = handled && event->isAccepted() ? nullptr : event;
        break;
    default:
        break;
    }
    return handled;
}

bool EditorComponent::viewportEvent(QEvent* event)
{
    return m_owner.componentViewportEvent(event);
}

void EditorComponent::keyPressEvent(QKeyEvent* event)
{
    m_owner.componentKeyPress(event);
}

void EditorComponent::mousePressEvent(QMouseEvent* event)
{
    m_owner.componentMousePress(event);
}

void EditorComponent::mouseReleaseEvent(QMouseEvent* event)
{
    m_owner.componentMouseRelease(event);
}

void EditorComponent::resizeEvent(QResizeEvent* event)
{
    QsciScintilla::resizeEvent(event);
    m_owner.componentResized();
}

// The pop-up menu is the wrapper's to choose: a window that asks for the request gets it, in the
// wrapper's coordinates; otherwise the component shows its own.
void EditorComponent::contextMenuEvent(QContextMenuEvent* event)
{
    if (m_owner.contextMenuPolicy() == Qt::CustomContextMenu) {
        emit m_owner.customContextMenuRequested(m_owner.mapFromGlobal(event->globalPos()));
        event->accept();
        return;
    }
    QsciScintilla::contextMenuEvent(event);
}
