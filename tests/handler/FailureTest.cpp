/*
 * Drives Form1's timer through a Timeline and checks how an event ends when something goes wrong.
 * The faults are a property call the recording window is told to refuse, a NaN or extreme guy Top,
 * and counters pushed to the int16 limit. Each case runs to the event before the one under test,
 * plants the fault or preset, and steps once. It then checks the RuntimeError's kind and names,
 * the four counters left stored, and that the window holds no reference afterwards.
 */
#include "Timeline.h"
#include "app/RuntimeError.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>

namespace {

using app::RuntimeError;
using testing_support::Timeline;

// The four Form1 counters in one value, so a case's expected state is a single brace list in the
// order walkStep, tick, flightLoops, textTick.
struct Counters {
    std::int16_t walkStep, tick, flightLoops, textTick;
};

void expectCounters(const announce::Form1& f, const Counters& expected) {
    EXPECT_EQ(f.walkStep, expected.walkStep);
    EXPECT_EQ(f.tick, expected.tick);
    EXPECT_EQ(f.flightLoops, expected.flightLoops);
    EXPECT_EQ(f.textTick, expected.textTick);
}

// A property call refused on an event where it acts: the error names it, nothing after it runs,
// what was stored before it stays stored, and no reference is left held.
TEST(FailingPropertyCall, EndsTheEventThereAndNamesTheCall) {
    struct Case {
        int event;
        const char* object;
        const char* interface;
        const char* operation;
        Counters after;
    };
    // after is what the counters hold once the refused call ends the event: counts made earlier in
    // the event stay, later steps never run. So event 4 leaves walkStep at 4 where a clean run
    // gives 0, and event 182 leaves tick at 92 instead of the rewound 78.
    const Case cases[] = {
        {2, "g11", "PictureBox", "Picture get", {2, 2, 0, 0}},
        {2, "guy", "PictureBox", "Picture set", {2, 2, 0, 0}},
        {4, "guy", "PictureBox", "Picture set", {4, 4, 0, 0}}, // walkStep's reset after g12 not reached
        {68, "guy", "PictureBox", "Top get", {40, 68, 0, 0}},
        {68, "guy", "PictureBox", "Top let", {40, 68, 0, 0}},
        {77, "w1", "PictureBox", "Picture get", {49, 77, 0, 0}},      // the loop count not reached
        {182, "guy", "PictureBox", "Picture set", {154, 92, 10, 13}}, // the hover's rewind not reached
        {173, "label", "Label", "Caption let", {145, 83, 10, 5}},
        {208, "Form1", "Form", "BackColor let", {180, 90, 10, 38}},
        {208, "guy", "PictureBox", "Visible let", {180, 90, 10, 38}},
        {208, "label", "Label", "Visible let", {180, 90, 10, 38}},
        {209, "title", "PictureBox", "Visible let", {181, 91, 10, 39}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.event) + " " + c.object + " " + c.operation);
        Timeline t;
        // Stopping one event short means the refusal is armed only for the event under test.
        t.runTo(c.event - 1);
        t.window->failOn(c.object, c.operation);
        try {
            t.step();
            ADD_FAILURE() << "no error";
        } catch (const RuntimeError& e) {
            EXPECT_EQ(e.kind(), RuntimeError::Kind::propertyFailed);
            EXPECT_EQ(e.object(), c.object);
            EXPECT_EQ(e.interface(), c.interface);
            EXPECT_EQ(e.operation(), c.operation);
            EXPECT_EQ(e.status(), app::kFailed);
        }
        // The refused call must be the last one recorded, which shows that nothing after it
        // reached the window.
        const testing_support::Call last = t.window->calls.back();
        EXPECT_EQ(last.object, c.object);
        EXPECT_EQ(last.operation, c.operation);
        expectCounters(*t.form, c.after);
        EXPECT_TRUE(t.window->allReleased());
    }
}

TEST(FailingPropertyCall, EarlierChangesOfTheEventStay) {
    Timeline t;
    // Event 208 turns the form black, hides guy, then hides label; refusing the third write leaves
    // the first two in place.
    t.runTo(207);
    t.window->failOn("label", "Visible let");
    EXPECT_THROW(t.step(), RuntimeError);
    EXPECT_EQ(t.window->backColor, 0u);
    EXPECT_FALSE(t.window->guy_->visible);
    EXPECT_TRUE(t.window->label_->visible);
}

TEST(MoveArithmetic, ANaNTopIsAnInvalidOperationAndIsNotWritten) {
    for (const float top :
         {std::numeric_limits<float>::quiet_NaN(), -std::numeric_limits<float>::quiet_NaN()}) {
        Timeline t;
        // Event 68 moves guy up from his Top; a NaN of either sign must raise floatingPoint before
        // Top let, so the NaN stays stored.
        t.runTo(67);
        t.window->guy_->top = top;
        try {
            t.step();
            ADD_FAILURE() << "no error";
        } catch (const RuntimeError& e) {
            EXPECT_EQ(e.kind(), RuntimeError::Kind::floatingPoint);
            EXPECT_EQ(e.object(), "guy");
        }
        EXPECT_NE(t.window->calls.back().operation, "Top let");
        EXPECT_TRUE(std::isnan(t.window->guy_->top));
        EXPECT_TRUE(t.window->allReleased());
    }
}

TEST(MoveArithmetic, TopsAsLargeAsTheFloatRangeAllowsRaiseNothing) {
    // Extremes where float subtraction alone gives the expected Top: FLT_MAX - 200 rounds back to
    // FLT_MAX, FLT_MIN - 200 gives -200, and 16777216 - 200 = 16777016 is exact. None of them may
    // raise.
    for (const float top : {FLT_MAX, -FLT_MAX, FLT_MIN, -FLT_TRUE_MIN, 16777216.0f}) {
        Timeline t;
        t.runTo(67);
        t.window->guy_->top = top;
        EXPECT_NO_THROW(t.step()) << top;
        EXPECT_EQ(t.window->guy_->top, top - 200.0f) << top;
    }
}

TEST(CounterLimits, WalkStepHoldsAtItsLimitAndTheProgramRunsOn) {
    Timeline t;
    t.runTo(300);
    // walkStep stops at 32767 instead of raising. 100 more events leave it there, while textTick
    // has reached its ceiling of 40.
    t.form->walkStep = 32766;
    t.step();
    EXPECT_EQ(t.form->walkStep, 32767);
    for (int i = 0; i < 100; ++i)
        ASSERT_NO_THROW(t.step());
    EXPECT_EQ(t.form->walkStep, 32767);
    EXPECT_EQ(t.form->textTick, 40);
}

TEST(CounterLimits, AnOverflowingSumRaisesTheOverflowErrorAndStoresNothing) {
    struct Case {
        const char* what;
        int runTo;
        std::int16_t Counters::*counter;
        std::int16_t announce::Form1::*field;
        std::int16_t preset;
        Counters after;
    };
    // Each case presets one counter to 32767 just before an event that adds to it. The step must
    // raise overflow naming that counter and leave the counter unstored.
    const Case cases[] = {
        // the count tests both sums before storing either
        {"tick", 100, &Counters::tick, &announce::Form1::tick, 32767, {72, 32767, 3, 0}},
        // the loop count at a pass end: tick 77 stays, flightLoops is not stored
        {"flightLoops", 76, &Counters::flightLoops, &announce::Form1::flightLoops, 32767, {49, 77, 32767, 0}},
        // the caption's count on a counted event
        {"textTick", 170, &Counters::textTick, &announce::Form1::textTick, 32767, {143, 81, 10, 32767}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Timeline t;
        t.runTo(c.runTo);
        (*t.form).*(c.field) = c.preset;
        try {
            t.step();
            ADD_FAILURE() << "no error";
        } catch (const RuntimeError& e) {
            EXPECT_EQ(e.kind(), RuntimeError::Kind::overflow);
            // The counter's name only has to appear somewhere in operation(), for example "tick".
            EXPECT_NE(e.operation().find(c.what), std::string::npos) << e.operation();
        }
        expectCounters(*t.form, c.after);
        EXPECT_TRUE(t.window->allReleased());
    }
}

} // namespace
