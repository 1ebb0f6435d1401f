#pragma once

#include <QString>

#include <optional>

class Dialogs;
class QAbstractButton;
class QLabel;
class QLineEdit;
class SourceEditor;
struct Workspace;

struct SearchControls {
    SourceEditor& editor;      // SynEdit1
    QLineEdit& search;         // search
    QLineEdit& replace;        // replace
    QAbstractButton& next;     // next
    QAbstractButton& previous; // previous
    QLabel& count;             // Label14
};

// The "Search:" page: counts the occurrences of a word in the editor text, steps the selection
// through them and replaces them all. Its state is the workspace's SearchWord, MatchPositions,
// MatchCount and MatchCursor.
//
// Find records, for the k-th occurrence, where it lies once the k - 1 before it are removed, so
// entry c selects L bytes from its position + L x (c - 1). Next and Previous only ever select a
// recorded occurrence: Find leaves the cursor before the first one with Previous disabled, Next
// is disabled on reaching the last and Previous on reaching the first. Before the first Find,
// after a Find that found nothing and after a Replace that changed the text or the word (the
// table then describes a text that is gone), they select nothing and change nothing.
class SearchReplace {
public:
    static const QString NothingFound;
    static const QString StoppedMessage;

    SearchReplace(Workspace& workspace, Dialogs& dialogs, SearchControls controls);

    void find();
    void next();
    void previous();
    // Replaces every occurrence, also those that the replacements form with the text around
    // them (see replaceLeftmostRepeatedly), and sets the whole text at once: no recorded edit,
    // no change event. The caret keeps its place in the text. Where the replacements kept
    // forming occurrences past the work allowed, says so once the text is set.
    void replace();

    static QString countCaption(qint32 occurrences);

    // The work a cascade of replacements may take before Replace settles for one pass; by
    // default about a second (see rereadBudget). Checks that replace thousands of times lower it.
    void setRereadBudget(std::optional<qsizetype> budget) { m_rereadBudget = budget; }

private:
    void select(qint32 entry);
    bool stepsOver(qint32 entry) const;

    Workspace& m_workspace;
    Dialogs& m_dialogs;
    SearchControls m_controls;
    // The table holds the occurrences of SearchWord in the text as the last Find saw it.
    bool m_tableCurrent = false;
    std::optional<qsizetype> m_rereadBudget;
};
