// Benchmark entry: the headless interpreter is ready before any benchmark.
#include "test_interp.h"

#include <benchmark/benchmark.h>

int main(int argc, char** argv)
{
    vltest::interpreter(argv[0]);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
