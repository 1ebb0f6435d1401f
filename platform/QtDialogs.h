#pragma once

#include "platform/Dialogs.h"

#include <QPointer>
#include <QWidget>

class DriveMap;

// The real dialogs, shown as Qt's modal boxes over the main window.
class QtDialogs : public Dialogs {
public:
    // The dialog handed over a name that several files show as (see ToolkitNames).
    static const QString AmbiguousNameMessage; // %1 the path as the dialog gave it

    explicit QtDialogs(const DriveMap& drives);

    void setParent(QWidget* parent) { m_parent = parent; }

    void message(const QString& text) override;
    bool confirm(const QString& text) override;
    bool askYesNo(const QString& text) override;
    bool generalError(const QString& title, const QString& text) override;
    std::optional<QString> openFile(const FileDialogOptions& options) override;
    std::optional<QString> saveFile(const FileDialogOptions& options) override;
    std::optional<QString> chooseDirectory(const QString& startDirectory) override;
    std::optional<QFont> chooseFont(const QFont& initial,
                                    const FontDialogOptions& options) override;

private:
    QString title() const;
    QString startIn(const QString& pathText) const;
    // The path a dialog handed over, as the file it was picked from is named; nothing, after
    // saying why, when that cannot be told.
    std::optional<QString> picked(const QString& toolkitPath);

    const DriveMap& m_drives;
    QPointer<QWidget> m_parent;
};
