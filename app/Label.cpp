/*
 * Each Label setter acts only when the value differs, then invalidates the shown area. Caption and
 * font changes also drop the cached rendering, which text() rebuilds on its next call.
 */
#include "Label.h"

namespace app {

void Label::invalidateText() {
    text_.reset();
    invalidate(shownArea());
}

void Label::setAlignment(Alignment alignment) {
    if (alignment == alignment_) return;
    alignment_ = alignment;
    invalidate(shownArea());
}

void Label::setTransparent(bool transparent) {
    if (transparent == transparent_) return;
    transparent_ = transparent;
    invalidate(shownArea());
}

void Label::setFont(std::shared_ptr<const Font> font) {
    if (font == font_) return;
    font_ = std::move(font);
    invalidateText();
}

const TextImage& Label::text() const {
    // With no font or an empty caption, an empty TextImage is cached. It stays until the caption
    // or the font changes.
    if (!text_) text_ = font_ && !caption_.empty() ? font_->render(caption_) : TextImage{};
    return *text_;
}

Status Label::letCaption(std::u16string_view caption) {
    if (caption == caption_) return kOk;
    caption_.assign(caption);
    invalidateText();
    return kOk;
}

Status Label::letVisible(Boolean visible) {
    // Any value other than kFalse counts as visible.
    setVisible(visible != kFalse);
    return kOk;
}

} // namespace app
