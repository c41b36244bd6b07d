/*
 * Implements the picture box's setters and handler operations. Changes that alter what is drawn go
 * through change(), and AutoSize is reapplied after the flag or the picture changes.
 */
#include "PictureBox.h"

namespace app {

void PictureBox::fitPicture() {
    // A 32 × 16 pixel picture gives 32 and 16 times kTwipsPerPixel; with no picture the size
    // stays.
    if (autoSize_ && picture_) setSize(picture_->width * kTwipsPerPixel, picture_->height * kTwipsPerPixel);
}

void PictureBox::setAutoSize(bool autoSize) {
    autoSize_ = autoSize;
    fitPicture();
}

void PictureBox::setBorderStyle(int style) {
    if (style == borderStyle_) return;
    change([&] { borderStyle_ = style; });
}

Rect PictureBox::clientInWindow() const {
    Rect r = boundsInWindow();
    // With a border, bounds {10, 20, 100, 50} give {11, 21, 98, 48}.
    if (borderStyle_ != 0) r = {r.x + 1, r.y + 1, r.w - 2, r.h - 2};
    return r;
}

Status PictureBox::getPicture(PictureRef& picture) {
    picture = picture_;
    return kOk;
}

Status PictureBox::setPicture(PictureRef picture) {
    // The very object shown already: nothing changes on screen.
    if (picture == picture_) return kOk;
    change([&] { picture_ = std::move(picture); });
    fitPicture();
    return kOk;
}

Status PictureBox::getTop(float& top) {
    top = this->top();
    return kOk;
}

Status PictureBox::letTop(float top) {
    setTop(top);
    return kOk;
}

Status PictureBox::letVisible(Boolean visible) {
    setVisible(visible != kFalse);
    return kOk;
}

} // namespace app
