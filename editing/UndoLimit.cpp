#include "editing/UndoLimit.h"

void UndoLimit::recorded(bool startsStep)
{
    m_redoable = 0;
    if (!startsStep)
        return;
    if (m_undoable == m_limit)
        m_dropped = true; // the oldest step falls off the bottom
    else
        ++m_undoable;
}

void UndoLimit::undone()
{
    if (m_undoable == 0)
        return;
    --m_undoable;
    ++m_redoable;
}

void UndoLimit::redone()
{
    if (m_redoable == 0)
        return;
    --m_redoable;
    ++m_undoable;
}

void UndoLimit::discard()
{
    m_undoable = 0;
    m_redoable = 0;
    m_dropped = false;
}
