// The project browser's walks over a large projects root: 2,000 projects of 50 files each
// (the project file, 24 sources at the top, 25 in a package folder), 100,000 files in all.
// The lists are the window's own, shown, so that their laying out is measured with the walks.
// Goal on a 2-core machine: the project list filled in under 1 s.
//   build/bench/bench_projects --benchmark_min_time=3

#include "bench/BenchMain.h"
#include "app/Form1Layout.h"
#include "editing/FileCommands.h"
#include "editing/SourceEditor.h"
#include "platform/FileSystem.h"
#include "platform/Platform.h"
#include "projects/ProjectBrowser.h"
#include "support/QuietWindow.h"
#include "support/RecordingLauncher.h"
#include "support/ScriptedDialogs.h"
#include "workspace/Document.h"
#include "workspace/Settings.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMainWindow>
#include <QStringListModel>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

constexpr int ProjectCount = 2000;
constexpr int SourcesAtTop = 24;
constexpr int SourcesInPackage = 25;

void touch(const QString& path, const QByteArray& content = {})
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size())
        qFatal("cannot write %s", qPrintable(path));
}

struct Fixture {
    QTemporaryDir home;
    FileSystem files{DriveMap(home.path())};
    ScriptedDialogs dialogs;    // nothing here asks anything
    RecordingLauncher launcher; // nor starts anything
    Platform platform{files, dialogs, launcher, [] {}, nullptr};
    Document document;
    Settings settings;
    QuietWindow window;
    QMainWindow form;
    Form1Layout ui = [this] {
        Form1Layout layout;
        layout.build(&form);
        layout.buildHiddenPages();
        return layout;
    }();
    FileCommands commands{*ui.SynEdit1, document, platform, window};
    QStringListModel& projects = *ui.ListBox1Model;
    QStringListModel& sources = *ui.ListBox2Model;
    ProjectBrowser browser{
        *ui.SynEdit1,
        document,
        settings,
        platform,
        commands,
        window,
        {*ui.ListBox1, projects, *ui.ListBox2, sources, *ui.lblNumberFound, *ui.Edit1, *ui.Memo4}};

    Fixture()
    {
        ui.PageControl1->setCurrentWidget(ui.Load_Project);
        form.resize(1200, 800);
        form.show();
        settings.ProjectsPath = QStringLiteral("C:\\Varnok_sys\\Projects");
        const QString root = files.nativePath(settings.ProjectsPath);
        for (int p = 0; p < ProjectCount; ++p) {
            const QString name = QStringLiteral("project_%1").arg(p, 4, 10, QLatin1Char('0'));
            const QString folder = root + u'/' + name;
            QDir().mkpath(folder + QStringLiteral("/pkg"));
            touch(folder + QStringLiteral("/project.pjct"), name.toUtf8());
            for (int i = 0; i < SourcesAtTop; ++i)
                touch(folder + QStringLiteral("/module_%1.py").arg(i));
            for (int i = 0; i < SourcesInPackage; ++i)
                touch(folder + QStringLiteral("/pkg/part_%1.py").arg(i));
        }
    }
};

Fixture* g_fixture = nullptr;

void BM_RefreshProjectList(benchmark::State& state)
{
    Fixture& f = *g_fixture;
    for (auto _ : state) {
        f.browser.refreshProjects();
        QApplication::processEvents(); // the list lays out and paints
    }
    state.counters["projects"] = f.projects.rowCount();
    state.counters["files_walked"] = ProjectCount * (1 + SourcesAtTop + SourcesInPackage);
}
BENCHMARK(BM_RefreshProjectList)->Unit(benchmark::kMillisecond);

// "Load Project" with nothing selected: every source file below the root.
void BM_ListEverySourceFile(benchmark::State& state)
{
    Fixture& f = *g_fixture;
    f.ui.ListBox1->clearSelection();
    for (auto _ : state) {
        f.browser.listProjectFiles();
        QApplication::processEvents();
    }
    state.counters["files"] = f.sources.rowCount();
}
BENCHMARK(BM_ListEverySourceFile)->Unit(benchmark::kMillisecond);

void BM_ListOneProject(benchmark::State& state)
{
    Fixture& f = *g_fixture;
    f.browser.refreshProjects();
    f.ui.ListBox1->selectionModel()->select(f.projects.index(ProjectCount / 2),
                                            QItemSelectionModel::ClearAndSelect);
    for (auto _ : state)
        f.browser.listProjectFiles();
    state.counters["files"] = f.sources.rowCount();
}
BENCHMARK(BM_ListOneProject)->Unit(benchmark::kMicrosecond);
} // namespace

int main(int argc, char** argv)
{
    return runBenchmarks(argc, argv, [](auto run) {
        Fixture f;
        g_fixture = &f;
        run();
    });
}
