#pragma once

#include "platform/HugePages.h"

#include <QApplication>
#include <benchmark/benchmark.h>

#include <utility>

// Every benchmark program starts as Tesvio does (huge pages, see main.cpp; with
// GLIBC_TUNABLES=glibc.malloc.hugetlb=0 on the command line it measures without them), on the
// offscreen platform unless another is chosen, and runs its benchmarks once `setUp` has built
// what they share. `setUp` is given a callable that runs them.
template <typename SetUp> int runBenchmarks(int argc, char** argv, SetUp&& setUp)
{
    restartWithHugePages(argv);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    std::forward<SetUp>(setUp)([] { benchmark::RunSpecifiedBenchmarks(); });
    benchmark::Shutdown();
    return 0;
}
