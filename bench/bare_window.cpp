// The toolkit's floor for start-up: the least a Qt Widgets program with a main window and one
// plain-text editor does before its window is drawn and idle. bench/bench_startup.cpp times
// it beside Tesvio; it starts as Tesvio's main() does, but builds nothing else.

#include "platform/StartupClock.h"

#include <QApplication>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QScreen>
#include <QStyle>

int main(int argc, char* argv[])
{
    StartupClock::mark("main");
    QApplication app(argc, argv);
    StartupClock::mark("application");
    QMainWindow window;
    window.setCentralWidget(new QPlainTextEdit);
    // The size Tesvio's window asks for before it is maximised (Form1Layout::normalGeometry):
    // where nothing maximises a window, as on an X server without a window manager, each keeps
    // the size it asked for, and the two must draw as many pixels.
    const QRect available = window.screen()->availableGeometry();
    window.setGeometry(
        QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, available.size() * 0.8, available));
    StartupClock::mark("window");
    StartupClock::reportWhenIdle(window);
    window.showMaximized();
    StartupClock::mark("shown");
    return QApplication::exec();
}
