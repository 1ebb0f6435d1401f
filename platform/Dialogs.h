#pragma once

#include <QFont>
#include <QString>
#include <optional>

struct FileDialogOptions {
    QString filter;           // "Grid Save Files|*.grd"; empty: no filter
    QString initialDirectory; // a path text; empty: the toolkit's choice
};

struct FontDialogOptions {
    QString title;
    bool fixedPitchOnly = false;
    bool styleSelection = true;
};

// Every modal box of the program goes through this interface, so that a test can answer it
// from a script and no box ever blocks.
class Dialogs {
public:
    virtual ~Dialogs() = default;

    // A plain box: no icon, one OK button; waits for OK.
    virtual void message(const QString& text) = 0;
    // A confirmation box with OK and Cancel; true only for OK.
    virtual bool confirm(const QString& text) = 0;
    // A question box with Yes and No; true only for Yes.
    virtual bool askYesNo(const QString& text) = 0;
    // The general error dialog: error icon, OK and Cancel. True for OK (go on), false for
    // Cancel (end the program).
    virtual bool generalError(const QString& title, const QString& text) = 0;

    // Each answers the chosen path exactly as the dialog returned it, or nothing on cancel.
    virtual std::optional<QString> openFile(const FileDialogOptions& options) = 0;
    virtual std::optional<QString> saveFile(const FileDialogOptions& options) = 0;
    virtual std::optional<QString> chooseDirectory(const QString& startDirectory) = 0;
    virtual std::optional<QFont> chooseFont(const QFont& initial,
                                            const FontDialogOptions& options) = 0;
};
