// Checks Picture1's own picture and the title logo as the build writes them.
#include "app/Bitmap.h"
#include "app/ByteReader.h"
#include "tools/pictures/ChannelReduction.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

constexpr std::uint32_t kWhite = 0xFFFFFF;
constexpr std::uint32_t kBlack = 0x000000;
// The grey that outlines the moon and rings its craters; channel reduction leaves it unchanged.
constexpr std::uint32_t kOutline = 0x808080;
// The moon's shading bands, left limb to right limb.
constexpr std::array<std::uint32_t, 6> kBands{0xC0C0C0, 0xD0D0D0, 0xDFDFDF, 0xE0E0E0, 0xF0F0F0, 0xEFEFEF};

// Bounds are inclusive on both axes, so a box spans right - left + 1 columns; a box with right
// below left holds no point.
struct Box {
    int left, top, right, bottom;
    bool contains(int x, int y) const { return x >= left && x <= right && y >= top && y <= bottom; }
    bool operator==(const Box&) const = default;
};

// Lets gtest print a Box in failed equality checks and in SCOPED_TRACE messages.
std::ostream& operator<<(std::ostream& out, const Box& b) {
    return out << "columns " << b.left << "-" << b.right << ", rows " << b.top << "-" << b.bottom;
}

// The smallest box around every pixel that matches; {0, 0, -1, -1} when none does.
template <typename Match> Box boxOf(const app::Picture& picture, Match match) {
    // Starts inverted, with left at the width and right at -1, so that the first match sets all
    // four edges through min and max.
    Box box{picture.width, picture.height, -1, -1};
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x)
            if (match(x, y, picture.at(x, y))) {
                box.left = std::min(box.left, x);
                box.top = std::min(box.top, y);
                box.right = std::max(box.right, x);
                box.bottom = std::max(box.bottom, y);
            }
    // Nothing matched when right is still -1; the empty result is normalised so that it compares
    // equal whatever the picture's size.
    return box.right < 0 ? Box{0, 0, -1, -1} : box;
}

std::vector<std::uint8_t> readFile(const std::string& name) {
    // A file that cannot be opened yields an empty vector rather than an error, so the header test
    // then fails on the file length.
    std::ifstream in(std::string(OSTREVEL_PICTURES_DIR) + "/" + name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// If decoding fails, a non-fatal failure is recorded and a default-constructed picture is
// returned, so the caller's own checks go on and fail against it.
app::Picture loadPicture(const std::string& name) {
    const std::vector<std::uint8_t> bytes = readFile(name);
    auto picture = app::decodeBitmap(bytes);
    if (!picture) {
        ADD_FAILURE() << name << ": " << picture.error();
        return {};
    }
    return *picture;
}

// A 4-byte field is read signed and a 2-byte field unsigned, both widened to int64 so that either
// compares with the expected value; an overrun records a failure but still returns what the reader
// produced.
std::int64_t fieldAt(const std::vector<std::uint8_t>& bytes, std::size_t offset, int size) {
    app::ByteReader in(bytes, offset);
    const std::int64_t value = size == 4 ? std::int64_t{in.i32()} : std::int64_t{in.u16()};
    if (in.overrun()) ADD_FAILURE() << "no " << size << "-byte field at " << offset;
    return value;
}

// ---- Header fields of both files ----

struct HeaderCase {
    const char* file;
    // The expected total length, the width and height in pixels, and the pixel data's size in
    // bytes.
    std::int64_t fileSize, width, height, imageSize;
};

class TitleHeaderTest : public testing::TestWithParam<HeaderCase> {};

TEST_P(TitleHeaderTest, CarriesTheFixedHeaderFields) {
    const HeaderCase& c = GetParam();
    const std::vector<std::uint8_t> bytes = readFile(c.file);
    // Checked first, because the field reads and the padding loop index into the bytes on the
    // strength of this length.
    ASSERT_EQ(static_cast<std::int64_t>(bytes.size()), c.fileSize) << "file length";
    ASSERT_EQ(bytes[0], 'B');
    ASSERT_EQ(bytes[1], 'M');
    struct Field {
        const char* name;
        std::size_t offset;
        int size;
        std::int64_t expected;
    };
    // Offsets of the 14-byte BMP file header and the 40-byte info header, with pixel data at byte
    // 54: uncompressed 24-bit pixels, no palette, and a positive height, which means rows are
    // stored bottom-up.
    const Field fields[] = {
        {"file size", 2, 4, c.fileSize},
        {"reserved 1", 6, 2, 0},
        {"reserved 2", 8, 2, 0},
        {"pixel offset", 10, 4, 54},
        {"header size", 14, 4, 40},
        {"width", 18, 4, c.width},
        {"height (bottom-up)", 22, 4, c.height},
        {"planes", 26, 2, 1},
        {"bits per pixel", 28, 2, 24},
        {"compression", 30, 4, 0},
        {"image size", 34, 4, c.imageSize},
        {"horizontal resolution", 38, 4, 0},
        {"vertical resolution", 42, 4, 0},
        {"colours used", 46, 4, 0},
        {"colours important", 50, 4, 0},
    };
    for (const Field& f : fields)
        EXPECT_EQ(fieldAt(bytes, f.offset, f.size), f.expected) << c.file << ": " << f.name;
    // Each row of pixels ends in zero padding up to a multiple of 4 bytes.
    const std::size_t rowBytes = static_cast<std::size_t>(c.imageSize / c.height);
    // Picture1: 74,176 / 152 = 488 bytes per stored row, of which 162 * 3 = 486 hold pixels,
    // leaving 2 padding bytes; title: 34,496 / 88 = 392 against 390, also 2.
    const std::size_t pixelBytes = static_cast<std::size_t>(c.width) * 3;
    // Stays inside the file, since its length was asserted to be 54 plus the image size.
    for (std::size_t row = 0; row < static_cast<std::size_t>(c.height); ++row)
        for (std::size_t i = 54 + row * rowBytes + pixelBytes; i < 54 + (row + 1) * rowBytes; ++i)
            ASSERT_EQ(bytes[i], 0) << c.file << ": padding of stored row " << row;
}

INSTANTIATE_TEST_SUITE_P(
    TitlePictures, TitleHeaderTest,
    testing::Values(HeaderCase{"Picture1.bmp", 74'230, 162, 152, 74'176},
                    HeaderCase{"title.bmp", 34'550, 130, 88, 34'496}),
    [](const auto& info) {
        // Test names may not contain '.', so each case is named after its file with the extension
        // removed, giving Picture1 and title.
        return std::string(info.param.file).substr(0, std::string(info.param.file).find('.'));
    });

// ---- Picture1's own picture: b2 in reduced colours ----

TEST(ChannelReduction, KeepsTheHighDigitAndRoundsTheLowOneToZeroOrF) {
    struct Case {
        std::uint32_t from, to;
    };
    // Each channel keeps its high hex digit, and its low digit becomes F when it is 8 or more and
    // 0 otherwise: 0xF7E3A5 gives F0, E0, A0, and 0x078F17 gives 00, 8F, 10.
    const Case cases[] = {
        {0xF7E3A5, 0xF0E0A0}, {0xEEEEEE, 0xEFEFEF}, {0x838383, 0x808080}, {0x808080, 0x808080},
        {0xC0C0C0, 0xC0C0C0}, {0xFFFFFF, 0xFFFFFF}, {0x000000, 0x000000}, {0x078F17, 0x008F10},
        {0x4A6963, 0x4F6F60}, {0x1C538A, 0x1F508F},
    };
    for (const Case& c : cases)
        EXPECT_EQ(pictures::reducedColour(c.from), c.to) << std::hex << c.from;
}

TEST(ChannelReduction, ReducesEveryChannelOfASyntheticPicture) {
    // Every channel value in every channel position, each channel independent of the others.
    app::Picture picture{16, 16, {}};
    // 256 pixels fill the 16 by 16 picture: red counts up, green counts down, and blue is v * 37
    // mod 256, which also visits every byte once because 37 is odd.
    for (std::uint32_t v = 0; v < 256; ++v)
        picture.pixels.push_back((v << 16) | ((255 - v) << 8) | ((v * 37) & 0xFF));
    const app::Picture reduced = pictures::reducedPicture(picture);
    ASSERT_EQ(reduced.width, 16);
    ASSERT_EQ(reduced.height, 16);
    ASSERT_EQ(reduced.pixels.size(), picture.pixels.size());
    for (std::size_t i = 0; i < picture.pixels.size(); ++i)
        for (int shift : {0, 8, 16}) {
            // Each of the three channel positions is compared on its own against the input's
            // channel in the same position.
            const std::uint32_t in = (picture.pixels[i] >> shift) & 0xFF;
            const std::uint32_t out = (reduced.pixels[i] >> shift) & 0xFF;
            EXPECT_EQ(out >> 4, in >> 4) << "pixel " << i << " shift " << shift;
            EXPECT_EQ(out & 0xF, (in & 0xF) >= 8 ? 0xFu : 0x0u) << "pixel " << i << " shift " << shift;
        }
}

TEST(ContainerPicture, IsTheB2DrawingWithEveryChannelReduced) {
    const app::Picture b2 = loadPicture("b2.bmp");
    const app::Picture own = loadPicture("Picture1.bmp");
    ASSERT_EQ(own.width, b2.width);
    ASSERT_EQ(own.height, b2.height);
    int differing = 0;
    for (int y = 0; y < b2.height; ++y)
        for (int x = 0; x < b2.width; ++x) {
            // Every pixel of Picture1 must equal b2's pixel after reduction; ASSERT stops at the
            // first mismatch.
            ASSERT_EQ(own.at(x, y), pictures::reducedColour(b2.at(x, y))) << "pixel " << x << "," << y;
            differing += own.at(x, y) != b2.at(x, y);
        }
    // 1,524 pixels are changed by the reduction; the rest already had a low digit of 0 or F in
    // every channel.
    EXPECT_EQ(differing, 1'524);
    const std::set<std::uint32_t> colours(own.pixels.begin(), own.pixels.end());
    EXPECT_EQ(colours.size(), 31u);
    for (std::uint32_t kept : {kWhite, kBlack, 0xC0C0C0u, kOutline})
        EXPECT_TRUE(colours.contains(kept)) << std::hex << kept;
}

// ---- The title logo ----

class TitleLogoTest : public testing::Test {
protected:
    // The logo is decoded once for the whole suite; logo() dereferences the pointer, so it is
    // valid only between set-up and tear-down.
    static void SetUpTestSuite() { logo_ = new app::Picture(loadPicture("title.bmp")); }
    static void TearDownTestSuite() {
        delete logo_;
        logo_ = nullptr;
    }
    static const app::Picture& logo() { return *logo_; }

    // Black lettering and the white background are never moon grey.
    static bool isMoonGrey(std::uint32_t c) {
        return c == kOutline || std::find(kBands.begin(), kBands.end(), c) != kBands.end();
    }

    // The moon's disc, rebuilt from the grey pixels that the lettering leaves visible: the disc
    // is symmetric about the centre of its box (columns 3-80, rows 4-81), so each row takes the
    // widest of the four limbs that mirror each other. Returns each row's leftmost column, or
    // -1 for rows the disc does not reach.
    static std::vector<int> discLeftEdges() {
        const app::Picture& p = logo();
        std::vector<int> left(static_cast<std::size_t>(p.height), -1);
        for (int y = 0; y < p.height; ++y) {
            int best = -1;
            // Rows y and 85 - y mirror each other, since the disc's rows 4 and 81 sum to 85; rows
            // 86 and 87 have no mirror inside the picture and are skipped at the next line.
            for (int row : {y, 85 - y}) {
                if (row < 0 || row >= p.height) continue;
                for (int x = 0; x < p.width; ++x)
                    if (isMoonGrey(p.at(x, row))) {
                        const int fromLeft = x;
                        // Columns x and 83 - x mirror each other, since columns 3 and 80 sum to
                        // 83; the smaller of the two is kept as a candidate for the left limb.
                        const int fromRight = 83 - x;
                        for (int edge : {fromLeft, fromRight})
                            if (edge >= 0 && (best < 0 || edge < best)) best = edge;
                    }
            }
            left[static_cast<std::size_t>(y)] = best;
        }
        return left;
    }
    static bool onMoon(const std::vector<int>& left, int x, int y) {
        const int l = left[static_cast<std::size_t>(y)];
        // Any x can be passed, including -1, but y must be a row of the picture.
        return l >= 0 && x >= l && x <= 83 - l;
    }

private:
    static inline app::Picture* logo_ = nullptr;
};

TEST_F(TitleLogoTest, HasItsSizeAndFigureBox) {
    EXPECT_EQ(logo().width, 130);
    EXPECT_EQ(logo().height, 88);
    // The non-white figure reaches column 127, well right of the disc, because the lettering runs
    // past it.
    EXPECT_EQ(boxOf(logo(), [](int, int, std::uint32_t c) { return c != kWhite; }), (Box{3, 4, 127, 81}));
}

TEST_F(TitleLogoTest, UsesExactlyNineColoursWithTheirCounts) {
    std::map<std::uint32_t, int> counts;
    for (std::uint32_t c : logo().pixels)
        ++counts[c];
    // The counts sum to 11,440 = 130 * 88, so these nine colours cover every pixel.
    const std::map<std::uint32_t, int> expected{
        {kWhite, 5'996}, {kBlack, 1'349}, {0xF0F0F0, 947}, {0xD0D0D0, 796}, {0xEFEFEF, 729},
        {0xC0C0C0, 547}, {0xE0E0E0, 522}, {kOutline, 284}, {0xDFDFDF, 270},
    };
    EXPECT_EQ(counts, expected);
}

TEST_F(TitleLogoTest, MoonIsASolidOutlinedDisc) {
    const app::Picture& p = logo();
    const std::vector<int> left = discLeftEdges();
    // A box 78 pixels wide and 78 tall, centred on column 41.5 and row 42.5.
    EXPECT_EQ(boxOf(p, [&](int x, int y, std::uint32_t) { return onMoon(left, x, y); }), (Box{3, 4, 80, 81}));
    int area = 0;
    for (int y = 0; y < p.height; ++y) {
        // Round: each row is at least as wide as the rows farther from the centre row.
        const int l = left[static_cast<std::size_t>(y)];
        // Only rows 5 to 42 are checked, because the mirrored reconstruction makes the lower half
        // equal to the upper half.
        if (y > 4 && y <= 42) {
            EXPECT_LE(l, left[static_cast<std::size_t>(y - 1)]) << "row " << y;
        }
        for (int x = 0; x < p.width; ++x) {
            const std::uint32_t c = p.at(x, y);
            if (onMoon(left, x, y)) {
                ++area;
                // Inside the disc, any colour other than moon grey or lettering black counts as a
                // hole.
                EXPECT_TRUE(isMoonGrey(c) || c == kBlack) << "hole in the moon at " << x << "," << y;
            } else {
                EXPECT_FALSE(isMoonGrey(c)) << "moon grey outside the disc at " << x << "," << y;
            }
        }
        // Both limbs of a row are outline wherever the lettering leaves them visible.
        if (l >= 0) {
            for (int x : {l, 83 - l})
                EXPECT_TRUE(p.at(x, y) == kOutline || p.at(x, y) == kBlack) << x << "," << y;
        }
    }
    // A disc of radius 39 has area 3.1416 * 39 * 39, about 4,778; the tolerance allows for the
    // pixel staircase at the limbs.
    EXPECT_NEAR(area, 4'778, 40) << "a disc 78 pixels across";

    // The edge against the white is outline all round, and the outline is one pixel wide.
    const int dx[] = {1, -1, 0, 0}, dy[] = {0, 0, 1, -1};
    // The outermost rows and columns are skipped so that every neighbour and every 2 by 2 block
    // stays inside the picture.
    for (int y = 1; y + 1 < p.height; ++y)
        for (int x = 1; x + 1 < p.width; ++x) {
            if (isMoonGrey(p.at(x, y)))
                for (int k = 0; k < 4; ++k)
                    if (p.at(x + dx[k], y + dy[k]) == kWhite) {
                        EXPECT_EQ(p.at(x, y), kOutline) << x << "," << y;
                    }
            // Four outline pixels in a 2 by 2 block would mean the outline is at least two pixels
            // thick.
            const bool block = p.at(x, y) == kOutline && p.at(x + 1, y) == kOutline &&
                               p.at(x, y + 1) == kOutline && p.at(x + 1, y + 1) == kOutline;
            EXPECT_FALSE(block) << "0x808080 thicker than one pixel at " << x << "," << y;
        }
}

TEST_F(TitleLogoTest, ShadingBandsRunInOrderAcrossEveryRow) {
    const app::Picture& p = logo();
    // Gives the band's index from 0 (0xC0C0C0) to 5 (0xEFEFEF), or 6 for any colour that is not a
    // band, the outline among them.
    auto bandOf = [](std::uint32_t c) {
        return static_cast<int>(std::find(kBands.begin(), kBands.end(), c) - kBands.begin());
    };
    const int kNone = static_cast<int>(kBands.size());
    int rowsWithCrescent = 0, rowsWithRim = 0, rowsWithBands = 0;
    double lightestColumns = 0;
    int lightest = 0;
    for (int y = 0; y < p.height; ++y) {
        // previous starts at -1 so that any first band is accepted; after that, bands may only
        // stay level or rise from left to right.
        int previous = -1, first = kNone, last = kNone;
        for (int x = 0; x < p.width; ++x) {
            const int band = bandOf(p.at(x, y));
            if (band == kNone) continue;
            EXPECT_GE(band, previous) << "band out of order at " << x << "," << y;
            previous = band;
            if (first == kNone) first = band;
            last = band;
            // Sums the columns of the lightest grey so that its mean column can be taken below.
            if (p.at(x, y) == 0xF0F0F0) lightestColumns += x, ++lightest;
        }
        if (first == kNone) continue;
        ++rowsWithBands;
        // A row holds the crescent when its leftmost band is the darkest, and the rim when its
        // rightmost band is the last in the list.
        rowsWithCrescent += first == 0;
        rowsWithRim += last == kNone - 1;
    }
    // The crescent and the rim run along the limbs from pole to pole.
    EXPECT_GE(rowsWithCrescent, rowsWithBands - 4);
    EXPECT_GE(rowsWithRim, rowsWithBands - 4);
    ASSERT_GT(lightest, 0);
    // 41.5 is the disc's centre column, (3 + 80) / 2.
    EXPECT_GT(lightestColumns / lightest, 41.5) << "the lightest grey lies right of centre";
}

TEST_F(TitleLogoTest, ThreeCratersAreRingedInTheirBoxes) {
    const app::Picture& p = logo();
    const Box craters[] = {{14, 35, 21, 46}, {38, 33, 52, 46}, {42, 63, 53, 71}};
    for (const Box& crater : craters) {
        SCOPED_TRACE(testing::Message() << "crater at " << crater);
        // The crater's outline pixels must reach every edge of its box and go no further.
        EXPECT_EQ(
            boxOf(p, [&](int x, int y, std::uint32_t c) { return c == kOutline && crater.contains(x, y); }),
            crater);
        // The ring, helped where the lettering crosses it, closes round the crater's floor.
        const int cx = (crater.left + crater.right) / 2, cy = (crater.top + crater.bottom) / 2;
        ASSERT_NE(std::find(kBands.begin(), kBands.end(), p.at(cx, cy)), kBands.end())
            << "floor at the centre";
        // A depth-first flood fill from the floor in four directions, walled by outline and by
        // lettering black; reaching a pixel outside the box means the ring has a gap.
        std::vector<bool> seen(p.pixels.size(), false);
        std::vector<std::pair<int, int>> todo{{cx, cy}};
        while (!todo.empty()) {
            const auto [x, y] = todo.back();
            todo.pop_back();
            const std::size_t i = static_cast<std::size_t>(y) * p.width + x;
            if (seen[i] || p.at(x, y) == kOutline || p.at(x, y) == kBlack) continue;
            seen[i] = true;
            // The test stops at the first escape, so a neighbour is never more than one pixel
            // outside the box, which keeps the index inside the picture for these boxes.
            ASSERT_TRUE(crater.contains(x, y)) << "the ring is open at " << x << "," << y;
            todo.insert(todo.end(), {{x + 1, y}, {x - 1, y}, {x, y + 1}, {x, y - 1}});
        }
    }
    // Every other 0x808080 pixel belongs to the moon's outline: it touches the disc's edge.
    const std::vector<int> left = discLeftEdges();
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x) {
            if (p.at(x, y) != kOutline || std::any_of(std::begin(craters), std::end(craters),
                                                      [&](const Box& b) { return b.contains(x, y); }))
                continue;
            // A non-crater outline pixel must have at least one of its four neighbours off the
            // disc; rows above the top and below the bottom are not tested.
            const bool edge = !onMoon(left, x - 1, y) || !onMoon(left, x + 1, y) ||
                              (y > 0 && !onMoon(left, x, y - 1)) ||
                              (y + 1 < p.height && !onMoon(left, x, y + 1));
            EXPECT_TRUE(edge) << "stray 0x808080 at " << x << "," << y;
        }
}

TEST_F(TitleLogoTest, LetteringFillsItsThreeLines) {
    const app::Picture& p = logo();
    struct Line {
        const char* name;
        Box box;
    };
    const Line lines[] = {
        {"first script line", {20, 5, 112, 32}},
        {"second script line", {38, 33, 127, 62}},
        {"small line with its descender", {62, 68, 109, 79}},
    };
    // Each line's black ink must fill exactly its box.
    for (const Line& line : lines)
        EXPECT_EQ(
            boxOf(p, [&](int x, int y, std::uint32_t c) { return c == kBlack && line.box.contains(x, y); }),
            line.box)
            << line.name;
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x)
            if (p.at(x, y) == kBlack) {
                // Boxes may share columns; any black pixel must lie inside at least one of them.
                EXPECT_TRUE(std::any_of(std::begin(lines), std::end(lines),
                                        [&](const Line& l) { return l.box.contains(x, y); }))
                    << "ink outside the lines at " << x << "," << y;
            }
    // Below the small line's baseline (row 76) only one letter descends: its ink spans one glyph's width.
    const Box descender = boxOf(p, [](int, int y, std::uint32_t c) { return c == kBlack && y > 76; });
    // The descender's ink reaches row 79 and spans at most 7 columns.
    EXPECT_EQ(descender.bottom, 79);
    EXPECT_LE(descender.right - descender.left, 6) << descender;
}

TEST_F(TitleLogoTest, LetteringCrossesTheMoonWith705Pixels) {
    const app::Picture& p = logo();
    const std::vector<int> left = discLeftEdges();
    int onTheMoon = 0, offTheMoon = 0;
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x)
            if (p.at(x, y) == kBlack) ++(onMoon(left, x, y) ? onTheMoon : offTheMoon);
    EXPECT_EQ(onTheMoon, 705);
    // The two counts together must match the 1,349 black pixels in the colour counts, so 644 lie
    // off the disc.
    EXPECT_EQ(offTheMoon, 1'349 - 705);
}

} // namespace
