#include "Bitmap.h"

#include <cstring>
#include <new>

namespace app {
namespace {

constexpr std::size_t kFileHeaderSize = 14;
constexpr std::size_t kInfoHeaderSize = 40;
constexpr std::size_t kPixelOffset = kFileHeaderSize + kInfoHeaderSize;
// Far beyond any picture of ours; keeps every size product well inside 64 bits.
constexpr std::int64_t kMaxSide = 16384;

std::size_t rowStride(int width) { return (static_cast<std::size_t>(width) * 3 + 3) & ~std::size_t{3}; }

void put16(std::vector<std::uint8_t>& out, std::uint16_t v) {
    out.push_back(static_cast<std::uint8_t>(v));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}
void put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

std::uint32_t get32(std::span<const std::uint8_t> b, std::size_t at) {
    return static_cast<std::uint32_t>(b[at]) | static_cast<std::uint32_t>(b[at + 1]) << 8 |
           static_cast<std::uint32_t>(b[at + 2]) << 16 | static_cast<std::uint32_t>(b[at + 3]) << 24;
}
std::uint16_t get16(std::span<const std::uint8_t> b, std::size_t at) {
    return static_cast<std::uint16_t>(b[at] | b[at + 1] << 8);
}

std::unexpected<std::string> bad(const char* field, const std::string& why) {
    return std::unexpected(std::string("bitmap ") + field + ": " + why);
}

} // namespace

std::size_t bitmapFileSize(int width, int height) {
    return kPixelOffset + rowStride(width) * static_cast<std::size_t>(height);
}

std::vector<std::uint8_t> encodeBitmap(const Picture& picture, std::int32_t pixelsPerMetre) {
    const std::size_t stride = rowStride(picture.width);
    const std::size_t imageSize = stride * static_cast<std::size_t>(picture.height);
    std::vector<std::uint8_t> out;
    out.reserve(bitmapFileSize(picture.width, picture.height));
    out.push_back('B');
    out.push_back('M');
    put32(out, static_cast<std::uint32_t>(kPixelOffset + imageSize));
    put16(out, 0);
    put16(out, 0);
    put32(out, kPixelOffset);
    put32(out, kInfoHeaderSize);
    put32(out, static_cast<std::uint32_t>(picture.width));
    put32(out, static_cast<std::uint32_t>(picture.height));
    put16(out, 1);  // planes
    put16(out, 24); // bits per pixel
    put32(out, 0);  // no compression
    put32(out, static_cast<std::uint32_t>(imageSize));
    put32(out, static_cast<std::uint32_t>(pixelsPerMetre));
    put32(out, static_cast<std::uint32_t>(pixelsPerMetre));
    put32(out, 0); // colours used
    put32(out, 0); // colours important
    for (int y = picture.height - 1; y >= 0; --y) {
        for (int x = 0; x < picture.width; ++x) {
            const std::uint32_t p = picture.at(x, y);
            out.push_back(static_cast<std::uint8_t>(p));       // blue
            out.push_back(static_cast<std::uint8_t>(p >> 8));  // green
            out.push_back(static_cast<std::uint8_t>(p >> 16)); // red
        }
        for (std::size_t pad = static_cast<std::size_t>(picture.width) * 3; pad < stride; ++pad) out.push_back(0);
    }
    return out;
}

std::expected<Picture, std::string> decodeBitmap(std::span<const std::uint8_t> file) {
    if (file.size() < kPixelOffset) return bad("headers", "file of " + std::to_string(file.size()) + " bytes is shorter than its headers");
    if (file[0] != 'B' || file[1] != 'M') return bad("file type", "not \"BM\"");
    if (get32(file, 2) != file.size()) return bad("file size", "disagrees with the file's length " + std::to_string(file.size()));
    if (get16(file, 6) != 0 || get16(file, 8) != 0) return bad("reserved words", "not zero");
    if (get32(file, 10) != kPixelOffset) return bad("pixel offset", "not 54");
    if (get32(file, 14) != kInfoHeaderSize) return bad("information header size", "not 40");
    const auto width = static_cast<std::int32_t>(get32(file, 18));
    const auto height = static_cast<std::int32_t>(get32(file, 22));
    if (width <= 0 || width > kMaxSide) return bad("width", std::to_string(width) + " out of range");
    if (height <= 0 || height > kMaxSide) return bad("height", std::to_string(height) + " out of range (rows must be stored bottom-up)");
    if (get16(file, 26) != 1) return bad("planes", "not 1");
    if (get16(file, 28) != 24) return bad("bits per pixel", "not 24");
    if (get32(file, 30) != 0) return bad("compression", "not uncompressed");
    const std::size_t stride = rowStride(width);
    const std::size_t imageSize = stride * static_cast<std::size_t>(height);
    if (get32(file, 34) != imageSize) return bad("image size", "disagrees with width and height");
    if (get32(file, 46) != 0 || get32(file, 50) != 0) return bad("colours used", "a colour table is not supported");
    if (file.size() != kPixelOffset + imageSize) return bad("pixel array", "length disagrees with the headers");

    Picture picture{width, height, {}};
    try {
        picture.pixels.resize(static_cast<std::size_t>(width) * height);
    } catch (const std::bad_alloc&) {
        return bad("pixels", "out of memory for " + std::to_string(width) + " x " + std::to_string(height));
    }
    for (int y = 0; y < height; ++y) {
        const std::uint8_t* row = file.data() + kPixelOffset + stride * static_cast<std::size_t>(height - 1 - y);
        std::uint32_t* dst = picture.pixels.data() + static_cast<std::size_t>(y) * width;
        for (int x = 0; x < width; ++x, row += 3)
            dst[x] = static_cast<std::uint32_t>(row[0]) | static_cast<std::uint32_t>(row[1]) << 8 |
                     static_cast<std::uint32_t>(row[2]) << 16;
    }
    return picture;
}

} // namespace app
