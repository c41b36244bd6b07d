#pragma once

#include "app/PropertyOps.h"

#include <memory>

namespace announce {

// What the tick handler sees of Form1: one accessor per control it uses, each handing out a
// reference the caller owns, and the window's own BackColor. The loaded window and the test
// doubles implement it.
class Form1Window : public app::WindowOps {
public:
    using Box = std::shared_ptr<app::PictureBoxOps>;

    virtual Box guy() = 0;
    virtual Box title() = 0;
    virtual Box g1() = 0;
    virtual Box g11() = 0;
    virtual Box g12() = 0;
    virtual Box b() = 0;
    virtual Box b1() = 0;
    virtual Box b2() = 0;
    virtual Box b3() = 0;
    virtual Box b4() = 0;
    virtual Box w1() = 0;
    virtual Box w2() = 0;
    virtual Box w3() = 0;
    virtual Box w4() = 0;
    virtual std::shared_ptr<app::LabelOps> label() = 0;
};

} // namespace announce
