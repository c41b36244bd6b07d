/*
 * Checks that encodeBitmap writes a 24-bit bottom-up BMP with a 54-byte header, and that
 * decodeBitmap reads it back pixel for pixel. It also checks that decodeBitmap refuses a file with
 * any one header or size field damaged and names that field in its error. ByteReader and
 * ByteWriter fetch and patch the little-endian fields at fixed offsets.
 */
#include "app/Bitmap.h"
#include "app/ByteReader.h"
#include "app/ByteWriter.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Builds a w x h picture row by row from the top, each pixel a 24-bit colour mixed from x and y,
// so neighbouring pixels and rows differ and a swapped or shifted row shows up.
app::Picture sample(int w, int h) {
    app::Picture p{w, h, {}};
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            p.pixels.push_back(static_cast<std::uint32_t>((x * 37 + y * 91) & 0xFFFFFF));
    return p;
}

// Overwrites the little-endian 32-bit field at offset at in place, so a case can damage one header
// field and leave the others as they were.
void put32(std::vector<std::uint8_t>& f, std::size_t at, std::uint32_t v) {
    app::ByteWriter(f).u32At(at, v);
}

TEST(Bitmap, WritesTheHeaderFieldsOfA24BitBottomUpFile) {
    const auto file = app::encodeBitmap(sample(162, 152), app::kPixelsPerMetre96Dpi);
    // Each 162-pixel row takes 486 bytes, padded to 488 to reach a multiple of four; 488 x 152 =
    // 74176 pixel bytes, plus the 54-byte header, gives 74230.
    ASSERT_EQ(file.size(), 74230u);
    EXPECT_EQ(file[0], 'B');
    EXPECT_EQ(file[1], 'M');
    const auto u32 = [&](std::size_t at) { return app::ByteReader(file, at).u32(); };
    EXPECT_EQ(u32(2), 74230u);
    EXPECT_EQ(u32(6), 0u);
    EXPECT_EQ(u32(10), 54u);
    EXPECT_EQ(u32(14), 40u);
    EXPECT_EQ(u32(18), 162u);
    EXPECT_EQ(u32(22), 152u);
    // Planes and bits per pixel are adjacent 16-bit fields, so one 32-bit read sees 1 in the low
    // half and 24 in the high half.
    EXPECT_EQ(u32(26), 1u | 24u << 16);
    EXPECT_EQ(u32(30), 0u);
    EXPECT_EQ(u32(34), 74176u);
    // 96 dots per inch is about 3780 dots per metre, written for both the horizontal and the
    // vertical resolution.
    EXPECT_EQ(u32(38), 3780u);
    EXPECT_EQ(u32(42), 3780u);
    EXPECT_EQ(u32(46), 0u);
    EXPECT_EQ(u32(50), 0u);
    // The first stored row is the bottom row, blue first, padded with two zero bytes.
    const app::Picture p = sample(162, 152);
    // Row 151 is the picture's bottom row, which the file stores first at offset 54; the colour's
    // low byte is blue and its bits 16 to 23 are red.
    const std::uint32_t bottomLeft = p.at(0, 151);
    EXPECT_EQ(file[54], bottomLeft & 0xFF);
    EXPECT_EQ(file[56], bottomLeft >> 16);
    EXPECT_EQ(file[54 + 486], 0);
    EXPECT_EQ(file[54 + 487], 0);
}

TEST(Bitmap, RoundTripsPixelsForOddAndEvenWidths) {
    // Widths 130, 162, 1 and 3 need 2, 2, 1 and 3 padding bytes per row, so every nonzero amount
    // of padding is decoded.
    for (const auto& [w, h] : {std::pair{130, 88}, {162, 152}, {1, 1}, {3, 2}}) {
        const app::Picture p = sample(w, h);
        const auto decoded = app::decodeBitmap(app::encodeBitmap(p, 0));
        ASSERT_TRUE(decoded.has_value()) << decoded.error();
        EXPECT_EQ(*decoded, p) << w << "x" << h;
    }
}

TEST(Bitmap, RejectsEveryBrokenFieldAndNamesIt) {
    const auto good = app::encodeBitmap(sample(5, 3), 0);
    struct Case {
        const char* what;
        std::function<void(std::vector<std::uint8_t>&)> damage;
        const char* field;
    };
    const std::vector<Case> cases{
        {"empty", [](auto& f) { f.clear(); }, "headers"},
        {"cut in the header", [](auto& f) { f.resize(30); }, "headers"},
        {"type", [](auto& f) { f[1] = 'A'; }, "file type"},
        {"file size", [](auto& f) { put32(f, 2, 1000); }, "file size"},
        {"cut in the pixels",
         [](auto& f) {
             // Rewriting the file size after the cut keeps the file-size check passing, so the
             // decoder must catch the short pixel data on its own.
             f.resize(f.size() - 1);
             put32(f, 2, static_cast<std::uint32_t>(f.size()));
         },
         "pixel array"},
        {"trailing byte",
         [](auto& f) {
             f.push_back(0);
             put32(f, 2, static_cast<std::uint32_t>(f.size()));
         },
         "pixel array"},
        {"reserved", [](auto& f) { f[7] = 1; }, "reserved words"},
        {"offset", [](auto& f) { put32(f, 10, 58); }, "pixel offset"},
        {"info size", [](auto& f) { put32(f, 14, 108); }, "information header size"},
        {"zero width", [](auto& f) { put32(f, 18, 0); }, "width"},
        {"huge width", [](auto& f) { put32(f, 18, 0x7FFFFFFF); }, "width"},
        {"top-down rows", [](auto& f) { put32(f, 22, static_cast<std::uint32_t>(-3)); }, "height"},
        {"huge height overflowing the size product", [](auto& f) { put32(f, 22, 0x40000000); }, "height"},
        {"wider than the data", [](auto& f) { put32(f, 18, 6); }, "image size"},
        {"planes", [](auto& f) { f[26] = 2; }, "planes"},
        {"bits", [](auto& f) { f[28] = 32; }, "bits per pixel"},
        {"compressed", [](auto& f) { f[30] = 1; }, "compression"},
        {"image size", [](auto& f) { put32(f, 34, 0); }, "image size"},
        {"colour table", [](auto& f) { put32(f, 46, 2); }, "colours used"},
    };
    // Each case damages a fresh copy of the same good 5 x 3 file, so no damage carries over from
    // one case to the next.
    for (const Case& c : cases) {
        auto file = good;
        c.damage(file);
        const auto decoded = app::decodeBitmap(file);
        ASSERT_FALSE(decoded.has_value()) << c.what;
        EXPECT_NE(decoded.error().find(c.field), std::string::npos) << c.what << ": " << decoded.error();
    }
}

} // namespace
