#pragma once

#include "app/PropertyOps.h"
#include "assets/FrameBoxes.h"

#include <memory>

namespace announce {

// What the tick handler sees of Form1: an accessor for each control it uses (one for all the
// frame boxes), each handing out a reference the caller owns, and the window's own BackColor.
// The loaded window and the test doubles implement it.
class Form1Window : public app::WindowOps {
public:
    using Box = std::shared_ptr<app::PictureBoxOps>;

    virtual Box guy() = 0;
    virtual Box title() = 0;
    // The frame box that holds a frame's picture.
    virtual Box frame(assets::Frame frame) = 0;
    virtual std::shared_ptr<app::LabelOps> label() = 0;
};

} // namespace announce
