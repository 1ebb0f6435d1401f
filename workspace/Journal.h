#pragma once

#include "platform/ProcessIdentity.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QDateTime>
#include <QString>

#include <optional>

// A recovery journal: a small header of "key: value" lines, an empty line, then the kept
// bytes, exactly as long as the header says.
//
//   Tesvio recovery journal 1
//   kind: text
//   pid: 4242
//   start: 123456
//   boot: 0e4c...
//   written: 2026-12-17T21:30:05.123Z
//   current-file: C:\work\a.py
//   save-target: C:\work\a.py
//   line-end: CRLF
//   length: 1834
//
// A text journal keeps the main editor's text as a Save would write it, a grid journal the
// organizer's table. Paths are written with every "%", control and non-ASCII character as
// "%" and four hexadecimal digits of its UTF-16 code unit, so that any text comes back as it
// was, a name that is not UTF-8 included.
struct Journal {
    static constexpr int Version = 1;
    // Larger headers are refused unread: a header holds two paths and a few numbers.
    static constexpr qsizetype LargestHeader = 1 << 20;

    enum class Kind { Text, Grid };
    Kind kind = Kind::Text;
    ProcessIdentity owner;
    QDateTime written; // UTC
    QString currentFile;
    QString saveTarget;
    QByteArray lineEnd = QByteArrayLiteral("\n"); // "\n", "\r\n" or "\r"
    QByteArray body;

    // The header, for a body of that many bytes.
    QByteArray header(qsizetype bodyLength) const;

    enum class Problem { None, Truncated, UnknownVersion, Malformed };
    // The journal in these bytes, whole, or nothing and why.
    static std::optional<Journal> parse(QByteArrayView bytes, Problem* problem);

    // How many lines a body written as a Save writes has: one for each line end.
    qsizetype lineCount() const;
};
