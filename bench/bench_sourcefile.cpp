// Open and save of a large source file: 1 million lines, about 35 MB.
// Goal on a 2-core machine: open under 0.5 s, save under 0.3 s.
//   build/bench/bench_sourcefile --benchmark_min_time=3

#include "bench/BenchMain.h"
#include "workspace/Document.h"
#include "workspace/Settings.h"
#include "editing/FileCommands.h"
#include "editing/SourceEditor.h"
#include "platform/Dialogs.h"
#include "platform/FileSystem.h"
#include "platform/Platform.h"
#include "support/QuietWindow.h"
#include "support/RecordingLauncher.h"
#include "support/ScriptedDialogs.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

struct Fixture {
    QTemporaryDir home;
    FileSystem files{DriveMap(home.path())};
    ScriptedDialogs dialogs;    // nothing here asks anything
    RecordingLauncher launcher; // nor starts anything
    Platform platform{files, dialogs, launcher, [] {}, nullptr};
    Document document;
    Settings settings;
    QuietWindow window;
    SourceEditor editor;
    FileCommands commands{editor, document, platform, window};
    QString source = home.path() + QStringLiteral("/big.py");
    QString target = home.path() + QStringLiteral("/saved.py");

    Fixture()
    {
        // CR LF line ends, as a file from Windows has them: the loader's slower case.
        QByteArray text;
        text.reserve(36'000'000);
        for (int i = 0; i < 1'000'000; ++i)
            text += "    value_" + QByteArray::number(i % 100000).rightJustified(6, '0') +
                    " = compute(a, b)  # x\r\n";
        QFile file(source);
        file.open(QIODevice::WriteOnly);
        file.write(text);
    }
};

Fixture* g_fixture = nullptr;
Fixture& fixture()
{
    return *g_fixture;
}

void BM_LoadSourceFile(benchmark::State& state)
{
    Fixture& f = fixture();
    for (auto _ : state)
        f.commands.loadSourceFile(f.source);
    state.counters["lines"] = f.editor.lineCount();
    state.SetBytesProcessed(state.iterations() * QFile(f.source).size());
}
BENCHMARK(BM_LoadSourceFile)->Unit(benchmark::kMillisecond);

void BM_Save(benchmark::State& state)
{
    Fixture& f = fixture();
    f.commands.loadSourceFile(f.source);
    for (auto _ : state)
        f.commands.saveTo(f.target);
    state.SetBytesProcessed(state.iterations() * QFile(f.target).size());
}
BENCHMARK(BM_Save)->Unit(benchmark::kMillisecond);
} // namespace

int main(int argc, char** argv)
{
    return runBenchmarks(argc, argv, [](auto run) {
        Fixture f;
        g_fixture = &f;
        run();
    });
}
