#include "projects/ProjectCreator.h"

#include "platform/NativeName.h"
#include "platform/Platform.h"
#include "workspace/Settings.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextDocument>

const QString ProjectCreator::DirectoryExistsMessage =
    QStringLiteral("Error: Directory Exists ...");
const QString ProjectCreator::CannotCreateMessage =
    QStringLiteral("Unable to create Project/Directory, please review project`s name.");

ProjectCreator::ProjectCreator(const Settings& settings, Platform& platform,
                               ProjectFormControls controls)
    : m_settings(settings), m_platform(platform), m_controls(controls)
{
}

QByteArray ProjectCreator::memoBytes(const QPlainTextEdit& memo)
{
    // The raw text, since the plain one turns no-break spaces into spaces. A memo line is a
    // paragraph or a line broken within one (Shift+Enter).
    QString text = memo.document()->toRawText();
    text.replace(QChar::ParagraphSeparator, QStringLiteral("\r\n"));
    text.replace(QChar::LineSeparator, QStringLiteral("\r\n"));
    // As names are written: the name record of a folder whose name is not UTF-8 names it.
    return NativeName::encodeText(text);
}

void ProjectCreator::writeMemo(const QString& path, const QPlainTextEdit& memo) const
{
    m_platform.files.writeFile(path, memoBytes(memo));
}

void ProjectCreator::create()
{
    // Without a projects folder the project would land at the top of the disk.
    if (m_settings.ProjectsPath.isEmpty()) {
        m_platform.dialogs.message(CannotCreateMessage);
        return;
    }
    const QString name = m_controls.name.text();
    const QString folder = m_settings.ProjectsPath + u'\\' + name;
    FileSystem& files = m_platform.files;
    if (files.directoryExists(folder)) {
        m_platform.dialogs.message(DirectoryExistsMessage);
        return;
    }
    if (!files.createDirectory(folder)) {
        m_platform.dialogs.message(CannotCreateMessage);
        return;
    }
    writeMemo(folder + QStringLiteral("\\Author.txt"), m_controls.author);
    writeMemo(folder + QStringLiteral("\\About.txt"), m_controls.about);
    writeMemo(folder + QStringLiteral("\\License.txt"), m_controls.license);
    m_controls.nameBuffer.setPlainText(name);
    writeMemo(folder + QStringLiteral("\\project.pjct"), m_controls.nameBuffer);
    m_controls.nameBuffer.clear();
    writeMemo(folder + u'\\' + name + QStringLiteral(".py"), m_controls.nameBuffer);
}
