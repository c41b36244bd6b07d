#pragma once

#include "Control.h"
#include "Font.h"
#include "PropertyOps.h"

#include <optional>
#include <string>

namespace app {

// One line of caption text in a font, aligned across the label's rectangle from its top,
// over a transparent or an opaque background, clipped to the rectangle.
class Label : public Control, public LabelOps {
public:
    enum class Alignment { left = 0, right = 1, centre = 2 };
    static constexpr Colour kDefaultForeColor = 0x00000000;
    static constexpr Colour kDefaultBackColor = 0x00F0F0F0;

    explicit Label(std::string name) : Control(Kind::label, std::move(name)) {}

    const std::u16string& caption() const { return caption_; }
    Alignment alignment() const { return alignment_; }
    bool transparent() const { return transparent_; }
    Colour foreColor() const { return foreColor_; }
    Colour backColor() const { return backColor_; }
    // The font the label asks for, and the font the window system gave for it.
    const FontRequest& fontRequest() const { return fontRequest_; }
    const std::shared_ptr<const Font>& font() const { return font_; }

    void setAlignment(Alignment alignment);
    void setTransparent(bool transparent);
    void setFontRequest(FontRequest request) { fontRequest_ = std::move(request); }
    void setFont(std::shared_ptr<const Font> font);

    // The caption as typeset in the label's font; rendered once per caption.
    const TextImage& text() const;

    Status letCaption(std::u16string_view caption) override;
    Status letVisible(Boolean visible) override;

private:
    void invalidateText();

    std::u16string caption_;
    Alignment alignment_ = Alignment::left;
    bool transparent_ = false;
    Colour foreColor_ = kDefaultForeColor;
    Colour backColor_ = kDefaultBackColor;
    FontRequest fontRequest_;
    std::shared_ptr<const Font> font_;
    mutable std::optional<TextImage> text_;
};

} // namespace app
