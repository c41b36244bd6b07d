#pragma once

#include <cstdint>
#include <expected>
#include <span>
#include <string>
#include <vector>

namespace app {

// One size of the application icon: pixels as 0xAARRGGBB (alpha 0 is clear), rows top-down.
struct IconImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;

    std::uint32_t at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
    bool operator==(const IconImage&) const = default;
};

// The packed form in which the build hands the icon to the program: for each size, its width,
// its height and then its pixels, every value a 32-bit little-endian word.
std::vector<std::uint8_t> packIcon(std::span<const IconImage> images);

// Checks every size against what is left before taking a pixel; the error says what is wrong.
std::expected<std::vector<IconImage>, std::string> unpackIcon(std::span<const std::uint8_t> packed);

} // namespace app
