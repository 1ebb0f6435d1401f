#include "app/layout/Pages.h"

#include "app/Form1Layout.h"
#include "app/StatusPanel.h"
#include "app/layout/LayoutParts.h"

#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>

using namespace layout;

void layout::buildMainMenus(Form1Layout& ui, QMainWindow* window)
{
    ui.MainMenu1 = named(new QMenuBar(window), QStringLiteral("MainMenu1"));
    const auto icon = menuIcon;
    const auto ctrl = [](Qt::Key key) { return QKeySequence(Qt::CTRL | key); };

    ui.MenuItem1 = menu(ui.MainMenu1, QStringLiteral("MenuItem1"), QStringLiteral("&File"));
    ui.MenuItem2 = item(ui.MenuItem1, QStringLiteral("MenuItem2"), QStringLiteral("New"),
                        ctrl(Qt::Key_N), icon("document-new", QStyle::SP_FileIcon));
    ui.MenuItem3 = item(ui.MenuItem1, QStringLiteral("MenuItem3"), QStringLiteral("Open"),
                        ctrl(Qt::Key_O), icon("document-open", QStyle::SP_DialogOpenButton));
    ui.MenuItem4 = item(ui.MenuItem1, QStringLiteral("MenuItem4"), QStringLiteral("Save"),
                        ctrl(Qt::Key_S), icon("document-save", QStyle::SP_DialogSaveButton));
    ui.MenuItem8 = item(ui.MenuItem1, QStringLiteral("MenuItem8"), QStringLiteral("Save As..."), {},
                        icon("document-save-as", QStyle::SP_DialogSaveButton));
    ui.MenuItem31 = separator(ui.MenuItem1, QStringLiteral("MenuItem31"));
    ui.MenuItem5 = item(ui.MenuItem1, QStringLiteral("MenuItem5"), QStringLiteral("Exit"), {},
                        icon("application-exit", QStyle::SP_DialogCloseButton));

    ui.MenuItem23 = menu(ui.MainMenu1, QStringLiteral("MenuItem23"), QStringLiteral("&Edit"));
    ui.MenuItem24 = item(ui.MenuItem23, QStringLiteral("MenuItem24"), QStringLiteral("Undo"),
                         ctrl(Qt::Key_Z), icon("edit-undo", QStyle::SP_ArrowBack));
    ui.MenuItem29 = item(ui.MenuItem23, QStringLiteral("MenuItem29"), QStringLiteral("Redo"),
                         ctrl(Qt::Key_Y), icon("edit-redo", QStyle::SP_ArrowForward));
    ui.MenuItem32 = separator(ui.MenuItem23, QStringLiteral("MenuItem32"));
    ui.MenuItem25 =
        item(ui.MenuItem23, QStringLiteral("MenuItem25"), QStringLiteral("Cut"), ctrl(Qt::Key_X));
    ui.MenuItem26 =
        item(ui.MenuItem23, QStringLiteral("MenuItem26"), QStringLiteral("Copy"), ctrl(Qt::Key_C));
    ui.MenuItem27 =
        item(ui.MenuItem23, QStringLiteral("MenuItem27"), QStringLiteral("Paste"), ctrl(Qt::Key_V));
    ui.MenuItem28 = item(ui.MenuItem23, QStringLiteral("MenuItem28"), QStringLiteral("Select All"),
                         ctrl(Qt::Key_A));
    ui.MenuItem33 = separator(ui.MenuItem23, QStringLiteral("MenuItem33"));

    ui.MenuItem14 = menu(ui.MainMenu1, QStringLiteral("MenuItem14"), QStringLiteral("Code"));
    ui.MenuItem15 = item(ui.MenuItem14, QStringLiteral("MenuItem15"), QStringLiteral("Execute"), {},
                         icon("media-playback-start", QStyle::SP_MediaPlay));
    ui.MenuItem16 = item(ui.MenuItem14, QStringLiteral("MenuItem16"), QStringLiteral("Debugg"), {},
                         icon("system-run", QStyle::SP_MediaSeekForward));
    ui.MenuItem17 =
        item(ui.MenuItem14, QStringLiteral("MenuItem17"), QStringLiteral("Python Interpreter"), {},
             icon("utilities-terminal", QStyle::SP_ComputerIcon));

    ui.MenuItem30 = menu(ui.MainMenu1, QStringLiteral("MenuItem30"), QStringLiteral("Options"));
    ui.MenuItem35 =
        item(ui.MenuItem30, QStringLiteral("MenuItem35"), QStringLiteral("Change Font..."), {},
             icon("preferences-desktop-font", QStyle::SP_FileDialogDetailedView));

    ui.MenuItem9 = menu(ui.MainMenu1, QStringLiteral("MenuItem9"), QStringLiteral("&Help"));
    ui.MenuItem10 = item(ui.MenuItem9, QStringLiteral("MenuItem10"), QStringLiteral("About"), {},
                         icon("help-about", QStyle::SP_MessageBoxInformation));

    window->setMenuBar(ui.MainMenu1);

    ui.PopupMenu1 =
        named(new QMenu(window), QStringLiteral("PopupMenu1"), QStringLiteral("Context menu"));
    ui.MenuItem6 = item(ui.PopupMenu1, QStringLiteral("MenuItem6"), QStringLiteral("Cut"));
    ui.MenuItem7 = item(ui.PopupMenu1, QStringLiteral("MenuItem7"), QStringLiteral("Copy"));
    ui.MenuItem12 = item(ui.PopupMenu1, QStringLiteral("MenuItem12"), QStringLiteral("Paste"));
    ui.MenuItem11 = item(ui.PopupMenu1, QStringLiteral("MenuItem11"), QStringLiteral("Undo"));
    ui.MenuItem13 = item(ui.PopupMenu1, QStringLiteral("MenuItem13"), QStringLiteral("Redo"));
}

void layout::buildStatusBar(Form1Layout& ui, QMainWindow* window)
{
    ui.StatusBar1 = named(new QStatusBar(window), QStringLiteral("StatusBar1"));
    const QString purposes[] = {QStringLiteral("Caret position"), QStringLiteral("Text length"),
                                QStringLiteral("Current file")};
    for (int i = 0; i < 3; ++i) {
        ui.statusPanel[i] = new StatusPanel(purposes[i], ui.StatusBar1);
        ui.statusPanel[i]->setObjectName(QStringLiteral("StatusBar1Panel%1").arg(i));
        ui.statusPanel[i]->setMinimumWidth(50);
        ui.StatusBar1->addWidget(ui.statusPanel[i]);
    }
    window->setStatusBar(ui.StatusBar1);
}
