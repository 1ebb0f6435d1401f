#pragma once

#include "editing/SourceEditor.h"

// Changes made while one is open belong to one user action; the outermost finishes them.
class SourceEditor::Action {
public:
    explicit Action(SourceEditor& editor) : m_editor(editor) { ++m_editor.m_actionDepth; }
    ~Action()
    {
        if (--m_editor.m_actionDepth == 0)
            m_editor.finishAction();
    }
    Action(const Action&) = delete;
    Action& operator=(const Action&) = delete;

private:
    SourceEditor& m_editor;
};
