/*
 * Converts the application icon between IconImage values and the packed word stream. packIcon
 * writes each image's width, height and pixels in turn. unpackIcon reads the images back one by
 * one until the bytes run out, checking every size first.
 */
#include "IconImage.h"

#include "ByteReader.h"
#include "ByteWriter.h"

namespace app {
namespace {

// Larger than any icon a window system asks for, small enough that width x height cannot overflow.
constexpr std::uint32_t kLargestSide = 1024;

} // namespace

// No count of images is written; the reader simply stops at the end of the bytes.
std::vector<std::uint8_t> packIcon(std::span<const IconImage> images) {
    std::vector<std::uint8_t> out;
    ByteWriter w(out);
    for (const IconImage& image : images) {
        w.u32(static_cast<std::uint32_t>(image.width));
        w.u32(static_cast<std::uint32_t>(image.height));
        for (std::uint32_t pixel : image.pixels)
            w.u32(pixel);
    }
    return out;
}

std::expected<std::vector<IconImage>, std::string> unpackIcon(std::span<const std::uint8_t> packed) {
    // Refusing a length that is not a multiple of 4 up front means every later read takes a whole
    // word.
    if (packed.size() % 4 != 0)
        return std::unexpected("the packed icon is " + std::to_string(packed.size()) +
                               " bytes long, not whole 32-bit words");
    std::vector<IconImage> images;
    ByteReader in(packed);
    while (in.remaining() > 0) {
        const std::string which = "icon image " + std::to_string(images.size() + 1);
        if (!in.has(8)) return std::unexpected(which + " has no width and height");
        const std::uint32_t width = in.u32();
        const std::uint32_t height = in.u32();
        // Sides must be 1 to 1024. The largest image, 1024 x 1024, is 1,048,576 pixels, so the
        // count below cannot overflow.
        if (width == 0 || height == 0 || width > kLargestSide || height > kLargestSide)
            return std::unexpected(which + " is " + std::to_string(width) + " x " + std::to_string(height) +
                                   ", not between 1 and " + std::to_string(kLargestSide) + " each way");
        const std::size_t count = static_cast<std::size_t>(width) * height;
        // Dividing the remaining bytes by 4 avoids a multiplication. For example, a 2 x 2 image
        // needs 4 words after its width and height.
        if (in.remaining() / 4 < count)
            return std::unexpected(which + " has " + std::to_string(in.remaining() / 4) + " of its " +
                                   std::to_string(count) + " pixels");
        IconImage image{static_cast<int>(width), static_cast<int>(height), {}};
        image.pixels.reserve(count);
        for (std::size_t i = 0; i < count; ++i)
            image.pixels.push_back(in.u32());
        images.push_back(std::move(image));
    }
    // Zero bytes pass the length check and skip the loop, so they are refused here.
    if (images.empty()) return std::unexpected(std::string("the packed icon holds no image"));
    return images;
}

} // namespace app
