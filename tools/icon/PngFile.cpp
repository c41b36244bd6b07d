/*
 * Writes an IconImage as an RGBA PNG through libpng's simplified png_image API. Each pixel, held
 * as alpha in the top byte, is first reordered into red, green, blue and alpha bytes.
 */
#include "PngFile.h"

#include <png.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace icon {

void writePng(const app::IconImage& image, const std::filesystem::path& file) {
    std::vector<png_byte> rgba;
    rgba.reserve(image.pixels.size() * 4);
    for (std::uint32_t pixel : image.pixels)
        for (int shift : {16, 8, 0, 24})
            rgba.push_back(static_cast<png_byte>(pixel >> shift));

    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    png.width = static_cast<png_uint_32>(image.width);
    png.height = static_cast<png_uint_32>(image.height);
    png.format = PNG_FORMAT_RGBA;
    // A row stride of 0 lets libpng take rows as width × 4 bytes, packed.
    if (!png_image_write_to_file(&png, file.c_str(), 0, rgba.data(), 0, nullptr)) {
        const std::string why = png.message;
        png_image_free(&png);
        throw std::runtime_error(file.string() + ": cannot be written: " + why);
    }
}

} // namespace icon
