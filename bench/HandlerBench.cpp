// One timer event of the tick handler against the recording window, with recording off.
#include "announce/Form1.h"
#include "tests/support/RecordingForm1.h"

#include <benchmark/benchmark.h>

namespace {

void run(benchmark::State& state, int warmUp) {
    auto window = std::make_shared<testing_support::RecordingForm1>();
    window->recordCalls = false;
    auto form = std::make_shared<announce::Form1>(window);
    announce::Form1DefaultInstance::get().load(form);
    for (int i = 0; i < warmUp; ++i)
        form->timer1Timer();
    for (auto _ : state) {
        form->timer1Timer();
        benchmark::DoNotOptimize(form->tick);
    }
    announce::Form1DefaultInstance::get().clear();
}

// The hover loop: every event moves guy, some swap its picture; the state the program lives in.
void BM_TickHover(benchmark::State& state) {
    run(state, 300);
}
BENCHMARK(BM_TickHover);

// The whole timeline from load: walk, flight, hover, caption and finale in turn.
void BM_TickFirst260(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto window = std::make_shared<testing_support::RecordingForm1>();
        window->recordCalls = false;
        auto form = std::make_shared<announce::Form1>(window);
        announce::Form1DefaultInstance::get().load(form);
        state.ResumeTiming();
        for (int i = 0; i < 260; ++i)
            form->timer1Timer();
        benchmark::DoNotOptimize(form->textTick);
    }
    state.SetItemsProcessed(state.iterations() * 260);
    announce::Form1DefaultInstance::get().clear();
}
BENCHMARK(BM_TickFirst260);

} // namespace

BENCHMARK_MAIN();
