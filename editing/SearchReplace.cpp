#include "editing/SearchReplace.h"

#include "editing/SourceEditor.h"
#include "editing/WordCascade.h"
#include "platform/Dialogs.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>

#include <algorithm>

const QString SearchReplace::StoppedMessage =
    QStringLiteral("Replace stopped: the replacements kept making new occurrences, so each "
                   "occurrence was replaced once.");
const QString SearchReplace::NothingFound = QStringLiteral("No matching word founded");

SearchReplace::SearchReplace(Dialogs& dialogs, SearchControls controls)
    : m_dialogs(dialogs), m_controls(controls)
{
}

QString SearchReplace::countCaption(qint32 occurrences)
{
    return QString::number(occurrences) + QStringLiteral(" Word(s) found.");
}

void SearchReplace::find()
{
    const QByteArray text = m_controls.editor.editorText();
    const QString word = m_controls.search.text();
    const std::vector<qsizetype> found = positionsRemovingLeftmost(text, word.toUtf8());
    m_matches.found(word, found);
    if (found.empty())
        m_dialogs.message(NothingFound);
    const QString caption = countCaption(qint32(found.size()));
    m_controls.count.setText(caption);
    m_controls.count.setAccessibleName(caption);
    m_controls.next.setEnabled(m_matches.hasNext());
    m_controls.previous.setEnabled(false);
}

void SearchReplace::next()
{
    select(m_matches.next());
}

void SearchReplace::previous()
{
    select(m_matches.previous());
}

void SearchReplace::select(const std::optional<MatchTable::Selection>& selection)
{
    if (!selection)
        return;
    m_controls.editor.setSelectionOffsets(selection->start, selection->end);
    m_controls.next.setEnabled(m_matches.hasNext());
    m_controls.previous.setEnabled(m_matches.hasPrevious());
}

void SearchReplace::replace()
{
    const QByteArray text = m_controls.editor.editorText();
    const QString previousWord = m_matches.SearchWord;
    m_matches.SearchWord = m_controls.search.text();
    const ReplacedText replaced = replaceLeftmostRepeatedly(
        text, m_matches.SearchWord.toUtf8(), m_controls.replace.text().toUtf8(),
        m_controls.editor.caretOffset() - 1, m_rereadBudget);
    if (replaced.replacements > 0 || m_matches.SearchWord != previousWord)
        m_matches.forget();
    m_controls.editor.setEditorText(replaced.text, replaced.caret + 1);
    if (replaced.budgetRanOut)
        m_dialogs.message(StoppedMessage);
}
