#pragma once

#include <QRegularExpression>
#include <QString>
#include <QStringView>

// A file-name pattern as the walks match it: "*" stands for any run of characters, "?" for one
// character, everything else for itself, and letters match without regard to case. "*.*"
// matches every name, with or without a dot.
class WildcardPattern {
public:
    explicit WildcardPattern(const QString& pattern);

    bool matches(QStringView name) const;

private:
    enum class Kind { Everything, Suffix, General };
    Kind m_kind = Kind::General;
    QString m_suffix; // for "*" followed by plain characters, the commonest pattern by far
    QRegularExpression m_expression;
};
