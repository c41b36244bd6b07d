#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace app {

// A font as a label asks the window system for it.
struct FontRequest {
    std::string face;
    double points = 0;
    int weight = 400; // 400 regular, 700 bold
    bool italic = false;
    bool underline = false;
    bool strikeout = false;
    bool operator==(const FontRequest&) const = default;
};

// One line of text as glyph coverage (0 none, 255 full), one byte a pixel, rows top-down. Its
// width is the line's advance, so centring it centres the text as typeset.
struct TextImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> coverage;
};

class Font {
public:
    virtual ~Font() = default;
    virtual TextImage render(std::u16string_view text) const = 0;
};

} // namespace app
