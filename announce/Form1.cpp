#include "Form1.h"

#include "app/RuntimeError.h"

#include <array>
#include <cmath>
#include <limits>
#include <string_view>

namespace announce {
namespace {

using app::RuntimeError;

constexpr const char* kPictureBox = "PictureBox";

void check(app::Status status, const char* object, const char* interface, const char* operation) {
    if (status != app::kOk) [[unlikely]]
        throw RuntimeError(RuntimeError::Kind::propertyFailed, object, interface, operation, status);
}

// A 16-bit counter sum, tested before anything is stored.
std::int16_t checkedAdd(std::int16_t value, int by, const char* counter) {
    const int sum = value + by;
    if (sum > std::numeric_limits<std::int16_t>::max() || sum < std::numeric_limits<std::int16_t>::min())
        [[unlikely]]
        throw RuntimeError(RuntimeError::Kind::overflow, "Form1", "Form1", std::string(counter) + " + 1");
    return static_cast<std::int16_t>(sum);
}

constexpr std::array<std::u16string_view, 11> kCaptions{
    u"C",       u"Co",       u"Com",       u"Comi",       u"Comin",       u"Coming",
    u"Coming ", u"Coming S", u"Coming So", u"Coming Soo", u"Coming Soon",
};

constexpr app::Colour kBlack = 0x00000000;
constexpr app::Colour kWhite = 0x00FFFFFF;

} // namespace

// Shows a frame: guy takes the frame box's own picture object. The references go out of scope
// on every path, an error included.
void Form1::showFrame(assets::Frame frame) {
    Box guy = window_->guy();
    Box box = window_->frame(frame);
    app::PictureRef picture;
    check(box->getPicture(picture), assets::frameName(frame), kPictureBox, "Picture get");
    check(guy->setPicture(std::move(picture)), "guy", kPictureBox, "Picture set");
}

// Reads guy's Top, adds in single precision and writes the sum back; no position is kept here.
// A move names guy twice, once for the Top it writes and once for the Top it reads, and takes a
// reference for each, the written one first. They stay two: each is a request the window sees,
// and a window may hand out a new reference every time.
void Form1::moveGuy(float by) {
    Box target = window_->guy();
    Box source = window_->guy();
    float top = 0;
    check(source->getTop(top), "guy", kPictureBox, "Top get");
    const float moved = top + by;
    // The status of this one addition: a NaN operand or result is an invalid operation, an
    // infinite sum of a finite operand an overflow.
    if (std::isnan(top) || std::isnan(moved) || (std::isinf(moved) && !std::isinf(top))) [[unlikely]]
        throw RuntimeError(RuntimeError::Kind::floatingPoint, "guy", kPictureBox,
                           by < 0 ? "Top move up" : "Top move down");
    check(target->letTop(moved), "guy", kPictureBox, "Top let");
}

void Form1::timer1Timer() {
    using enum assets::Frame;

    // The count. walkStep holds at its limit: nothing reads it after the walk, and an overflow
    // there would end the program half an hour in. Both sums are tested before either is stored.
    {
        const std::int16_t nextWalk = walkStep == std::numeric_limits<std::int16_t>::max()
                                          ? walkStep
                                          : static_cast<std::int16_t>(walkStep + 1);
        const std::int16_t nextTick = checkedAdd(tick, 1, "tick");
        walkStep = nextWalk;
        tick = nextTick;
    }

    // The walk in place, one step an event: g1, g11, g1, g12, and round again.
    if (tick > 0 && tick < 30) {
        if (walkStep == 1) showFrame(g1);
        if (walkStep == 2) showFrame(g11);
        if (walkStep == 3) showFrame(g1);
        if (walkStep == 4) {
            showFrame(g12);
            walkStep = 0;
        }
    }

    // Standing, the blinks, arms spread, the wings growing and the flying pose.
    if (tick == 30) showFrame(g1);
    if (tick == 40) showFrame(b);
    if (tick == 41) showFrame(g1);
    if (tick == 42) showFrame(b);
    if (tick == 43) showFrame(g1);
    if (tick == 50) showFrame(b);
    if (tick == 51) showFrame(g1);
    if (tick == 52) showFrame(b);
    if (tick == 54) showFrame(b1);
    if (tick == 60) showFrame(b2);
    if (tick == 61) showFrame(b3);
    if (tick == 65) showFrame(b4);
    if (tick == 67) showFrame(w1);

    // The flight loop: a pass of ten events rises 350 twips with one wing beat. At its end the
    // loop count rewinds tick for the next pass, ten passes in all.
    if (tick > 67 && tick < 70) moveGuy(-200.0f);
    if (tick == 71) moveGuy(-100.0f);
    if (tick == 72) moveGuy(-50.0f);
    if (tick > 72 && tick < 77) moveGuy(50.0f);
    if (tick == 75) showFrame(w2);
    if (tick == 77) {
        showFrame(w1);
        // The loop count is a test of its own within the pass end. Showing a frame leaves tick
        // alone, so it always holds here; it stays so that every step of the timeline is one
        // test of the counter it reads, in the order the steps run.
        if (tick == 77) {
            const std::int16_t loops = flightLoops;
            if (loops < 9) tick = 67;
            flightLoops = checkedAdd(loops, 1, "flightLoops");
        }
    }

    // The hover loop, for good: up 500 twips and down again in steps of 50 with a wing beat;
    // tick rewinds to 78 every fourteen events.
    if (tick == 78) moveGuy(-200.0f);
    if (tick == 79) moveGuy(-200.0f);
    if (tick == 80) moveGuy(-100.0f);
    if (tick == 81) moveGuy(-100.0f);
    if (tick == 82) moveGuy(-100.0f);
    if (tick > 82 && tick < 93) moveGuy(50.0f);
    if (tick == 90) showFrame(w4);
    if (tick == 92) {
        showFrame(w3);
        tick = 78;
    }

    // The typed caption, one character per counted event; the events that rewind the hover
    // are not counted.
    if (tick > 78) textTick = checkedAdd(textTick, 1, "textTick");
    if (textTick >= 5 && textTick <= 15) {
        auto label = window_->label();
        check(label->letCaption(kCaptions[textTick - 5]), "label", "Label", "Caption let");
    }

    // The finale: black for one event with guy and the caption hidden, then white with the
    // logo; textTick rests at 40, where nothing more changes. The colour is set through the
    // name Form1, the default instance, while the controls are those of the window whose timer
    // fired. While the program runs the two are one window, loaded as the default instance at
    // start-up; should the default instance be empty, the name makes a new Form1, which takes
    // the colour. It stays as the handler names them, and the tests hold both cases.
    if (textTick == 38) {
        check(Form1DefaultInstance::get().instance().window().letBackColor(kBlack), "Form1", "Form",
              "BackColor let");
        check(window_->guy()->letVisible(app::kFalse), "guy", kPictureBox, "Visible let");
        check(window_->label()->letVisible(app::kFalse), "label", "Label", "Visible let");
    }
    if (textTick == 39) {
        check(Form1DefaultInstance::get().instance().window().letBackColor(kWhite), "Form1", "Form",
              "BackColor let");
        check(window_->title()->letVisible(app::kTrue), "title", kPictureBox, "Visible let");
    }
    if (textTick == 41) textTick = 40;
}

Form1DefaultInstance& Form1DefaultInstance::get() {
    static Form1DefaultInstance instance;
    return instance;
}

Form1& Form1DefaultInstance::instance() {
    if (!form_) {
        if (!creator_)
            throw app::RuntimeError(app::RuntimeError::Kind::propertyFailed, "Form1", "Form",
                                    "create instance", app::kFailed);
        form_ = creator_();
        if (!form_)
            throw app::RuntimeError(app::RuntimeError::Kind::propertyFailed, "Form1", "Form",
                                    "create instance", app::kFailed);
    }
    return *form_;
}

} // namespace announce
