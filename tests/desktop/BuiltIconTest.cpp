// The application icon as the build writes it: the PNG files for the desktop and the packed form
// built into the program hold the same pictures, each drawn to fill its own size.
#include "announce/EmbeddedIcon.h"
#include "tests/support/PngRead.h"
#include "tools/pictures/PixelMap.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <set>
#include <string>

namespace {

// The icon sizes, in the order the built-in icon must list its images.
constexpr int kSizes[] = {16, 32, 48};
// The alpha bits of a pixel; a pixel passes only if it is all zero or has all of these bits set.
constexpr std::uint32_t kAlpha = 0xFF000000u;

std::filesystem::path pngOf(int size) {
    // The PNG for a size, named ostrevel-<size>.png, in the directory that OSTREVEL_ICON_DIR
    // names.
    return std::filesystem::path(OSTREVEL_ICON_DIR) / ("ostrevel-" + std::to_string(size) + ".png");
}

TEST(BuiltIcon, ProgramCarriesExactlyThePngFilesPictures) {
    const auto embedded = announce::embeddedIcon();
    ASSERT_TRUE(embedded) << embedded.error();
    // Image i of the built-in icon is compared with the PNG of kSizes[i], so both the count and
    // the order must match.
    ASSERT_EQ(embedded->size(), std::size(kSizes));
    for (std::size_t i = 0; i < std::size(kSizes); ++i) {
        SCOPED_TRACE(kSizes[i]);
        const auto png = testing_support::readPng(pngOf(kSizes[i]));
        ASSERT_TRUE(png) << png.error();
        EXPECT_EQ(png->width, kSizes[i]);
        EXPECT_EQ(png->height, kSizes[i]);
        EXPECT_TRUE((*embedded)[i] == *png) << "the built-in icon differs from " << pngOf(kSizes[i]);
    }
}

TEST(BuiltIcon, EverySizeIsCrispPixelArtInTheCharactersColoursFillingItsSquare) {
    // Palette colours as stored; a drawn pixel is matched against them after its alpha bits are
    // masked off.
    const auto palette = pictures::Palette::load(OSTREVEL_CHARACTER_PALETTE);
    std::set<std::uint32_t> colours;
    for (const auto& [key, colour] : palette.colours())
        colours.insert(colour);
    for (int size : kSizes) {
        SCOPED_TRACE(size);
        const auto png = testing_support::readPng(pngOf(size));
        ASSERT_TRUE(png) << png.error();
        // The bounds start inverted, so an icon with nothing drawn gives a negative span and fails
        // the size checks below.
        int left = size, right = -1, top = size, bottom = -1;
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x) {
                const std::uint32_t p = png->at(x, y);
                if (p == 0) continue;
                ASSERT_EQ(p & kAlpha, kAlpha) << "at " << x << ", " << y << ": neither clear nor opaque";
                ASSERT_TRUE(colours.contains(p & ~kAlpha))
                    << "at " << x << ", " << y << ": not a character colour";
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        // Drawn for its size: not a small picture in a large square, and centred across it.
        EXPECT_GE((bottom - top + 1) * 10, size * 9) << "rows " << top << "-" << bottom;
        EXPECT_GE((right - left + 1) * 10, size * 7) << "columns " << left << "-" << right;
        // Centred to within one pixel: the clear columns on the left and on the right differ in
        // count by at most one.
        EXPECT_LE(std::abs(left - (size - 1 - right)), 1) << "columns " << left << "-" << right;
        for (auto [x, y] : {std::pair{0, 0}, {size - 1, 0}})
            EXPECT_EQ(png->at(x, y), 0u) << "top corner " << x << ", " << y << " is not clear";
    }
}

struct PackCase {
    const char* what;
    std::vector<std::uint8_t> packed;
    const char* error;
};

TEST(PackedIcon, RoundTripsAndRejectsWhatIsCutOrOutOfRange) {
    const std::vector<app::IconImage> images{{1, 1, {0xFF102030}}, {2, 1, {0, 0x80FFFFFF}}};
    const auto packed = app::packIcon(images);
    // Each image is a width word, a height word and one word per pixel: 2 + 1 words for the 1 x 1
    // image and 2 + 2 for the 2 x 1, 28 bytes in all.
    ASSERT_EQ(packed.size(), 4u * (2 + 1 + 2 + 2));
    // Words are little-endian, so the pixel 0xFF102030 is stored as 30 20 10 FF.
    EXPECT_EQ(std::vector<std::uint8_t>(packed.begin(), packed.begin() + 12),
              (std::vector<std::uint8_t>{1, 0, 0, 0, 1, 0, 0, 0, 0x30, 0x20, 0x10, 0xFF}));
    const auto back = app::unpackIcon(packed);
    ASSERT_TRUE(back) << back.error();
    EXPECT_TRUE(*back == images);

    const auto cut = [&](std::size_t n) {
        return std::vector<std::uint8_t>(packed.begin(), packed.begin() + n);
    };
    // The cuts fall where the layout makes them mean something: 12 bytes end the first image, 16
    // hold only the second width, 20 its width and height, and 24 one of its two pixels.
    const PackCase cases[] = {
        {"nothing", {}, "holds no image"},
        {"a part word", cut(13), "not whole 32-bit words"},
        {"a size without its pixels", cut(20), "icon image 2 has 0 of its 2 pixels"},
        {"the last pixel cut", cut(24), "icon image 2 has 1 of its 2 pixels"},
        {"width without height", cut(16), "icon image 2 has no width and height"},
        {"zero width", {0, 0, 0, 0, 1, 0, 0, 0}, "icon image 1 is 0 x 1"},
        {"a side too large to multiply",
         {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF},
         "not between 1 and"},
    };
    // Only part of each message is matched, so the wording around the expected phrase may change
    // without breaking the test.
    for (const auto& c : cases) {
        const auto result = app::unpackIcon(c.packed);
        ASSERT_FALSE(result) << c.what;
        EXPECT_NE(result.error().find(c.error), std::string::npos) << c.what << ": " << result.error();
    }
}

} // namespace
