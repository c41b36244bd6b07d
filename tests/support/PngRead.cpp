/*
 * Decodes a PNG file through libpng's simplified API into an IconImage: the header is read first,
 * RGBA output at 8 bits per channel is requested into a buffer sized by PNG_IMAGE_SIZE, and each
 * four bytes are then packed into one 0xAARRGGBB pixel. A failure at either read step returns the
 * file name joined to libpng's message.
 */
#include "PngRead.h"

#include <png.h>

#include <vector>

namespace testing_support {

std::expected<app::IconImage, std::string> readPng(const std::filesystem::path& file) {
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&png, file.c_str()))
        return std::unexpected(file.string() + ": " + png.message);
    png.format = PNG_FORMAT_RGBA;
    std::vector<png_byte> rgba(PNG_IMAGE_SIZE(png));
    if (!png_image_finish_read(&png, nullptr, rgba.data(), 0, nullptr)) {
        const std::string why = png.message;
        png_image_free(&png);
        return std::unexpected(file.string() + ": " + why);
    }
    app::IconImage image{static_cast<int>(png.width), static_cast<int>(png.height), {}};
    for (std::size_t i = 0; i + 3 < rgba.size(); i += 4)
        image.pixels.push_back(std::uint32_t{rgba[i + 3]} << 24 | std::uint32_t{rgba[i]} << 16 |
                               std::uint32_t{rgba[i + 1]} << 8 | rgba[i + 2]);
    return image;
}

} // namespace testing_support
