// Locating, reading and decoding Form1's whole embedded stored layout, fifteen bitmaps included:
// what the program does once at start-up before the window can open.
#include "announce/EmbeddedProgram.h"

#include <benchmark/benchmark.h>

static void BM_ReadEmbeddedForm1(benchmark::State& state) {
    for (auto _ : state) {
        auto description = app::readWindow(announce::embeddedProgram(), 0);
        if (!description) {
            state.SkipWithError(description.error().message().c_str());
            break;
        }
        benchmark::DoNotOptimize(description);
    }
}
BENCHMARK(BM_ReadEmbeddedForm1)->Unit(benchmark::kMicrosecond)->Repetitions(10)->ReportAggregatesOnly(true);

BENCHMARK_MAIN();
