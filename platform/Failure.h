#pragma once

#include <QString>
#include <exception>

// A failure that a handler does not check itself: it ends the handler at the failing step
// and reaches the general error dialog with its message.
class Failure : public std::exception {
public:
    explicit Failure(QString message) : m_message(std::move(message)), m_utf8(m_message.toUtf8()) {}

    static Failure cannotOpen(const QString& pathText)
    {
        return Failure(QStringLiteral("Unable to open file \"%1\"").arg(pathText));
    }
    static Failure cannotCreate(const QString& pathText)
    {
        return Failure(QStringLiteral("Unable to create file \"%1\"").arg(pathText));
    }
    static Failure notRegularFile(const QString& pathText)
    {
        return Failure(QStringLiteral("Unable to open file \"%1\", which is not a regular file")
                           .arg(pathText));
    }
    static Failure notRegularTarget(const QString& pathText)
    {
        return Failure(QStringLiteral("Unable to create file \"%1\", which is not a regular file")
                           .arg(pathText));
    }
    static Failure tooLarge(const QString& pathText, qint64 largestMB)
    {
        return Failure(QStringLiteral("Unable to open file \"%1\": it is larger than %2 MB")
                           .arg(pathText)
                           .arg(largestMB));
    }
    static Failure outOfMemory(const QString& pathText)
    {
        return Failure(QStringLiteral("Not enough memory to open file \"%1\"").arg(pathText));
    }
    static Failure noMemory()
    {
        return Failure(QStringLiteral("Not enough memory to finish the command"));
    }
    static Failure fileNotFound() { return Failure(QStringLiteral("File not found")); }

    const QString& message() const { return m_message; }
    const char* what() const noexcept override { return m_utf8.constData(); }

private:
    QString m_message;
    QByteArray m_utf8;
};
