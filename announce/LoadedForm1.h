#pragma once

#include "Form1Window.h"
#include "app/Form.h"
#include "app/Label.h"
#include "app/PictureBox.h"

#include <array>
#include <expected>
#include <memory>
#include <string>

namespace announce {

// Form1 as the forms layer loaded it, seen through the accessors the tick handler uses. The
// controls are looked up once; each accessor hands out a reference that keeps the window alive.
class LoadedForm1 : public Form1Window {
public:
    // Fails, naming the control, when the window lacks one of Form1's controls.
    static std::expected<std::shared_ptr<LoadedForm1>, std::string> attach(std::shared_ptr<app::Form> form);

    Box guy() override { return box(guy_); }
    Box title() override { return box(title_); }
    Box frame(assets::Frame frame) override { return box(frames_[assets::frameIndex(frame)]); }
    std::shared_ptr<app::LabelOps> label() override { return {form_, label_}; }
    app::Status letBackColor(app::Colour colour) override { return form_->letBackColor(colour); }

    const std::shared_ptr<app::Form>& form() const { return form_; }

private:
    explicit LoadedForm1(std::shared_ptr<app::Form> form) : form_(std::move(form)) {}
    Box box(app::PictureBox* control) { return {form_, control}; }

    std::shared_ptr<app::Form> form_;
    app::PictureBox *guy_ = nullptr, *title_ = nullptr;
    std::array<app::PictureBox*, assets::kFrameCount> frames_{};
    app::Label* label_ = nullptr;
};

} // namespace announce
