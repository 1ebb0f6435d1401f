#include "app/ApplicationSetup.h"

#include "app/Form1Layout.h"
#include "app/LazyIconStyle.h"

#include <QApplication>

void setUpApplication()
{
    QApplication::setStyle(new LazyIconStyle);
    QApplication::setApplicationName(QStringLiteral("Tesvio"));
    QApplication::setWindowIcon(Form1Layout::applicationIcon());
    // Lets a Wayland desktop match the window to its menu entry and icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("org.tesvio.Tesvio"));
}
