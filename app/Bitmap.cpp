/*
 * Writes and reads one fixed kind of bitmap file (24 bits, uncompressed, no colour table) between
 * a Picture, whose pixels are 0x00RRGGBB rows top-down, and the file's bottom-up rows of blue,
 * green, red bytes padded to four. encodeBitmap writes both headers through a ByteWriter and then
 * the rows. decodeBitmap reads every header field through a ByteReader and rejects the file at the
 * first field that differs from what encodeBitmap would write; only then does it fill the picture.
 * rowStride and bitmapFileSize give both directions the same lengths.
 */
#include "Bitmap.h"

#include "ByteReader.h"
#include "ByteWriter.h"

#include <array>
#include <new>

namespace app {
namespace {

constexpr std::array<std::uint8_t, 2> kFileType{'B', 'M'};
constexpr std::size_t kFileHeaderSize = 14;
constexpr std::size_t kInfoHeaderSize = 40;
constexpr std::size_t kPixelOffset = kFileHeaderSize + kInfoHeaderSize;
constexpr std::uint16_t kPlanes = 1;
constexpr std::uint16_t kBitsPerPixel = 24;
constexpr std::uint32_t kUncompressed = 0;
// Far beyond any picture of ours; keeps every size product well inside 64 bits.
constexpr std::int64_t kMaxSide = 16384;

// The reader and writer put the length right after the two type bytes, so the public offset of the
// length field must equal the type's size.
static_assert(kBitmapFileSizeAt == kFileType.size(), "the file size follows the file type");

std::size_t rowStride(int width) {
    // Three bytes a pixel, rounded up to a multiple of four: width 5 gives 15, then (15 + 3) & ~3
    // = 16, while width 4 gives exactly 12.
    return (static_cast<std::size_t>(width) * 3 + 3) & ~std::size_t{3};
}

std::unexpected<std::string> bad(const char* field, const std::string& why) {
    // Every decode error reads "bitmap <field>: <why>".
    return std::unexpected(std::string("bitmap ") + field + ": " + why);
}

} // namespace

std::size_t bitmapFileSize(int width, int height) {
    // Both headers (54 bytes) plus the padded rows: a 5 x 2 picture takes 54 + 16 * 2 = 86 bytes.
    return kPixelOffset + rowStride(width) * static_cast<std::size_t>(height);
}

std::vector<std::uint8_t> encodeBitmap(const Picture& picture, std::int32_t pixelsPerMetre) {
    const std::size_t stride = rowStride(picture.width);
    const std::size_t imageSize = stride * static_cast<std::size_t>(picture.height);
    std::vector<std::uint8_t> out;
    out.reserve(bitmapFileSize(picture.width, picture.height));
    ByteWriter w(out);
    w.bytes(kFileType);
    // The header's total length, the same number bitmapFileSize gives.
    w.u32(static_cast<std::uint32_t>(kPixelOffset + imageSize));
    w.u16(0); // reserved
    w.u16(0); // reserved
    w.u32(kPixelOffset);
    w.u32(kInfoHeaderSize);
    w.i32(picture.width);
    w.i32(picture.height);
    w.u16(kPlanes);
    w.u16(kBitsPerPixel);
    w.u32(kUncompressed);
    w.u32(static_cast<std::uint32_t>(imageSize));
    w.i32(pixelsPerMetre);
    w.i32(pixelsPerMetre);
    w.u32(0); // colours used
    w.u32(0); // colours important
    // The file stores the bottom row first, so y counts down from the last row.
    for (int y = picture.height - 1; y >= 0; --y) {
        for (int x = 0; x < picture.width; ++x) {
            const std::uint32_t p = picture.at(x, y);
            // p is 0x00RRGGBB, so its low byte is blue, and each pixel goes out as blue, green,
            // red.
            w.u8(static_cast<std::uint8_t>(p));       // blue
            w.u8(static_cast<std::uint8_t>(p >> 8));  // green
            w.u8(static_cast<std::uint8_t>(p >> 16)); // red
        }
        // Pads the row to its stride: after the k-th row written (k = height - y) the output must
        // be 54 + k * stride bytes long. zerosTo adds nothing when the width already fills the
        // stride.
        w.zerosTo(kPixelOffset + stride * static_cast<std::size_t>(picture.height - y));
    }
    return out;
}

std::expected<Picture, std::string> decodeBitmap(std::span<const std::uint8_t> file) {
    // Every header field lies in the first 54 bytes, so once this holds none of the reads below
    // can run past the end.
    if (file.size() < kPixelOffset)
        return bad("headers",
                   "file of " + std::to_string(file.size()) + " bytes is shorter than its headers");
    ByteReader in(file);
    const auto fileType = in.array<kFileType.size()>();
    const std::uint32_t fileSize = in.u32();
    const std::uint16_t reserved1 = in.u16(), reserved2 = in.u16();
    const std::uint32_t pixelOffset = in.u32(), infoHeaderSize = in.u32();
    const std::int32_t width = in.i32(), height = in.i32();
    const std::uint16_t planes = in.u16(), bitsPerPixel = in.u16();
    const std::uint32_t compression = in.u32(), imageSizeField = in.u32();
    in.skip(8); // pixels per metre across and down: any will do
    const std::uint32_t coloursUsed = in.u32(), coloursImportant = in.u32();

    if (fileType != kFileType) return bad("file type", "not \"BM\"");
    if (fileSize != file.size())
        return bad("file size", "disagrees with the file's length " + std::to_string(file.size()));
    if (reserved1 != 0 || reserved2 != 0) return bad("reserved words", "not zero");
    if (pixelOffset != kPixelOffset) return bad("pixel offset", "not " + std::to_string(kPixelOffset));
    if (infoHeaderSize != kInfoHeaderSize)
        return bad("information header size", "not " + std::to_string(kInfoHeaderSize));
    // Capping both sides at kMaxSide keeps stride * height and width * height far from overflow;
    // zero or negative sizes are refused.
    if (width <= 0 || width > kMaxSide) return bad("width", std::to_string(width) + " out of range");
    if (height <= 0 || height > kMaxSide)
        return bad("height", std::to_string(height) + " out of range (rows must be stored bottom-up)");
    if (planes != kPlanes) return bad("planes", "not " + std::to_string(kPlanes));
    if (bitsPerPixel != kBitsPerPixel) return bad("bits per pixel", "not " + std::to_string(kBitsPerPixel));
    if (compression != kUncompressed) return bad("compression", "not uncompressed");
    const std::size_t stride = rowStride(width);
    const std::size_t imageSize = stride * static_cast<std::size_t>(height);
    // The header's image size must be exactly the padded rows, as encodeBitmap writes it.
    if (imageSizeField != imageSize) return bad("image size", "disagrees with width and height");
    if (coloursUsed != 0 || coloursImportant != 0)
        return bad("colours used", "a colour table is not supported");
    // The pixels must end the file exactly, with nothing short and nothing trailing.
    if (in.remaining() != imageSize) return bad("pixel array", "length disagrees with the headers");

    Picture picture{width, height, {}};
    try {
        // Allocating can still fail for a large but accepted picture; that failure becomes an
        // error instead of an exception.
        picture.pixels.resize(static_cast<std::size_t>(width) * height);
    } catch (const std::bad_alloc&) {
        return bad("pixels", "out of memory for " + std::to_string(width) + " x " + std::to_string(height));
    }
    // Rows are stored bottom-up. Each row is taken whole, checked once; its pixels are then read
    // straight from it.
    for (int y = height - 1; y >= 0; --y) {
        const std::span<const std::uint8_t> stored = in.bytes(stride);
        if (stored.size() != stride) return bad("pixel array", "length disagrees with the headers");
        const std::uint8_t* row = stored.data();
        // The first stored row is the picture's bottom one, row height - 1 counted from the top.
        std::uint32_t* dst = picture.pixels.data() + static_cast<std::size_t>(y) * width;
        // Stored bytes are blue, green, red, so row[0] goes to the low byte and the result is
        // 0x00RRGGBB. Padding past width * 3 bytes is passed over along with the row.
        for (int x = 0; x < width; ++x, row += 3)
            dst[x] = static_cast<std::uint32_t>(row[0]) | static_cast<std::uint32_t>(row[1]) << 8 |
                     static_cast<std::uint32_t>(row[2]) << 16;
    }
    return picture;
}

} // namespace app
