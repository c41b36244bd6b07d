#pragma once

#include "app/Picture.h"

#include <cstdint>

namespace pictures {

// Rounds every 8-bit channel to 16 levels while keeping its high hex digit: the low digit
// becomes 0 for 0-7 and F for 8-F, so black, white and 0x808080 stay as they are.
constexpr std::uint32_t reducedColour(std::uint32_t rgb) {
    std::uint32_t out = 0;
    for (int shift = 0; shift <= 16; shift += 8) {
        const std::uint32_t channel = (rgb >> shift) & 0xFFu;
        const std::uint32_t low = (channel & 0x0Fu) < 8 ? 0x0u : 0xFu;
        out |= ((channel & 0xF0u) | low) << shift;
    }
    return out;
}

inline app::Picture reducedPicture(const app::Picture& picture) {
    app::Picture out = picture;
    for (std::uint32_t& pixel : out.pixels)
        pixel = reducedColour(pixel);
    return out;
}

} // namespace pictures
