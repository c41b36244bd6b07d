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
    u"C",       u"Co",       u"Com",        u"Comi",       u"Comin", u"Coming",
    u"Coming ", u"Coming S", u"Coming So", u"Coming Soo", u"Coming Soon",
};

using Frame = Form1::Frame;
constexpr Frame k_g1{&Form1Window::g1, "g1"}, k_g11{&Form1Window::g11, "g11"}, k_g12{&Form1Window::g12, "g12"},
    k_b{&Form1Window::b, "b"}, k_b1{&Form1Window::b1, "b1"}, k_b2{&Form1Window::b2, "b2"},
    k_b3{&Form1Window::b3, "b3"}, k_b4{&Form1Window::b4, "b4"}, k_w1{&Form1Window::w1, "w1"},
    k_w2{&Form1Window::w2, "w2"}, k_w3{&Form1Window::w3, "w3"}, k_w4{&Form1Window::w4, "w4"};

constexpr app::Colour kBlack = 0x00000000;
constexpr app::Colour kWhite = 0x00FFFFFF;

} // namespace

// Shows a frame: guy takes the frame box's own picture object. The references go out of scope
// on every path, an error included.
void Form1::showFrame(const Frame& frame) {
    Box guy = window_->guy();
    Box box = (window_.get()->*frame.box)();
    app::PictureRef picture;
    check(box->getPicture(picture), frame.name, kPictureBox, "Picture get");
    check(guy->setPicture(std::move(picture)), "guy", kPictureBox, "Picture set");
}

// Reads guy's Top, adds in single precision and writes the sum back; no position is kept here.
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
    // Rule 1. walkStep holds at its limit: nothing reads it after the walk, and an overflow
    // there would end the program half an hour in.
    {
        const std::int16_t nextWalk =
            walkStep == std::numeric_limits<std::int16_t>::max() ? walkStep : static_cast<std::int16_t>(walkStep + 1);
        const std::int16_t nextTick = checkedAdd(tick, 1, "tick");
        walkStep = nextWalk;
        tick = nextTick;
    }

    // Rules 2-6: the walk.
    if (tick > 0 && tick < 30) {
        if (walkStep == 1) showFrame(k_g1);
        if (walkStep == 2) showFrame(k_g11);
        if (walkStep == 3) showFrame(k_g1);
        if (walkStep == 4) {
            showFrame(k_g12);
            walkStep = 0;
        }
    }

    // Rules 7-19: standing, blinks, arms, wings, the flying pose.
    if (tick == 30) showFrame(k_g1);
    if (tick == 40) showFrame(k_b);
    if (tick == 41) showFrame(k_g1);
    if (tick == 42) showFrame(k_b);
    if (tick == 43) showFrame(k_g1);
    if (tick == 50) showFrame(k_b);
    if (tick == 51) showFrame(k_g1);
    if (tick == 52) showFrame(k_b);
    if (tick == 54) showFrame(k_b1);
    if (tick == 60) showFrame(k_b2);
    if (tick == 61) showFrame(k_b3);
    if (tick == 65) showFrame(k_b4);
    if (tick == 67) showFrame(k_w1);

    // Rules 20-26: the flight loop.
    if (tick > 67 && tick < 70) moveGuy(-200.0f);
    if (tick == 71) moveGuy(-100.0f);
    if (tick == 72) moveGuy(-50.0f);
    if (tick > 72 && tick < 77) moveGuy(50.0f);
    if (tick == 75) showFrame(k_w2);
    if (tick == 77) {
        showFrame(k_w1);
        if (tick == 77) {
            const std::int16_t loops = flightLoops;
            if (loops < 9) tick = 67;
            flightLoops = checkedAdd(loops, 1, "flightLoops");
        }
    }

    // Rules 27-34: the hover loop.
    if (tick == 78) moveGuy(-200.0f);
    if (tick == 79) moveGuy(-200.0f);
    if (tick == 80) moveGuy(-100.0f);
    if (tick == 81) moveGuy(-100.0f);
    if (tick == 82) moveGuy(-100.0f);
    if (tick > 82 && tick < 93) moveGuy(50.0f);
    if (tick == 90) showFrame(k_w4);
    if (tick == 92) {
        showFrame(k_w3);
        tick = 78;
    }

    // Rules 35-46: the typed caption, one character per counted event.
    if (tick > 78) textTick = checkedAdd(textTick, 1, "textTick");
    if (textTick >= 5 && textTick <= 15) {
        auto label = window_->label();
        check(label->letCaption(kCaptions[textTick - 5]), "label", "Label", "Caption let");
    }

    // Rules 47-49: the black flash, the logo, and the rest that holds it.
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
            throw app::RuntimeError(app::RuntimeError::Kind::propertyFailed, "Form1", "Form", "create instance",
                                    app::kFailed);
        form_ = creator_();
        if (!form_)
            throw app::RuntimeError(app::RuntimeError::Kind::propertyFailed, "Form1", "Form", "create instance",
                                    app::kFailed);
    }
    return *form_;
}

} // namespace announce
