#pragma once

#include <cstdint>

namespace app {

// A colour as the stored layout and every control keep it: 0x00BBGGRR, red in the low byte.
using Colour = std::uint32_t;

// To the 0x00RRGGBB of pictures and the canvas.
inline std::uint32_t colourToRgb(Colour bgr) {
    return (bgr & 0x0000FF00u) | (bgr & 0xFFu) << 16 | (bgr >> 16 & 0xFFu);
}

} // namespace app
