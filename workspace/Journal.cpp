#include "workspace/Journal.h"

#include <QList>

#include <algorithm>
#include <cctype>

namespace {

const QByteArray Signature = QByteArrayLiteral("Tesvio recovery journal ");

QByteArray escaped(const QString& text)
{
    QByteArray out;
    out.reserve(text.size());
    for (const QChar c : text) {
        const char16_t unit = c.unicode();
        if (unit >= 0x20 && unit < 0x7f && unit != u'%')
            out.append(char(unit));
        else
            out.append('%' + QByteArray::number(unit, 16).rightJustified(4, '0'));
    }
    return out;
}

std::optional<QString> unescaped(QByteArrayView bytes)
{
    QString text;
    text.reserve(bytes.size());
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const char c = bytes[i];
        if (c != '%') {
            if (uchar(c) < 0x20 || uchar(c) >= 0x7f)
                return std::nullopt;
            text.append(QLatin1Char(c));
            continue;
        }
        if (i + 4 >= bytes.size())
            return std::nullopt;
        bool ok = false;
        const QByteArrayView digits = bytes.sliced(i + 1, 4);
        for (const char d : digits)
            if (!std::isxdigit(uchar(d)))
                return std::nullopt;
        const uint unit = digits.toByteArray().toUInt(&ok, 16);
        if (!ok)
            return std::nullopt;
        text.append(QChar(char16_t(unit)));
        i += 4;
    }
    return text;
}

QByteArray lineEndName(const QByteArray& lineEnd)
{
    if (lineEnd == "\r\n")
        return "CRLF";
    if (lineEnd == "\r")
        return "CR";
    return "LF";
}

std::optional<QByteArray> lineEndOf(QByteArrayView name)
{
    if (name == "LF")
        return QByteArrayLiteral("\n");
    if (name == "CRLF")
        return QByteArrayLiteral("\r\n");
    if (name == "CR")
        return QByteArrayLiteral("\r");
    return std::nullopt;
}

std::optional<qint64> number(QByteArrayView text)
{
    if (text.isEmpty() || text.size() > 20)
        return std::nullopt;
    for (const char c : text)
        if (c < '0' || c > '9')
            return std::nullopt;
    bool ok = false;
    const qint64 value = text.toLongLong(&ok);
    return ok ? std::optional(value) : std::nullopt;
}

} // namespace

QByteArray Journal::header(qsizetype bodyLength) const
{
    QByteArray out = Signature + QByteArray::number(Version) + '\n';
    const auto field = [&out](const char* key, const QByteArray& value) {
        out += key;
        out += ": ";
        out += value;
        out += '\n';
    };
    field("kind", kind == Kind::Text ? "text" : "grid");
    field("pid", QByteArray::number(owner.pid));
    field("start", QByteArray::number(owner.startTicks));
    field("boot", owner.bootId);
    field("written", written.toUTC().toString(Qt::ISODateWithMs).toLatin1());
    field("current-file", escaped(currentFile));
    field("save-target", escaped(saveTarget));
    field("line-end", lineEndName(lineEnd));
    field("length", QByteArray::number(bodyLength));
    out += '\n';
    return out;
}

std::optional<Journal> Journal::parse(QByteArrayView bytes, Problem* problem)
{
    const auto fail = [problem](Problem why) {
        *problem = why;
        return std::nullopt;
    };
    *problem = Problem::None;
    const qsizetype firstEnd = bytes.indexOf('\n');
    const QByteArrayView first = bytes.first(firstEnd < 0 ? bytes.size() : firstEnd);
    if (!first.startsWith(Signature)) {
        // A journal cut inside its first line is still a journal.
        return fail(firstEnd < 0 && Signature.startsWith(first.toByteArray()) ? Problem::Truncated
                                                                              : Problem::Malformed);
    }
    const auto version = number(first.sliced(Signature.size()));
    if (firstEnd < 0)
        return fail(version ? Problem::Truncated : Problem::Malformed);
    if (!version)
        return fail(Problem::Malformed);
    if (*version != Version)
        return fail(Problem::UnknownVersion);

    const qsizetype headerEnd = bytes.indexOf("\n\n");
    if (headerEnd < 0)
        return fail(bytes.size() > LargestHeader ? Problem::Malformed : Problem::Truncated);
    if (headerEnd > LargestHeader)
        return fail(Problem::Malformed);

    Journal journal;
    std::optional<qint64> length;
    bool seen[9] = {};
    const QList<QByteArrayView> keys = {"kind",        "pid",      "start",
                                        "boot",        "written",  "current-file",
                                        "save-target", "line-end", "length"};
    const QByteArrayView lines = bytes.sliced(firstEnd + 1, headerEnd - firstEnd - 1);
    for (qsizetype from = 0; from <= lines.size();) {
        qsizetype to = lines.indexOf('\n', from);
        if (to < 0)
            to = lines.size();
        const QByteArrayView line = lines.sliced(from, to - from);
        from = to + 1;
        const qsizetype colon = line.indexOf(": ");
        if (colon < 0)
            return fail(Problem::Malformed);
        const QByteArrayView key = line.first(colon);
        const QByteArrayView value = line.sliced(colon + 2);
        const qsizetype which = keys.indexOf(key);
        if (which < 0 || seen[which])
            return fail(Problem::Malformed);
        seen[which] = true;
        bool ok = true;
        switch (which) {
        case 0:
            ok = value == "text" || value == "grid";
            journal.kind = value == "grid" ? Kind::Grid : Kind::Text;
            break;
        case 1:
            if (const auto pid = number(value))
                journal.owner.pid = *pid;
            else
                ok = false;
            break;
        case 2:
            if (const auto ticks = number(value))
                journal.owner.startTicks = quint64(*ticks);
            else
                ok = false;
            break;
        case 3:
            // The kernel's boot id: hexadecimal digits and dashes.
            ok = value.size() <= 64 && std::all_of(value.begin(), value.end(), [](char c) {
                     return std::isxdigit(uchar(c)) || c == '-';
                 });
            journal.owner.bootId = value.toByteArray();
            break;
        case 4:
            journal.written = QDateTime::fromString(QString::fromLatin1(value), Qt::ISODateWithMs);
            ok = journal.written.isValid();
            break;
        case 5:
        case 6:
            if (const auto path = unescaped(value))
                (which == 5 ? journal.currentFile : journal.saveTarget) = *path;
            else
                ok = false;
            break;
        case 7:
            if (const auto end = lineEndOf(value))
                journal.lineEnd = *end;
            else
                ok = false;
            break;
        case 8:
            length = number(value);
            ok = length.has_value();
            break;
        }
        if (!ok)
            return fail(Problem::Malformed);
    }
    for (const bool was : seen)
        if (!was)
            return fail(Problem::Malformed);

    const QByteArrayView body = bytes.sliced(headerEnd + 2);
    if (body.size() < *length)
        return fail(Problem::Truncated);
    if (body.size() > *length)
        return fail(Problem::Malformed);
    journal.body = body.toByteArray();
    return journal;
}

qsizetype Journal::lineCount() const
{
    if (lineEnd == "\r\n")
        return body.count("\r\n");
    return body.count(lineEnd.at(0));
}
