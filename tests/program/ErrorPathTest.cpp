// A run-time error that leaves the tick handler ends the program through the forms layer: one
// line on standard error naming the error, the object and the operation, and status 1.
#include "announce/Form1.h"
#include "announce/Form1Description.h"
#include "announce/LoadedForm1.h"
#include "app/FontLookup.h"
#include "app/Runtime.h"
#include "app/SdlBackend.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

using announce::Form1Window;

// Passes every call to the loaded window's guy, except that its n-th Picture set fails.
class FailingGuy : public app::PictureBoxOps {
public:
    FailingGuy(Form1Window::Box real, int& countdown) : real_(std::move(real)), countdown_(countdown) {}
    app::Status getPicture(app::PictureRef& p) override { return real_->getPicture(p); }
    app::Status setPicture(app::PictureRef p) override {
        return --countdown_ == 0 ? app::kFailed : real_->setPicture(std::move(p));
    }
    app::Status getTop(float& t) override { return real_->getTop(t); }
    app::Status letTop(float t) override { return real_->letTop(t); }
    app::Status letVisible(app::Boolean v) override { return real_->letVisible(v); }

private:
    Form1Window::Box real_;
    int& countdown_;
};

class FailingForm1 : public Form1Window {
public:
    FailingForm1(std::shared_ptr<Form1Window> real, int failOnPictureSet)
        : real_(std::move(real)), countdown_(failOnPictureSet) {}
    Box guy() override { return std::make_shared<FailingGuy>(real_->guy(), countdown_); }
    Box title() override { return real_->title(); }
    Box frame(assets::Frame frame) override { return real_->frame(frame); }
    std::shared_ptr<app::LabelOps> label() override { return real_->label(); }
    app::Status letBackColor(app::Colour c) override { return real_->letBackColor(c); }

private:
    std::shared_ptr<Form1Window> real_;
    int countdown_;
};

// Plays Form1 headless with the n-th Picture set on guy failing; returns run()'s status, as main does.
int playWithFailure(int failOnPictureSet) {
    auto description = announce::loadForm1Description();
    if (!description) return 90;
    auto backend = app::SdlBackend::start({.videoDriver = "offscreen", .virtualClock = true});
    auto fonts = app::FontLookup::create();
    if (!backend || !fonts) return 91;
    auto runtime = app::Runtime::load(
        **backend, *description, [&](const app::FontRequest& r) { return (*fonts)->open(r); }, "ostrevel");
    if (!runtime) return 92;
    auto loaded = announce::LoadedForm1::attach((*runtime)->form());
    if (!loaded) return 93;
    auto form1 = std::make_shared<announce::Form1>(std::make_shared<FailingForm1>(*loaded, failOnPictureSet));
    announce::Form1DefaultInstance::get().load(form1);
    (*runtime)->onTimer("Timer1", [&] { form1->timer1Timer(); });
    const int status = (*runtime)->run();
    announce::Form1DefaultInstance::get().clear();
    return status;
}

TEST(ErrorPath, AFailedPropertyCallEndsTheProgramWithOneLineAndStatus1) {
    // Event 1 sets g1, event 2 g11: the second Picture set fails.
    EXPECT_EXIT(
        std::exit(playWithFailure(2)), testing::ExitedWithCode(1),
        "^ostrevel: run-time error: guy \\(PictureBox\\) Picture set failed with status 0x80004005\n$");
}

} // namespace
