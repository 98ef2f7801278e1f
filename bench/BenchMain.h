#pragma once
// The main of a benchmark that runs in the tests' environment (private Firebird root, offscreen Qt).
#include "support/TestEnvironment.h"
#include <QApplication>
#include <benchmark/benchmark.h>

namespace bench
{

inline int runInTestEnvironment(int argc, char **argv)
{
    testsupport::setTestEnvironment();
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

} // namespace bench
