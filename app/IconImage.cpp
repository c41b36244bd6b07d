#include "IconImage.h"

namespace app {
namespace {

// Larger than any icon a window system asks for, small enough that width x height cannot overflow.
constexpr std::uint32_t kLargestSide = 1024;

void putWord(std::vector<std::uint8_t>& out, std::uint32_t word) {
    for (int shift = 0; shift < 32; shift += 8)
        out.push_back(static_cast<std::uint8_t>(word >> shift));
}

std::uint32_t wordAt(std::span<const std::uint8_t> bytes, std::size_t at) {
    return static_cast<std::uint32_t>(bytes[at]) | static_cast<std::uint32_t>(bytes[at + 1]) << 8 |
           static_cast<std::uint32_t>(bytes[at + 2]) << 16 | static_cast<std::uint32_t>(bytes[at + 3]) << 24;
}

} // namespace

std::vector<std::uint8_t> packIcon(std::span<const IconImage> images) {
    std::vector<std::uint8_t> out;
    for (const IconImage& image : images) {
        putWord(out, static_cast<std::uint32_t>(image.width));
        putWord(out, static_cast<std::uint32_t>(image.height));
        for (std::uint32_t pixel : image.pixels)
            putWord(out, pixel);
    }
    return out;
}

std::expected<std::vector<IconImage>, std::string> unpackIcon(std::span<const std::uint8_t> packed) {
    if (packed.size() % 4 != 0)
        return std::unexpected("the packed icon is " + std::to_string(packed.size()) +
                               " bytes long, not whole 32-bit words");
    std::vector<IconImage> images;
    std::size_t at = 0;
    while (at < packed.size()) {
        const std::string which = "icon image " + std::to_string(images.size() + 1);
        if (packed.size() - at < 8) return std::unexpected(which + " has no width and height");
        const std::uint32_t width = wordAt(packed, at);
        const std::uint32_t height = wordAt(packed, at + 4);
        at += 8;
        if (width == 0 || height == 0 || width > kLargestSide || height > kLargestSide)
            return std::unexpected(which + " is " + std::to_string(width) + " x " + std::to_string(height) +
                                   ", not between 1 and " + std::to_string(kLargestSide) + " each way");
        const std::size_t count = static_cast<std::size_t>(width) * height;
        if ((packed.size() - at) / 4 < count)
            return std::unexpected(which + " has " + std::to_string((packed.size() - at) / 4) + " of its " +
                                   std::to_string(count) + " pixels");
        IconImage image{static_cast<int>(width), static_cast<int>(height), {}};
        image.pixels.reserve(count);
        for (std::size_t i = 0; i < count; ++i, at += 4)
            image.pixels.push_back(wordAt(packed, at));
        images.push_back(std::move(image));
    }
    if (images.empty()) return std::unexpected(std::string("the packed icon holds no image"));
    return images;
}

} // namespace app
