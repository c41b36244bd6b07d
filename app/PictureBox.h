#pragma once

#include "Control.h"
#include "Picture.h"
#include "PropertyOps.h"

namespace app {

// A box that shows a picture at its top-left corner. With AutoSize it takes its picture's size
// whenever the picture changes; with a border its contents sit one pixel in.
class PictureBox : public Control, public PictureBoxOps {
public:
    // The forms layer's default background, a light grey (0x00BBGGRR).
    static constexpr Colour kDefaultBackColor = 0x00F0F0F0;

    explicit PictureBox(std::string name) : Control(Kind::pictureBox, std::move(name)) {}

    const PictureRef& picture() const { return picture_; }
    int borderStyle() const { return borderStyle_; }
    Colour backColor() const { return backColor_; }

    void setAutoSize(bool autoSize);
    void setBorderStyle(int style);

    Rect clientInWindow() const override;

    // The handler's operations; a picture box accepts every value, so each reports success.
    Status getPicture(PictureRef& picture) override;
    Status setPicture(PictureRef picture) override;
    Status getTop(float& top) override;
    Status letTop(float top) override;
    Status letVisible(Boolean visible) override;

private:
    void fitPicture();

    PictureRef picture_;
    bool autoSize_ = false;
    int borderStyle_ = 1;
    Colour backColor_ = kDefaultBackColor;
};

} // namespace app
