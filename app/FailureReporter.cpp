#include "app/FailureReporter.h"

#include "platform/Platform.h"

FailureReporter::FailureReporter(Platform& platform, std::function<QString()> applicationTitle)
    : m_platform(platform), m_applicationTitle(std::move(applicationTitle))
{
}

QString FailureReporter::dialogText(const QString& message)
{
    QString text = message;
    if (!text.endsWith(u'.'))
        text += u'.';
    return text + QStringLiteral("\n\nPress OK to ignore and risk data corruption.\n"
                                 "Press Cancel to kill the program.");
}

void FailureReporter::report(const Failure& failure)
{
    if (!m_platform.dialogs.generalError(m_applicationTitle(), dialogText(failure.message())))
        m_platform.killProgram();
}
