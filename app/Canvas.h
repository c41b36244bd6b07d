/*
 * Holds a window's client pixels as one flat vector, with row y starting at y * width. at()
 * indexes it without a range check, and equality compares the sizes and every pixel.
 */
#pragma once

#include <cstdint>
#include <vector>

namespace app {

// The client area's pixels as 0x00RRGGBB, rows top-down.
struct Canvas {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;

    Canvas() = default;
    Canvas(int w, int h, std::uint32_t fill = 0)
        : width(w), height(h), pixels(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), fill) {}

    std::uint32_t& at(int x, int y) { return pixels[static_cast<std::size_t>(y) * width + x]; }
    std::uint32_t at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
    bool operator==(const Canvas&) const = default;
};

} // namespace app
