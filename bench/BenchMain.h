#pragma once
// The main of a benchmark that runs in the tests' environment (private Firebird root, offscreen Qt). The rows
// a program registers with relatar (Report.h) go to the one benchmark table.
#include "Report.h"
#include "support/TestEnvironment.h"
#include <QApplication>
#include <benchmark/benchmark.h>
#include <chrono>

namespace bench
{

// Seconds taken by `fn`, for benchmarks that time several steps of one iteration themselves.
template <typename Fn> double segundos(Fn &&fn)
{
    const auto t0 = std::chrono::steady_clock::now();
    fn();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

inline int runInTestEnvironment(int argc, char **argv)
{
    testsupport::setTestEnvironment();
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    escreverRelatorio(reporter);
    benchmark::Shutdown();
    return 0;
}

} // namespace bench
