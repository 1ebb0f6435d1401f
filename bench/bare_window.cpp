// The toolkit's floor for start-up: the least a Qt Widgets program with a main window and one
// plain-text editor does before its window is drawn and idle. bench/bench_startup.cpp times
// it beside Tesvio; it starts as Tesvio's main() does, but builds nothing else.

#include "platform/StartupClock.h"

#include <QApplication>
#include <QMainWindow>
#include <QPlainTextEdit>

int main(int argc, char* argv[])
{
    StartupClock::mark("main");
    QApplication app(argc, argv);
    StartupClock::mark("application");
    QMainWindow window;
    window.setCentralWidget(new QPlainTextEdit);
    StartupClock::mark("window");
    StartupClock::reportWhenIdle(window);
    window.showMaximized();
    StartupClock::mark("shown");
    return QApplication::exec();
}
