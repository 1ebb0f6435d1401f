#pragma once

#include "editing/OutlineScanner.h"
#include "editing/OutlineText.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>
#include <utility>

// A text and its outline entries kept up to date the way the window keeps them: the changes
// of one action taken in as one edit, then only the region that edit can reach found again.
// After every action the entries can be set against a scan of the whole text.
class FollowedText {
public:
    explicit FollowedText(QByteArray text) : m_text(std::move(text))
    {
        const OutlineEntries found = findOutlineEntries(m_text);
        m_classes = found.classes;
        m_modules = found.modules;
    }

    const QByteArray& text() const { return m_text; }

    // One change of the current action: `removed` bytes at the position give way to the
    // inserted ones. Out-of-range values are brought into the text.
    void change(qsizetype position, qsizetype removed, QByteArrayView inserted)
    {
        position = std::clamp<qsizetype>(position, 0, m_text.size());
        removed = std::clamp<qsizetype>(removed, 0, m_text.size() - position);
        m_text.replace(position, removed, inserted.toByteArray());
        if (m_edit)
            m_edit->add(position, removed, inserted.size());
        else
            m_edit = OutlineEdit{position, position + removed, position + inserted.size()};
    }

    // The action is over: its changes reach the entries.
    void follow()
    {
        if (!m_edit)
            return;
        const OutlineEdit edit = *std::exchange(m_edit, std::nullopt);
        const OutlineBytes text(m_text);
        const OutlineChanges changes = outlineChanges(m_classes, m_modules, text, edit);
        m_classes.splice(changes.classes.row, changes.classes.removed, changes.classes.inserted,
                         edit.shift());
        m_modules.splice(changes.modules.row, changes.modules.removed, changes.modules.inserted,
                         edit.shift());
    }

    // How the entries differ from those of a whole scan; empty when they do not.
    QString differenceFromWholeScan() const
    {
        const OutlineEntries whole = findOutlineEntries(m_text);
        QString found = difference("classes", m_classes, whole.classes);
        return found.isEmpty() ? difference("functions", m_modules, whole.modules) : found;
    }

    static QList<std::pair<qsizetype, qsizetype>> pairs(const OutlineSpans& spans)
    {
        QList<std::pair<qsizetype, qsizetype>> out;
        for (qsizetype row = 0; row < spans.size(); ++row)
            out.append({spans.start(row), spans.end(row)});
        return out;
    }

private:
    static QString difference(const char* list, const OutlineSpans& kept, const OutlineSpans& whole)
    {
        const auto have = pairs(kept);
        const auto want = pairs(whole);
        if (have == want)
            return {};
        qsizetype row = 0;
        while (row < have.size() && row < want.size() && have[row] == want[row])
            ++row;
        const auto show = [](const QList<std::pair<qsizetype, qsizetype>>& spans, qsizetype at) {
            return at < spans.size()
                       ? QStringLiteral("[%1, %2)").arg(spans[at].first).arg(spans[at].second)
                       : QStringLiteral("none");
        };
        return QStringLiteral("%1: %2 rows kept, %3 found; row %4 kept %5, found %6")
            .arg(QLatin1String(list))
            .arg(have.size())
            .arg(want.size())
            .arg(row)
            .arg(show(have, row), show(want, row));
    }

    QByteArray m_text;
    OutlineSpans m_classes;
    OutlineSpans m_modules;
    std::optional<OutlineEdit> m_edit;
};
