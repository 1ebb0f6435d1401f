#include "editing/SearchReplace.h"

#include "editing/SourceEditor.h"
#include "editing/WordCascade.h"
#include "platform/Dialogs.h"
#include "workspace/Workspace.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>

#include <algorithm>

const QString SearchReplace::StoppedMessage =
    QStringLiteral("Replace stopped: the replacements kept making new occurrences, so each "
                   "occurrence was replaced once.");
const QString SearchReplace::NothingFound = QStringLiteral("No matching word founded");

SearchReplace::SearchReplace(Workspace& workspace, Dialogs& dialogs, SearchControls controls)
    : m_workspace(workspace), m_dialogs(dialogs), m_controls(controls)
{
}

QString SearchReplace::countCaption(qint32 occurrences)
{
    return QString::number(occurrences) + QStringLiteral(" Word(s) found.");
}

void SearchReplace::find()
{
    const QByteArray text = m_controls.editor.editorText();
    m_workspace.SearchWord = m_controls.search.text();
    const std::vector<qsizetype> found =
        positionsRemovingLeftmost(text, m_workspace.SearchWord.toUtf8());

    // Entry k + 1 records the final search, which found nothing. The table grows to whatever
    // the text holds; entries past this Find's keep their older values.
    std::vector<qsizetype>& table = m_workspace.MatchPositions;
    const size_t searches = found.size() + 1;
    if (table.size() <= searches)
        table.resize(searches + 1, 0);
    std::copy(found.begin(), found.end(), table.begin() + 1);
    table[searches] = 0;

    if (found.empty())
        m_dialogs.message(NothingFound);
    m_workspace.MatchCount = qint32(searches);
    const QString caption = countCaption(qint32(found.size()));
    m_controls.count.setText(caption);
    m_controls.count.setAccessibleName(caption);

    // Before the first occurrence: the first Next selects it.
    m_workspace.MatchCursor = 0;
    m_tableCurrent = !found.empty();
    m_controls.next.setEnabled(m_tableCurrent);
    m_controls.previous.setEnabled(false);
}

bool SearchReplace::stepsOver(qint32 entry) const
{
    return m_tableCurrent && entry >= 1 && entry < m_workspace.MatchCount &&
           size_t(entry) < m_workspace.MatchPositions.size();
}

void SearchReplace::next()
{
    const qint32 entry = m_workspace.MatchCursor + 1;
    if (!stepsOver(entry))
        return;
    m_workspace.MatchCursor = entry;
    select(entry);
    m_controls.next.setEnabled(entry + 1 < m_workspace.MatchCount);
    m_controls.previous.setEnabled(entry > 1);
}

void SearchReplace::previous()
{
    const qint32 entry = m_workspace.MatchCursor - 1;
    if (!stepsOver(entry))
        return;
    m_workspace.MatchCursor = entry;
    select(entry);
    m_controls.previous.setEnabled(entry > 1);
    m_controls.next.setEnabled(entry + 1 < m_workspace.MatchCount);
}

void SearchReplace::select(qint32 entry)
{
    // Each of the entry - 1 occurrences removed before this one was found took L bytes out of
    // the copy.
    const qsizetype length = m_workspace.SearchWord.toUtf8().size();
    const qsizetype start = m_workspace.MatchPositions[size_t(entry)] + length * (entry - 1);
    m_controls.editor.setSelectionOffsets(start, start + length);
}

void SearchReplace::replace()
{
    const QByteArray text = m_controls.editor.editorText();
    const QString previousWord = m_workspace.SearchWord;
    m_workspace.SearchWord = m_controls.search.text();
    const ReplacedText replaced = replaceLeftmostRepeatedly(
        text, m_workspace.SearchWord.toUtf8(), m_controls.replace.text().toUtf8(),
        m_controls.editor.caretOffset() - 1, m_rereadBudget);
    if (replaced.replacements > 0 || m_workspace.SearchWord != previousWord)
        m_tableCurrent = false;
    m_controls.editor.setEditorText(replaced.text, replaced.caret + 1);
    if (replaced.budgetRanOut)
        m_dialogs.message(StoppedMessage);
}
