// Timer events on the fixed grid with a virtual clock: no drift, one event and no burst when late.
#include "app/LayoutDescription.h"
#include "app/Runtime.h"
#include "app/TimerGrid.h"

#include <gtest/gtest.h>

#include <deque>

namespace {

using namespace std::chrono_literals;
using app::Nanoseconds;

TEST(TimerGrid, DueTimesStayOnTheGridWhateverTheLateness) {
    struct Case {
        const char* what;
        std::vector<Nanoseconds> wakes; // when the clock is read after each wait
        std::vector<Nanoseconds> dues;  // the due time after each wake
    };
    // Started at 1000 ms with an interval of 60 ms.
    const Case cases[] = {
        {"on time", {1060ms, 1120ms, 1180ms}, {1120ms, 1180ms, 1240ms}},
        {"a little late each time: no drift", {1061ms, 1123ms, 1179999999ns + 1ns}, {1120ms, 1180ms, 1240ms}},
        {"late by most of an interval", {1119ms, 1120ms}, {1120ms, 1180ms}},
        {"late by more than an interval: the missed point is dropped", {1130ms, 1180ms}, {1180ms, 1240ms}},
        {"late by many intervals",
         {1000ms + 60ms * 10 + 7ms, 1000ms + 60ms * 11},
         {1000ms + 60ms * 11, 1000ms + 60ms * 12}},
        {"exactly on a later grid point", {1180ms}, {1240ms}},
    };
    for (const Case& c : cases) {
        app::TimerGrid grid(1000ms, 60ms);
        ASSERT_EQ(grid.due(), 1060ms);
        for (std::size_t i = 0; i < c.wakes.size(); ++i) {
            grid.fired(c.wakes[i]);
            EXPECT_EQ(grid.due(), c.dues[i]) << c.what << ", wake " << i;
        }
    }
}

// The longest interval a timer can have, 2^31 - 1 ms: grid points stay exact as far as the clock
// reaches (event 4,294 from a start at 0), and the ones past its range are never due.
TEST(TimerGrid, PointsPastTheClocksRangeAreNeverDue) {
    constexpr Nanoseconds interval = std::chrono::milliseconds(0x7FFFFFFF);
    struct Case {
        const char* what;
        Nanoseconds start;
        Nanoseconds interval;
        std::int64_t events; // fired on time, one after another
        Nanoseconds due;     // due after the last of them
    };
    const Case cases[] = {
        {"the last point in range", 0ns, interval, 4293, interval * 4294},
        {"one past it", 0ns, interval, 4294, app::TimerGrid::kNever},
        {"and after that", 0ns, interval, 4300, app::TimerGrid::kNever},
        {"a later start moves the edge", interval, interval, 4293, app::TimerGrid::kNever},
        {"a start before the clock's zero", Nanoseconds::min() + 1ns, interval, 8588,
         Nanoseconds::min() + 1ns + interval * 4294 + interval * 4294 + interval},
    };
    for (const Case& c : cases) {
        app::TimerGrid grid(c.start, c.interval);
        for (std::int64_t i = 0; i < c.events; ++i)
            grid.fired(grid.due());
        EXPECT_EQ(grid.due(), c.due) << c.what;
    }
    // A wake far past every point: the clock's last reading.
    app::TimerGrid grid(0ns, 1ns);
    grid.fired(Nanoseconds::max());
    EXPECT_EQ(grid.due(), app::TimerGrid::kNever);
    app::TimerGrid early(Nanoseconds::min(), 1ns);
    early.fired(Nanoseconds::max() - 1ns);
    EXPECT_EQ(early.due(), Nanoseconds::max());
}

// A window system whose clock moves only when the runtime waits: each wait ends at its deadline
// plus the next scripted lateness.
class ScriptedBackend : public app::Backend {
public:
    std::deque<Nanoseconds> lateness;
    std::vector<Nanoseconds> deadlines;
    Nanoseconds clock = 5000ms;
    int presents = 0;

    Nanoseconds now() override { return clock; }
    std::expected<void, std::string> open(const app::WindowOptions&) override { return {}; }
    app::BackendEvent wait(Nanoseconds deadline) override {
        deadlines.push_back(deadline);
        if (lateness.empty()) return app::BackendEvent::close;
        clock = std::max(clock, deadline + lateness.front());
        lateness.pop_front();
        return app::BackendEvent::timeout;
    }
    void present(const app::Canvas&, const app::Rect&) override { ++presents; }
    void showError(const std::string&, const std::string&) override {}
};

app::layout::WindowDescription windowWithTimer(std::int32_t interval) {
    using namespace app::layout;
    WindowDescription d;
    d.window = Record{.id = 0, .name = "Form1", .kind = RecordKind::window, .properties = {}, .children = {}};
    d.window.properties = {{window_op::clientRect, ClientRect{0, 0, 150, 150}}};
    Record timer{.id = 1, .name = "Timer1", .kind = RecordKind::timer, .properties = {}, .children = {}};
    timer.properties = {{timer_op::interval, interval}};
    d.window.children.push_back(timer);
    return d;
}

TEST(RuntimeTimer, EventsComeOnTheGridFromShowAndALateWakeFiresOnce) {
    ScriptedBackend backend;
    // Late by 0, 3, 59 ms, then by 130 ms (two grid points overrun), then on time.
    backend.lateness = {0ms, 3ms, 59ms, 130ms, 0ms, 0ms};
    auto runtime = app::Runtime::load(backend, windowWithTimer(60), {}, "test");
    ASSERT_TRUE(runtime) << runtime.error();
    std::vector<Nanoseconds> handled;
    ASSERT_TRUE((*runtime)->onTimer("Timer1", [&] { handled.push_back(backend.clock); }));

    EXPECT_EQ((*runtime)->run(), 0);

    const std::vector<Nanoseconds> expectedDeadlines{5060ms, 5120ms, 5180ms, 5240ms, 5420ms, 5480ms, 5540ms};
    EXPECT_EQ(backend.deadlines, expectedDeadlines);
    const std::vector<Nanoseconds> expectedHandled{5060ms, 5123ms, 5239ms, 5370ms, 5420ms, 5480ms};
    EXPECT_EQ(handled, expectedHandled);
    EXPECT_EQ((*runtime)->timerEvents(), 6u);
    // Only the first view: the handler changed nothing visible.
    EXPECT_EQ(backend.presents, 1);
}

// The font set-up comes after the first view and takes its time; the timer counts from the view.
TEST(RuntimeTimer, TheFirstEventComesOneIntervalAfterTheFirstView) {
    struct NoText : app::Font {
        app::TextImage render(std::u16string_view) const override { return {}; }
    };
    ScriptedBackend backend;
    backend.lateness = {0ms};
    auto description = windowWithTimer(60);
    using namespace app::layout;
    Record label{.id = 2, .name = "label", .kind = RecordKind::label, .properties = {}, .children = {}};
    label.properties = {{label_op::font, FontValue{1, 0, 0, 400, 240000, "Quill"}}};
    description.window.children.push_back(label);
    std::vector<Nanoseconds> fontsAt;
    const app::FontProvider fonts =
        [&](const app::FontRequest&) -> std::expected<std::shared_ptr<const app::Font>, std::string> {
        fontsAt.push_back(backend.clock);
        backend.clock += 8ms;
        return std::make_shared<NoText>();
    };
    auto runtime = app::Runtime::load(backend, description, fonts, "test");
    ASSERT_TRUE(runtime) << runtime.error();
    std::vector<Nanoseconds> handled;
    (*runtime)->onTimer("Timer1", [&] { handled.push_back(backend.clock); });
    EXPECT_EQ((*runtime)->run(), 0);
    EXPECT_EQ(fontsAt, std::vector<Nanoseconds>{5000ms});
    EXPECT_EQ(handled, std::vector<Nanoseconds>{5060ms});
}

TEST(RuntimeTimer, ATimerWithoutIntervalNeverFires) {
    ScriptedBackend backend;
    auto runtime = app::Runtime::load(backend, windowWithTimer(0), {}, "test");
    ASSERT_TRUE(runtime) << runtime.error();
    int calls = 0;
    (*runtime)->onTimer("Timer1", [&] { ++calls; });
    EXPECT_EQ((*runtime)->run(), 0);
    EXPECT_EQ(backend.deadlines, std::vector<Nanoseconds>{app::Backend::kForever});
    EXPECT_EQ(calls, 0);
}

} // namespace
