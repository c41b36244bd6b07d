#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace app {

// A decoded bitmap: pixels as 0x00RRGGBB, rows top-down. Pictures are immutable once built
// and shared between boxes by reference, never copied.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;

    std::uint32_t at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
    bool operator==(const Picture&) const = default;
};

using PictureRef = std::shared_ptr<const Picture>;

} // namespace app
