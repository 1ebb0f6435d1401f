// Renders the main window into PNG files for the documentation:
//   QT_QPA_PLATFORM=offscreen build/tesvio_screenshot docs/
// The window runs over a throw-away drive with settings in place, so no first-run box shows.

#include "app/Form1Layout.h"
#include "app/TForm1.h"
#include "platform/DriveMap.h"
#include "platform/FileSystem.h"
#include "platform/Platform.h"
#include "support/RecordingLauncher.h"
#include "support/ScriptedDialogs.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QListView>
#include <QTabWidget>
#include <QRadioButton>
#include <QTemporaryDir>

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
} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("docs");
    QTemporaryDir home;
    FileSystem files{DriveMap(home.path())};
    ScriptedDialogs dialogs;    // nothing here asks anything
    RecordingLauncher launcher; // nor starts anything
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
    return 0;
}
