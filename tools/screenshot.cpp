// Renders the main window into PNG files for the documentation:
//   QT_QPA_PLATFORM=offscreen build/tesvio_screenshot docs/
// The window runs over a throw-away drive with settings in place, so no first-run box shows.
// Execute really runs Python (python3 in /usr/bin) through the console host beside this
// program.

#include "app/Form1Layout.h"
#include "app/TForm1.h"
#include "platform/DriveMap.h"
#include "platform/FileSystem.h"
#include "platform/Platform.h"
#include "platform/SystemLauncher.h"
#include "support/ScriptedDialogs.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QListView>
#include <QPainter>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QThread>
#include <cstdio>

namespace {

const char* Sample = R"(# -*- coding: utf8 -*-
"""Shapes and their areas."""
import math


class Shape:
    def area(self):
        raise NotImplementedError


class Circle(Shape):
    def __init__(self, radius):
        self.radius = radius

    def area(self):
        return math.pi * self.radius ** 2


def largest(shapes):
    return max(shapes, key=lambda s: s.area())


if __name__ == "__main__":
    print(largest([Circle(1), Circle(2.5)]).area())
)";

void write(const FileSystem& files, const QString& path, const char* text)
{
    const QString native = files.nativePath(path);
    QDir().mkpath(QFileInfo(native).path());
    QFile file(native);
    file.open(QIODevice::WriteOnly);
    file.write(text);
}

void save(QWidget& window, const QString& path)
{
    QApplication::processEvents();
    window.grab().save(path);
}

// Stands in for the terminal, first in PATH: runs its command with no keyboard (so the
// "Press Enter" wait ends at once) and keeps what the window would show.
class CapturingTerminal {
public:
    CapturingTerminal() : m_savedPath(qgetenv("PATH"))
    {
        QFile program(dir.path() + QStringLiteral("/x-terminal-emulator"));
        program.open(QIODevice::WriteOnly);
        program.write("#!/bin/sh\n"
                      "[ \"$1\" = -e ] && shift\n"
                      "exec \"$@\" </dev/null >>'" +
                      QFile::encodeName(console()) + "' 2>&1\n");
        program.close();
        program.setPermissions(program.permissions() | QFile::ExeOwner);
        qputenv("PATH", QFile::encodeName(dir.path()) + ':' + m_savedPath);
    }
    ~CapturingTerminal() { qputenv("PATH", m_savedPath); }

    QString console() const { return dir.path() + QStringLiteral("/console.txt"); }
    QString shown() const
    {
        QFile file(console());
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }
    // Until the console host asks for Enter, the sign that the program has ended.
    bool waitForEnd() const
    {
        const QDeadlineTimer patience(30000);
        while (!shown().endsWith(QLatin1String("Press Enter to close"))) {
            if (patience.hasExpired())
                return false;
            QApplication::processEvents();
            QThread::msleep(20);
        }
        return true;
    }

    QTemporaryDir dir;

private:
    QByteArray m_savedPath;
};

// The terminal window of an Execute, drawn as xterm draws it with its settings as they come:
// 80 x 24 cells of black text on white, a one-pixel border, and a hollow cursor while the
// window has not the focus. A terminal is another program's window, which the offscreen
// platform cannot show; the text is what the console host really wrote.
class TerminalPicture : public QWidget {
public:
    TerminalPicture(const QString& shown, QWidget* parent)
        : QWidget(parent), m_lines(shown.split(u'\n'))
    {
        m_font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
        m_font.setPixelSize(11);
        const QFontMetrics metrics(m_font);
        m_cell = QSize(metrics.horizontalAdvance(u'M'), metrics.height());
        resize(80 * m_cell.width() + 2 * Margin, 24 * m_cell.height() + 2 * Margin);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), Qt::white);
        painter.setPen(Qt::black);
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
        painter.setFont(m_font);
        const QFontMetrics metrics(m_font);
        for (qsizetype row = 0; row < m_lines.size(); ++row)
            painter.drawText(Margin, Margin + int(row) * m_cell.height() + metrics.ascent(),
                             m_lines[row]);
        const int cursorRow = int(m_lines.size()) - 1;
        painter.drawRect(Margin + metrics.horizontalAdvance(m_lines.last()),
                         Margin + cursorRow * m_cell.height(), m_cell.width() - 1,
                         m_cell.height() - 1);
    }

private:
    static constexpr int Margin = 2;
    QStringList m_lines;
    QFont m_font;
    QSize m_cell;
};

// Execute on the Coding page, with the terminal window over the editor.
bool saveExecute(TForm1& form, ScriptedDialogs& dialogs, const QString& path)
{
    const CapturingTerminal terminal;
    form.ui().BitBtn2->click();
    if (!terminal.waitForEnd() || !dialogs.texts(QStringLiteral("error")).isEmpty()) {
        std::fprintf(stderr, "Execute showed nothing: %s\n",
                     qPrintable(dialogs.texts(QStringLiteral("error")).join(u'\n')));
        return false;
    }
    TerminalPicture picture(terminal.shown(), &form);
    picture.move(430, 260);
    picture.show();
    save(form, path);
    return true;
}
} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("docs");
    QTemporaryDir home;
    FileSystem files{DriveMap(home.path())};
    ScriptedDialogs dialogs; // nothing here asks anything
    SystemLauncher launcher(files.drives());
    Platform platform{files, dialogs, launcher, [] {}, nullptr};
    // The settings a user has after the first start: Python in /usr/bin, projects in the
    // default folder, two of them made by the New Project page.
    write(files, QStringLiteral("C:\\Varnok_sys\\pypath.txt"), "/usr/bin\\python.exe");
    write(files, QStringLiteral("C:\\Varnok_sys\\filee.txt"), "/usr/bin\\python.exe");
    write(files, QStringLiteral("C:\\Varnok_sys\\project.txt"), "C:\\Varnok_sys\\Projects");
    for (const char* project : {"shapes", "invoices"}) {
        const QString folder =
            QStringLiteral("C:\\Varnok_sys\\Projects\\") + QLatin1String(project);
        write(files, folder + QStringLiteral("\\project.pjct"), project);
        write(files, folder + QStringLiteral("\\") + QLatin1String(project) + QStringLiteral(".py"),
              Sample);
    }
    write(files, QStringLiteral("C:\\Varnok_sys\\Projects\\shapes\\circle.py"), Sample);
    write(files, QStringLiteral("C:\\shapes.py"), Sample);

    TForm1 form(platform, {});
    form.resize(1280, 800);
    form.show();
    save(form, out + QStringLiteral("/main-window.png"));

    // File > Open, as a user opens a file: the outline is filled and the Coding page shown.
    dialogs.answerOpen(QStringLiteral("C:\\shapes.py"));
    form.ui().MenuItem3->trigger();
    form.ui().modules->setFocus();
    save(form, out + QStringLiteral("/coding-page.png"));
    const bool executed =
        saveExecute(form, dialogs, out + QStringLiteral("/execute-in-terminal.png"));

    // The other pages, as a user reaches them through their tabs.
    form.ui().PageControl1->setCurrentWidget(form.ui().New_Project);
    save(form, out + QStringLiteral("/new-project-page.png"));
    form.ui().PageControl1->setCurrentWidget(form.ui().Load_Project);
    form.ui().ListBox1->setCurrentIndex(form.ui().ListBox1->model()->index(0, 0));
    form.ui().BitBtn12->click();
    save(form, out + QStringLiteral("/load-project-page.png"));
    form.ui().PageControl1->setCurrentWidget(form.ui().Tools);
    save(form, out + QStringLiteral("/option-page.png"));
    form.ui().PageControl1->setCurrentWidget(form.ui().Coding);
    form.ui().modules->setFocus();

    QRadioButton* const themes[] = {form.ui().RadioButton1, form.ui().RadioButton2,
                                    form.ui().RadioButton3};
    for (int theme = 0; theme < 3; ++theme) {
        themes[theme]->click();
        save(form, out + QStringLiteral("/theme-%1.png").arg(theme + 1));
    }
    return executed ? 0 : 1;
}
