#pragma once

#include "announce/Form1Window.h"

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace testing_support {

// One property call that reached a control, in the order made.
struct Call {
    std::string object;
    std::string operation; // "Picture get", "Picture set", "Top get", "Top let", ...
    bool operator==(const Call&) const = default;
};

class RecordingForm1;

class RecordingBox : public app::PictureBoxOps {
public:
    RecordingBox(RecordingForm1& form, std::string name, app::PictureRef picture, float top)
        : form_(form), name(std::move(name)), picture(std::move(picture)), top(top) {}

    app::Status getPicture(app::PictureRef& out) override;
    app::Status setPicture(app::PictureRef p) override;
    app::Status getTop(float& out) override;
    app::Status letTop(float t) override;
    app::Status letVisible(app::Boolean v) override;

    RecordingForm1& form_;
    std::string name;
    app::PictureRef picture;
    float top;
    bool visible = true;
};

class RecordingLabel : public app::LabelOps {
public:
    explicit RecordingLabel(RecordingForm1& form) : form_(form) {}
    app::Status letCaption(std::u16string_view c) override;
    app::Status letVisible(app::Boolean v) override;

    RecordingForm1& form_;
    std::u16string caption;
    bool visible = true;
};

// A Form1 that records every call, can fail a chosen one, and counts the references that the
// handler holds on its controls.
class RecordingForm1 : public announce::Form1Window {
public:
    RecordingForm1();

    Box guy() override { return take(guy_); }
    Box title() override { return take(title_); }
    Box frame(assets::Frame frame) override { return take(frames_[assets::frameIndex(frame)]); }
    std::shared_ptr<app::LabelOps> label() override {
        ++accessorCalls;
        return label_;
    }
    app::Status letBackColor(app::Colour c) override;

    // The name of the frame whose picture object guy holds now.
    std::string guyFrame() const;
    // Every reference handed out has been released: only this double holds its controls.
    bool allReleased() const;

    // Fails the n-th later call of this object and operation (1 = the next one).
    void failOn(std::string object, std::string operation, int nth = 1) {
        failObject_ = std::move(object);
        failOperation_ = std::move(operation);
        failCountdown_ = nth;
    }
    app::Status record(const std::string& object, const char* operation);

    std::shared_ptr<RecordingBox> guy_, title_;
    std::array<std::shared_ptr<RecordingBox>, assets::kFrameCount> frames_;
    std::shared_ptr<RecordingLabel> label_;
    app::Colour backColor = 0x00FFFFFF;
    int backColorWrites = 0;
    std::vector<Call> calls;
    bool recordCalls = true;
    long accessorCalls = 0;

private:
    Box take(const std::shared_ptr<RecordingBox>& box) {
        ++accessorCalls;
        return box;
    }
    std::string failObject_, failOperation_;
    int failCountdown_ = 0;
};

} // namespace testing_support
