/*
 * Builds the form double: one RecordingBox for each entry of assets::kFrameBoxes, with one-pixel
 * pictures tagged 1, 2, … in that order, plus guy, title and a label. Every property accessor on
 * the boxes and label goes through record. record logs a Call while recordCalls is set and returns
 * kFailed for the call chosen by failOn, and a failed call leaves the control's field unchanged.
 * guyFrame and allReleased compare shared_ptr identities and use counts, which tells which picture
 * object guy holds and whether the handler has dropped every reference it took.
 */
#include "RecordingForm1.h"

namespace testing_support {
namespace {

// A distinct one-pixel picture per frame, so the double can tell which object guy shows.
app::PictureRef framePicture(std::uint32_t tag) {
    // The pixel value is the tag, so frames differ in content as well as in object identity.
    return std::make_shared<const app::Picture>(app::Picture{1, 1, {tag}});
}

} // namespace

RecordingForm1::RecordingForm1() {
    std::uint32_t tag = 1;
    for (const assets::FrameBox& frame : assets::kFrameBoxes)
        frames_[assets::frameIndex(frame.frame)] =
            std::make_shared<RecordingBox>(*this, frame.name, framePicture(tag++), 0.0f);
    // guy starts with its own copy of the g1 drawing: equal pixels, a different object.
    const auto& g1 = frames_[assets::frameIndex(assets::Frame::g1)];
    // A new object with g1's pixel value, so guyFrame reports "own" until guy is given one of the
    // frames' own pictures.
    guy_ = std::make_shared<RecordingBox>(*this, "guy", framePicture(g1->picture->pixels[0]), 3780.0f);
    title_ = std::make_shared<RecordingBox>(*this, "title", framePicture(100), 2280.0f);
    // title begins hidden, unlike every other control.
    title_->visible = false;
    label_ = std::make_shared<RecordingLabel>(*this);
}

app::Status RecordingForm1::record(const std::string& object, const char* operation) {
    if (recordCalls) calls.push_back({object, operation});
    // The call is logged before the check, so a failed call still appears in calls. The countdown
    // moves only on matching calls; e.g. failOn("guy", "Top let", 2) lets the first such call
    // through and fails the second, and once the countdown is 0 later calls pass.
    if (failCountdown_ > 0 && object == failObject_ && operation == failOperation_ && --failCountdown_ == 0)
        return app::kFailed;
    return app::kOk;
}

app::Status RecordingForm1::letBackColor(app::Colour c) {
    const app::Status s = record("Form1", "BackColor let");
    if (s == app::kOk) {
        backColor = c;
        // Counts only successful writes.
        ++backColorWrites;
    }
    return s;
}

std::string RecordingForm1::guyFrame() const {
    // Compares pointer identity, not pixels, so guy's initial copy of g1 yields "own".
    for (const auto& box : frames_)
        if (box->picture == guy_->picture) return box->name;
    return "own";
}

bool RecordingForm1::allReleased() const {
    // A count of 1 means only this double's member holds the control; a Box or label pointer still
    // held by the handler raises it.
    if (guy_.use_count() != 1 || title_.use_count() != 1 || label_.use_count() != 1) return false;
    for (const auto& box : frames_) {
        if (box.use_count() != 1) return false;
        // The frame's picture is held by the box and at most by guy.
        const long holders = 1 + (guy_->picture == box->picture ? 1 : 0);
        if (box->picture.use_count() != holders) return false;
    }
    return true;
}

app::Status RecordingBox::getPicture(app::PictureRef& out) {
    const app::Status s = form_.record(name, "Picture get");
    if (s == app::kOk) out = picture;
    return s;
}
app::Status RecordingBox::setPicture(app::PictureRef p) {
    const app::Status s = form_.record(name, "Picture set");
    if (s == app::kOk) picture = std::move(p);
    return s;
}
app::Status RecordingBox::getTop(float& out) {
    const app::Status s = form_.record(name, "Top get");
    if (s == app::kOk) out = top;
    return s;
}
app::Status RecordingBox::letTop(float t) {
    const app::Status s = form_.record(name, "Top let");
    if (s == app::kOk) top = t;
    return s;
}
app::Status RecordingBox::letVisible(app::Boolean v) {
    const app::Status s = form_.record(name, "Visible let");
    // Any value other than kFalse counts as visible.
    if (s == app::kOk) visible = v != app::kFalse;
    return s;
}
app::Status RecordingLabel::letCaption(std::u16string_view c) {
    const app::Status s = form_.record("label", "Caption let");
    // Copies the characters, so caption stays valid after the caller's string is gone.
    if (s == app::kOk) caption.assign(c);
    return s;
}
app::Status RecordingLabel::letVisible(app::Boolean v) {
    const app::Status s = form_.record("label", "Visible let");
    if (s == app::kOk) visible = v != app::kFalse;
    return s;
}

} // namespace testing_support
