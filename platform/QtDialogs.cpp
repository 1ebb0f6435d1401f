#include "platform/QtDialogs.h"

#include "platform/DriveMap.h"
#include "platform/NativeName.h"
#include "platform/ToolkitNames.h"

#include <QApplication>
#include <QFileDialog>
#include <QFontDialog>
#include <QMessageBox>

const QString QtDialogs::AmbiguousNameMessage =
    QStringLiteral("More than one file is shown as \"%1\": rename them so that their names differ, "
                   "then choose again.");

QtDialogs::QtDialogs(const DriveMap& drives) : m_drives(drives) {}

QString QtDialogs::title() const
{
    return m_parent ? m_parent->windowTitle() : QApplication::applicationName();
}

QString QtDialogs::startIn(const QString& pathText) const
{
    return pathText.isEmpty() ? QString() : m_drives.nativePath(pathText);
}

// "Filter name|*.ext" as Qt writes it: "Filter name (*.ext)".
static QString qtFilter(const QString& filter)
{
    const qsizetype bar = filter.indexOf(u'|');
    if (bar < 0)
        return filter;
    return QStringLiteral("%1 (%2)").arg(filter.left(bar), filter.mid(bar + 1));
}

std::optional<QString> QtDialogs::picked(const QString& toolkitPath)
{
    auto exact = ToolkitNames::exactPath(toolkitPath);
    if (!exact)
        message(AmbiguousNameMessage.arg(toolkitPath));
    return exact;
}

void QtDialogs::message(const QString& text)
{
    QMessageBox box(QMessageBox::NoIcon, title(), text, QMessageBox::Ok, m_parent);
    box.exec();
}

bool QtDialogs::confirm(const QString& text)
{
    QMessageBox box(QMessageBox::NoIcon, title(), text, QMessageBox::Ok | QMessageBox::Cancel,
                    m_parent);
    return box.exec() == QMessageBox::Ok;
}

bool QtDialogs::askYesNo(const QString& text)
{
    QMessageBox box(QMessageBox::Question, title(), text, QMessageBox::Yes | QMessageBox::No,
                    m_parent);
    box.setDefaultButton(QMessageBox::Yes);
    return box.exec() == QMessageBox::Yes;
}

bool QtDialogs::generalError(const QString& boxTitle, const QString& text)
{
    QMessageBox box(QMessageBox::Critical, NativeName::shown(boxTitle), text,
                    QMessageBox::Ok | QMessageBox::Cancel, m_parent);
    return box.exec() == QMessageBox::Ok;
}

std::optional<QString> QtDialogs::openFile(const FileDialogOptions& options)
{
    QFileDialog dialog(m_parent, QString(), startIn(options.initialDirectory),
                       qtFilter(options.filter));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::AnyFile); // a typed name need not exist
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return picked(dialog.selectedFiles().constFirst());
}

std::optional<QString> QtDialogs::saveFile(const FileDialogOptions& options)
{
    QFileDialog dialog(m_parent, QString(), startIn(options.initialDirectory),
                       qtFilter(options.filter));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return picked(dialog.selectedFiles().constFirst());
}

std::optional<QString> QtDialogs::chooseDirectory(const QString& startDirectory)
{
    const QString chosen =
        QFileDialog::getExistingDirectory(m_parent, QString(), startIn(startDirectory));
    if (chosen.isEmpty())
        return std::nullopt;
    return picked(chosen);
}

std::optional<QFont> QtDialogs::chooseFont(const QFont& initial, const FontDialogOptions& options)
{
    QFontDialog::FontDialogOptions flags;
    if (options.fixedPitchOnly)
        flags |= QFontDialog::MonospacedFonts;
    bool ok = false;
    const QFont font = QFontDialog::getFont(&ok, initial, m_parent, options.title, flags);
    if (!ok)
        return std::nullopt;
    return font;
}
