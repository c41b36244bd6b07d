#pragma once

#include "Form1Window.h"
#include "app/Form.h"
#include "app/Label.h"
#include "app/PictureBox.h"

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
    Box g1() override { return box(g1_); }
    Box g11() override { return box(g11_); }
    Box g12() override { return box(g12_); }
    Box b() override { return box(b_); }
    Box b1() override { return box(b1_); }
    Box b2() override { return box(b2_); }
    Box b3() override { return box(b3_); }
    Box b4() override { return box(b4_); }
    Box w1() override { return box(w1_); }
    Box w2() override { return box(w2_); }
    Box w3() override { return box(w3_); }
    Box w4() override { return box(w4_); }
    std::shared_ptr<app::LabelOps> label() override { return {form_, label_}; }
    app::Status letBackColor(app::Colour colour) override { return form_->letBackColor(colour); }

    const std::shared_ptr<app::Form>& form() const { return form_; }

private:
    explicit LoadedForm1(std::shared_ptr<app::Form> form) : form_(std::move(form)) {}
    Box box(app::PictureBox* control) { return {form_, control}; }

    std::shared_ptr<app::Form> form_;
    app::PictureBox *guy_ = nullptr, *title_ = nullptr, *g1_ = nullptr, *g11_ = nullptr, *g12_ = nullptr,
                    *b_ = nullptr, *b1_ = nullptr, *b2_ = nullptr, *b3_ = nullptr, *b4_ = nullptr, *w1_ = nullptr,
                    *w2_ = nullptr, *w3_ = nullptr, *w4_ = nullptr;
    app::Label* label_ = nullptr;
};

} // namespace announce
