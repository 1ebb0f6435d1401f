#pragma once

#include "editing/MatchTable.h"

#include <QString>

#include <optional>

class Dialogs;
class QAbstractButton;
class QLabel;
class QLineEdit;
class SourceEditor;

struct SearchControls {
    SourceEditor& editor;      // SynEdit1
    QLineEdit& search;         // search
    QLineEdit& replace;        // replace
    QAbstractButton& next;     // next
    QAbstractButton& previous; // previous
    QLabel& count;             // Label14
};

// The "Search:" page: counts the occurrences of a word in the editor text, steps the selection
// through them (see MatchTable) and replaces them all. Next is disabled on reaching the last
// occurrence and Previous on reaching the first.
class SearchReplace {
public:
    static const QString NothingFound;
    static const QString StoppedMessage;

    SearchReplace(Dialogs& dialogs, SearchControls controls);

    void find();
    void next();
    void previous();
    // Replaces every occurrence, also those that the replacements form with the text around
    // them (see replaceLeftmostRepeatedly), and sets the whole text at once: no recorded edit,
    // no change event. The caret keeps its place in the text. Where the replacements kept
    // forming occurrences past the work allowed, says so once the text is set.
    void replace();

    static QString countCaption(qint32 occurrences);
    const MatchTable& matches() const { return m_matches; }

    // The work a cascade of replacements may take before Replace settles for one pass; by
    // default about a second (see rereadBudget). Checks that replace thousands of times lower it.
    void setRereadBudget(std::optional<qsizetype> budget) { m_rereadBudget = budget; }

private:
    void select(const std::optional<MatchTable::Selection>& selection);

    MatchTable m_matches;
    Dialogs& m_dialogs;
    SearchControls m_controls;
    std::optional<qsizetype> m_rereadBudget;
};
