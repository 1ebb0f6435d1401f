#include "projects/WildcardPattern.h"

#include <algorithm>

namespace {
bool isWildcard(QChar c)
{
    return c == u'*' || c == u'?';
}
} // namespace

WildcardPattern::WildcardPattern(const QString& pattern)
{
    if (pattern == u"*" || pattern == u"*.*") {
        m_kind = Kind::Everything;
        return;
    }
    const QStringView rest = QStringView(pattern).mid(1);
    if (pattern.startsWith(u'*') && std::none_of(rest.begin(), rest.end(), isWildcard)) {
        m_kind = Kind::Suffix;
        m_suffix = rest.toString();
        return;
    }
    // Brackets and other characters a regular expression would read are plain characters here.
    QString expression;
    for (const QChar c : pattern) {
        if (c == u'*')
            expression += QStringLiteral(".*");
        else if (c == u'?')
            expression += u'.';
        else
            expression += QRegularExpression::escape(QString(c));
    }
    m_expression = QRegularExpression(QRegularExpression::anchoredPattern(expression),
                                      QRegularExpression::CaseInsensitiveOption |
                                          QRegularExpression::DotMatchesEverythingOption);
}

bool WildcardPattern::matches(QStringView name) const
{
    switch (m_kind) {
    case Kind::Everything:
        return true;
    case Kind::Suffix:
        return name.endsWith(m_suffix, Qt::CaseInsensitive);
    case Kind::General:
        break;
    }
    return m_expression.match(name).hasMatch();
}
