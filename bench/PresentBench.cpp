// One changed frame: an event of the hover loop, where every event moves guy and some swap its
// picture. textTick is held at 0 so the caption countdown never ends the hover. Against $DISPLAY
// when set (run it under Xvfb), else SDL's offscreen driver; the clock is virtual, so each
// iteration is one timer event with no waiting.
#include "announce/Form1Description.h"
#include "announce/Form1Program.h"
#include "app/Compositor.h"

#include <benchmark/benchmark.h>

#include <cstdlib>

namespace {

constexpr int kIntoHover = 160;

std::unique_ptr<announce::Form1Program> startProgram(benchmark::State& state) {
    auto description = announce::loadForm1Description();
    if (!description) {
        state.SkipWithError(description.error().c_str());
        return nullptr;
    }
    const char* driver = std::getenv("DISPLAY") ? "" : "offscreen";
    auto program = announce::startForm1Program(
        std::move(*description), {.videoDriver = driver, .virtualClock = true}, "present_bench");
    if (!program) {
        state.SkipWithError(program.error().c_str());
        return nullptr;
    }
    if (auto shown = (*program)->runtime->show(); !shown) {
        state.SkipWithError(shown.error().c_str());
        return nullptr;
    }
    for (int i = 0; i < kIntoHover; ++i) {
        (*program)->form1->textTick = 0;
        (*program)->runtime->pump();
    }
    return std::move(*program);
}

// The tick handler, then composing the changed area into the back buffer: no window system.
void BM_HoverEventCompose(benchmark::State& state) {
    auto program = startProgram(state);
    if (!program) return;
    app::Form& form = *program->runtime->form();
    app::Canvas canvas(form.clientWidth(), form.clientHeight());
    std::int64_t pixels = 0;
    for (auto _ : state) {
        program->form1->textTick = 0;
        program->form1->timer1Timer();
        const app::Rect dirty = form.takeDirty();
        app::Compositor::compose(form, canvas, dirty);
        pixels += dirty.w * dirty.h;
        benchmark::DoNotOptimize(canvas.pixels.data());
    }
    state.counters["px/frame"] = static_cast<double>(pixels) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_HoverEventCompose)->Repetitions(5)->ReportAggregatesOnly(true);

// One whole timer event through the runtime: handler, compose and present to the window.
void BM_HoverEventComposePresent(benchmark::State& state) {
    auto program = startProgram(state);
    if (!program) return;
    for (auto _ : state) {
        program->form1->textTick = 0;
        if (program->runtime->pump()) {
            state.SkipWithError("the window closed");
            break;
        }
    }
}
BENCHMARK(BM_HoverEventComposePresent)->Repetitions(5)->ReportAggregatesOnly(true)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
