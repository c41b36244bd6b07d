/*
 * Plays Form1's timer event by event on a recording window and checks the whole animation against
 * fixed expectations. These cover the ground sequence of frames, ten flight passes rising 350
 * each, an endless hover, a caption typed one letter per event, and the black-then-white finale at
 * events 208 to 210. Each test builds a Timeline, which loads its form as the default instance,
 * then reads the AfterEvent snapshots or the window's call log. Later tests check reference
 * release, how many control lookups an event makes, and how the finale reaches the default
 * instance when that instance is cleared or its creator fails.
 */
#include "Timeline.h"
#include "app/RuntimeError.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace {

using testing_support::AfterEvent;
using testing_support::Timeline;

constexpr app::Colour kWhite = 0x00FFFFFF;

// The frame shown on each event of the ground sequence, "" where no step shows one.
std::string groundFrame(int e) {
    // Events 1 to 28 cycle on e % 4: multiples of 4 show g12, odd events show g1 and the rest show
    // g11, e.g. event 2 gives g11.
    if (e <= 28) {
        static const char* const cycle[] = {"g12", "g1", "g11", "g1"};
        return cycle[e % 4];
    }
    // After event 28 only the listed events show a frame; every other event returns "" and guy
    // keeps the last frame shown.
    switch (e) {
    case 29:
    case 30:
    case 41:
    case 43:
    case 51:
        return "g1";
    case 40:
    case 42:
    case 50:
    case 52:
        return "b";
    case 54:
        return "b1";
    case 60:
        return "b2";
    case 61:
        return "b3";
    case 65:
        return "b4";
    case 67:
        return "w1";
    }
    return "";
}

TEST(GroundSequence, EachEventShowsItsFrameAndGuyStaysPut) {
    Timeline t;
    // showing is the frame guy should still hold, since events without a frame leave his picture
    // alone; event 1 replaces the start value at once.
    std::string showing = "own";
    for (int e = 1; e <= 67; ++e) {
        const AfterEvent a = t.step();
        const std::string expected = groundFrame(e);
        EXPECT_EQ(a.shown, expected) << "event " << e;
        if (!expected.empty()) showing = expected;
        EXPECT_EQ(a.guyFrame, showing) << "event " << e;
        EXPECT_EQ(a.tick, e);
        EXPECT_EQ(a.top, 3780.0f) << "event " << e;
        EXPECT_EQ(a.flightLoops, 0);
        EXPECT_EQ(a.textTick, 0);
    }
}

TEST(GroundSequence, WalkStepCyclesDuringTheWalkThenCountsOn) {
    Timeline t;
    struct Check {
        int event;
        std::int16_t walkStep;
    };
    // One Timeline serves all checks, and runTo only moves forward, so events must ascend. Through
    // 28 walkStep cycles 1, 2, 3, 0; from 29 it counts e - 28, e.g. 100 gives 72.
    for (const Check c : {Check{1, 1},
                          {3, 3},
                          {4, 0},
                          {5, 1},
                          {28, 0},
                          {29, 1},
                          {30, 2},
                          {40, 12},
                          {67, 39},
                          {100, 72},
                          {1000, 972}}) {
        EXPECT_EQ(t.runTo(c.event).walkStep, c.walkStep) << "event " << c.event;
    }
}

// Top after tick 68..77 of a flight pass, relative to the start of the pass.
constexpr float kFlightOffset[10] = {-200, -400, -400, -500, -550, -500, -450, -400, -350, -350};

TEST(FlightLoop, TenPassesEachRise350TwipsWithTheWingBeat) {
    Timeline t;
    t.runTo(67);
    for (int e = 68; e <= 167; ++e) {
        // Events 68 to 167 are ten passes of ticks 68 to 77. Event 95 is pass 3 at tick 75, so its
        // expected top is 3780 - 700 - 400 = 2680.
        const int pass = 1 + (e - 68) / 10;
        const int tick = 68 + (e - 68) % 10;
        const AfterEvent a = t.step();
        EXPECT_EQ(a.top, 3780.0f - 350.0f * (pass - 1) + kFlightOffset[tick - 68]) << "event " << e;
        EXPECT_EQ(a.guyFrame, tick == 75 || tick == 76 ? "w2" : "w1") << "event " << e;
        // At tick 77 the form rewinds tick to 67 for the next pass, except on pass 10, where it
        // stays 77; flightLoops counts the pass on that last tick.
        const bool rewound = tick == 77 && pass < 10;
        EXPECT_EQ(a.tick, rewound ? 67 : tick) << "event " << e;
        EXPECT_EQ(a.flightLoops, tick == 77 ? pass : pass - 1) << "event " << e;
        EXPECT_EQ(a.textTick, 0);
    }
}

TEST(FlightLoop, PassesEndAtTheirListedHeights) {
    Timeline t;
    // Pass k ends at 3780 - 350k, e.g. pass 10 at 280, because each pass's last offset is -350.
    const float ends[] = {3430, 3080, 2730, 2380, 2030, 1680, 1330, 980, 630, 280};
    for (int k = 1; k <= 10; ++k)
        EXPECT_EQ(t.runTo(67 + 10 * k).top, ends[k - 1]) << "pass " << k;
}

// Top after ticks 79..92 of a hover pass.
float hoverTop(int tick) {
    // Ticks 79 to 82 drop 100 a tick from -120, then 83 to 92 climb 50 a tick from -420; tick 86
    // gives -220 and tick 92 gives 80.
    switch (tick) {
    case 79:
        return -120;
    case 80:
        return -220;
    case 81:
        return -320;
    case 82:
        return -420;
    }
    return -420.0f + 50.0f * static_cast<float>(tick - 82);
}

TEST(HoverLoop, BobsBetweenMinus420And80EveryFourteenEventsForever) {
    Timeline t;
    t.runTo(167);
    const AfterEvent first = t.step();
    // Event 168 starts the hover at top 80 with tick 78, the tick that every pass rewinds to after
    // tick 92.
    EXPECT_EQ(first.top, 80.0f);
    EXPECT_EQ(first.tick, 78);
    EXPECT_EQ(first.textTick, 0);
    EXPECT_EQ(first.guyFrame, "w1");
    for (int e = 169; e <= 5000; ++e) {
        // Event 169 has tick 79; from then on the ticks run 79..92 in passes of fourteen events.
        const int tick = 79 + (e - 169) % 14;
        const AfterEvent a = t.step();
        // ASSERT stops at the first mismatch among nearly 5000 events instead of reporting every
        // later one.
        ASSERT_EQ(a.top, hoverTop(tick)) << "event " << e;
        const bool firstPass = e <= 182;
        // w4 shows at ticks 90 and 91 of every pass; other ticks show w1 through the first pass
        // (events up to 182) and w3 afterwards, so tick 92 of pass one is already w3.
        const char* frame = tick == 90 || tick == 91 ? "w4" : (firstPass && tick < 90 ? "w1" : "w3");
        ASSERT_EQ(a.guyFrame, frame) << "event " << e;
        ASSERT_EQ(a.tick, tick == 92 ? 78 : tick) << "event " << e;
        ASSERT_EQ(a.flightLoops, 10);
    }
}

TEST(HoverLoop, RewindEventsLeaveTextTickUncounted) {
    Timeline t;
    std::set<int> uncounted;
    AfterEvent before = t.runTo(168);
    for (int e = 169; e <= 240; ++e) {
        const AfterEvent a = t.step();
        // An event counts when textTick stays put while still under its ceiling of 40. Events 182,
        // 196 and 210 are tick 92 of the first three hover passes; 224 is not, as textTick has
        // reached 40.
        if (a.textTick == before.textTick && before.textTick < 40) uncounted.insert(e);
        before = a;
    }
    EXPECT_EQ(uncounted, (std::set<int>{182, 196, 210}));
}

TEST(TypedCaption, TextTickAndCaptionAfterChosenEvents) {
    Timeline t;
    struct Check {
        int event;
        std::int16_t textTick;
        std::u16string caption;
    };
    // textTick rises by one per event from 169, except at 182, 196 and 210, and stops at 40. The
    // caption gains a letter per event from textTick 5 until "Coming Soon" is complete at 184.
    const Check checks[] = {
        {168, 0, u""},
        {169, 1, u""},
        {172, 4, u""},
        {173, 5, u"C"},
        {174, 6, u"Co"},
        {175, 7, u"Com"},
        {176, 8, u"Comi"},
        {177, 9, u"Comin"},
        {178, 10, u"Coming"},
        {179, 11, u"Coming "},
        {180, 12, u"Coming S"},
        {181, 13, u"Coming So"},
        {182, 13, u"Coming So"},
        {183, 14, u"Coming Soo"},
        {184, 15, u"Coming Soon"},
        {195, 26, u"Coming Soon"},
        {196, 26, u"Coming Soon"},
        {207, 37, u"Coming Soon"},
        {208, 38, u"Coming Soon"},
        {209, 39, u"Coming Soon"},
        {210, 39, u"Coming Soon"},
        {211, 40, u"Coming Soon"},
        {212, 40, u"Coming Soon"},
        {224, 40, u"Coming Soon"},
        {5000, 40, u"Coming Soon"},
    };
    for (const Check& c : checks) {
        const AfterEvent a = t.runTo(c.event);
        EXPECT_EQ(a.textTick, c.textTick) << "event " << c.event;
        EXPECT_TRUE(a.caption == c.caption) << "event " << c.event;
    }
}

TEST(TypedCaption, EachCaptionIsSetOnItsOwnEventsOnly) {
    Timeline t;
    t.runTo(172);
    // Until event 172, neither the label nor the form is touched at all.
    ASSERT_TRUE(std::none_of(t.window->calls.begin(), t.window->calls.end(),
                             [](const auto& c) { return c.object == "label" || c.object == "Form1"; }));
    std::vector<std::pair<int, std::u16string>> captions;
    for (int e = 173; e <= 400; ++e) {
        const std::size_t first = t.window->calls.size();
        const AfterEvent a = t.step();
        // Logs one entry per Caption let, so a second write within an event would show up as an
        // extra pair.
        for (std::size_t i = first; i < t.window->calls.size(); ++i)
            if (t.window->calls[i].operation == "Caption let") captions.emplace_back(e, a.caption);
    }
    // Event 182 still writes the caption though textTick holds at 13, so its text repeats 181's;
    // nothing is written after 184.
    const std::vector<std::pair<int, std::u16string>> expected{
        {173, u"C"},         {174, u"Co"},        {175, u"Com"},        {176, u"Comi"},
        {177, u"Comin"},     {178, u"Coming"},    {179, u"Coming "},    {180, u"Coming S"},
        {181, u"Coming So"}, {182, u"Coming So"}, {183, u"Coming Soo"}, {184, u"Coming Soon"},
    };
    EXPECT_TRUE(captions == expected);
}

TEST(Finale, BlackForOneEventThenWhiteWithTheLogoForGood) {
    Timeline t;
    const AfterEvent e207 = t.runTo(207);
    EXPECT_EQ(e207.backColor, kWhite);
    EXPECT_TRUE(e207.guyVisible && e207.labelVisible && !e207.titleVisible);

    const std::size_t first = t.window->calls.size();
    const AfterEvent e208 = t.step();
    EXPECT_EQ(e208.backColor, 0u);
    EXPECT_FALSE(e208.guyVisible);
    EXPECT_FALSE(e208.labelVisible);
    EXPECT_FALSE(e208.titleVisible);
    EXPECT_EQ(e208.guyFrame, "w4"); // shown earlier in the same event, never seen
    // Black first, then guy, then label hidden.
    std::vector<testing_support::Call> finale;
    // Moves and every call starting with "Picture" are filtered out, leaving only the finale's own
    // writes in their order.
    for (std::size_t i = first; i < t.window->calls.size(); ++i)
        if (t.window->calls[i].operation != "Top get" && t.window->calls[i].operation != "Top let" &&
            t.window->calls[i].operation.rfind("Picture", 0) != 0)
            finale.push_back(t.window->calls[i]);
    EXPECT_EQ(finale, (std::vector<testing_support::Call>{
                          {"Form1", "BackColor let"}, {"guy", "Visible let"}, {"label", "Visible let"}}));

    const AfterEvent e209 = t.step();
    EXPECT_EQ(e209.backColor, kWhite);
    EXPECT_TRUE(e209.titleVisible);
    EXPECT_FALSE(e209.guyVisible || e209.labelVisible);
    // One black write at 208 and one white write at 209.
    EXPECT_EQ(t.window->backColorWrites, 2);

    t.step(); // 210: white and the logo set again
    EXPECT_EQ(t.window->backColorWrites, 3);
    EXPECT_EQ(t.window->backColor, kWhite);
}

TEST(Finale, NothingVisibleChangesAfterEvent210) {
    Timeline t;
    t.runTo(210);
    const std::size_t first = t.window->calls.size();
    // Runs 5790 more events at once, then checks the log of everything they asked of the window.
    const AfterEvent end = t.runTo(6000);
    // Only guy, hidden now, keeps receiving moves and frames; nothing else is touched.
    for (std::size_t i = first; i < t.window->calls.size(); ++i) {
        const testing_support::Call& c = t.window->calls[i];
        // Any call on guy counts except Visible let, since he must stay hidden.
        const bool hiddenGuy = c.object == "guy" && c.operation != "Visible let";
        const bool frameRead = (c.object == "w3" || c.object == "w4") && c.operation == "Picture get";
        ASSERT_TRUE(hiddenGuy || frameRead) << c.object << " " << c.operation;
    }
    EXPECT_FALSE(end.guyVisible);
    EXPECT_FALSE(end.labelVisible);
    EXPECT_TRUE(end.titleVisible);
    EXPECT_EQ(end.backColor, kWhite);
}

TEST(References, EveryReferenceIsReleasedAfterEveryEvent) {
    Timeline t;
    for (int e = 1; e <= 300; ++e) {
        t.step();
        ASSERT_TRUE(t.window->allReleased()) << "event " << e;
    }
}

// Every control a step names is asked of the window once per naming: a move names guy twice,
// for the Top it writes and the Top it reads; showing a frame names guy and the frame box.
TEST(References, EachStepAsksTheWindowForEveryControlItNames) {
    struct Case {
        int event;
        long requests;
        const char* what;
    };
    // Lookups per naming: a move costs 2, a frame shown costs 2 (guy and the frame box), and a
    // caption or a Visible let costs 1, so 208 gives 2 + 2 + 1 + 1 = 6. Event 70 asks for nothing,
    // as tick 70's flight offset equals tick 69's.
    const Case cases[] = {
        {1, 2, "g1 shown"},
        {68, 2, "one move"},
        {70, 0, "nothing"},
        {75, 4, "a move, w2 shown"},
        {173, 3, "a move, the caption"},
        {208, 6, "a move, w4 shown, guy and label hidden"},
    };
    Timeline t;
    for (const Case& c : cases) {
        t.runTo(c.event - 1);
        // The counter is reset after runTo, so only the single step under test is counted.
        t.window->accessorCalls = 0;
        t.step();
        EXPECT_EQ(t.window->accessorCalls, c.requests) << "event " << c.event << ": " << c.what;
    }
}

TEST(DefaultInstance, TheFinaleReachesTheWindowWhoseTimerFired) {
    Timeline t;
    t.runTo(209);
    // Both writes landed on the Timeline's own window, because its form is the default instance
    // that the finale reaches.
    EXPECT_EQ(t.window->backColorWrites, 2);
    EXPECT_EQ(&announce::Form1DefaultInstance::get().instance(), t.form.get());
}

TEST(DefaultInstance, AnEmptyInstanceIsCreatedFirstAndOnlyOnce) {
    Timeline t;
    t.runTo(207);
    auto other = std::make_shared<testing_support::RecordingForm1>();
    int created = 0;
    auto& instance = announce::Form1DefaultInstance::get();
    // Clearing after event 207 leaves the finale to whatever the creator builds. It must be called
    // once at 208, and that instance is reused at 209 and 210, so the other window gets all three
    // BackColor writes.
    instance.clear();
    instance.setCreator([&] {
        ++created;
        return std::make_shared<announce::Form1>(other);
    });
    t.runTo(210);
    EXPECT_EQ(created, 1);
    EXPECT_EQ(other->backColorWrites, 3);
    EXPECT_EQ(other->backColor, kWhite);
    EXPECT_EQ(t.window->backColorWrites, 0);
    // The controls of the window whose timer fired are the ones hidden and shown.
    EXPECT_FALSE(t.window->guy_->visible);
    EXPECT_TRUE(t.window->title_->visible);
}

TEST(DefaultInstance, ACreatorThatFailsRaisesARunTimeErrorInsteadOfCrashing) {
    Timeline t;
    t.runTo(207);
    auto& instance = announce::Form1DefaultInstance::get();
    instance.clear();
    // The creator hands back an empty pointer; step must throw a RuntimeError rather than use it,
    // and the instance stays empty.
    instance.setCreator([] { return std::shared_ptr<announce::Form1>(); });
    EXPECT_THROW(t.step(), app::RuntimeError);
    EXPECT_TRUE(instance.empty());
    EXPECT_TRUE(t.window->guy_->visible); // the rest of the black flash was skipped
}

} // namespace
