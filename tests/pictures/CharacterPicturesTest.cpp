// The built character pictures: file headers, figure boxes and counts, palette, eyes, the
// unmoving head, the changes between frames, the wings, the hanging feet and the mirrored step.
#include "app/Bitmap.h"
#include "app/ByteReader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <map>
#include <ranges>
#include <set>
#include <string>
#include <vector>

namespace {

using Colour = std::uint32_t;
// White is the background: figureBox, the figure pixel counts and the palette test all treat every
// colour other than this one as part of the figure.
constexpr Colour kWhite = 0xFFFFFF;
constexpr Colour kBlack = 0x000000;
constexpr Colour kTeal = 0x4A6963;
constexpr Colour kSkin = 0xFFC3B5;

// The character's colours by part; a change of "shade" stays within one part.
const std::map<std::string, std::vector<Colour>>& parts() {
    // A function-local static, built on the first call and shared by every later lookup; white is
    // in no part, so it never has a part name.
    static const std::map<std::string, std::vector<Colour>> table = {
        {"outline", {0x000000}},
        {"eye", {0x4A6963}},
        {"hair", {0xF7E3A5, 0xFFFBCE, 0xF7B284, 0xBD7963, 0x94514A}},
        {"skin", {0xFFC3B5, 0xFFD6CA, 0xF7AA9C, 0xDE9284, 0xBD716B, 0x843939}},
        {"blue", {0x1C538A, 0x1F5B98, 0x174573, 0x15416C, 0x297CCF}},
        {"top", {0x838383, 0x919191, 0x696969, 0x808080, 0x747474}},
        {"panel", {0x555555}},
        {"brown", {0x97600D, 0x87560C, 0x774B0B}},
        {"wing", {0xEEEEEE, 0xDDDDDD, 0xC0C0C0, 0xA4A4A4, 0xFFCEE0}},
    };
    return table;
}

// Searches the parts in the map's key order and returns the first one holding the colour; a colour
// held by no part, white included, gets the empty name, which the palette test reports as foreign.
std::string partOf(Colour c) {
    for (const auto& [name, colours] : parts())
        if (std::ranges::find(colours, c) != colours.end()) return name;
    return "";
}
bool isWing(Colour c) {
    return partOf(c) == "wing";
}
bool isSkin(Colour c) {
    return partOf(c) == "skin";
}
bool isHair(Colour c) {
    return partOf(c) == "hair";
}
bool isBlue(Colour c) {
    return partOf(c) == "blue";
}

// The twelve character frames; "guy" is left out because another test proves it is byte-identical
// to g1.
const std::vector<std::string> kFrames = {"g1", "g11", "g12", "b",  "b1", "b2",
                                          "b3", "b4",  "w1",  "w2", "w3", "w4"};
// Frames whose eyes are open; every other frame in kFrames has closed eyes, and the eye tests pick
// their reference frame by membership here.
const std::set<std::string> kOpenEyed = {"g1", "g11", "g12", "w3", "w4"};
// Frames that carry wing colours; the palette test checks that each wing colour appears exactly in
// these frames.
const std::set<std::string> kWinged = {"b2", "b3", "b4", "w1", "w2", "w3", "w4"};
// Frames with both feet down, checked for the white gap between the legs and soles.
const std::vector<std::string> kStanding = {"g1", "b", "b1", "b2", "b3", "b4"};

std::vector<std::uint8_t> fileBytes(const std::string& name) {
    std::ifstream in(std::string(OSTREVEL_PICTURES_DIR) + "/" + name + ".bmp", std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Decodes each picture once per test run and hands out references into the cache; std::map nodes
// do not move when others are inserted, so a reference taken earlier stays valid while later
// pictures are added.
const app::Picture& picture(const std::string& name) {
    static std::map<std::string, app::Picture> cache;
    if (auto found = cache.find(name); found != cache.end()) return found->second;
    auto decoded = app::decodeBitmap(fileBytes(name));
    // A failed decode throws with the file name and the decoder's reason, so the test fails
    // instead of reading from an empty picture.
    if (!decoded) throw std::runtime_error(name + ".bmp: " + decoded.error());
    return cache.emplace(name, std::move(*decoded)).first->second;
}

// All four bounds are inclusive, so a single pixel at (5, 7) is {5, 5, 7, 7}.
struct Rect {
    int left, right, top, bottom; // inclusive
    bool contains(int x, int y) const { return x >= left && x <= right && y >= top && y <= bottom; }
};

// Scans the within area (by default the whole 162 x 152 picture), skipping white and any colour
// keep rejects, and grows the box around what is left; the start box is inverted so the first kept
// pixel sets all four bounds. If nothing is kept, the inverted box comes back unchanged and cannot
// match any expected box. Example: kept pixels only at (64, 55) and (86, 112) give 64-86; 55-112.
Rect figureBox(const app::Picture& p, Rect within = {0, 161, 0, 151}, bool (*keep)(Colour) = nullptr) {
    Rect box{1000, -1, 1000, -1};
    for (int y = within.top; y <= within.bottom; ++y)
        for (int x = within.left; x <= within.right; ++x) {
            const Colour c = p.at(x, y);
            if (c == kWhite || (keep && !keep(c))) continue;
            box = {std::min(box.left, x), std::max(box.right, x), std::min(box.top, y),
                   std::max(box.bottom, y)};
        }
    return box;
}

// Boxes are compared as text so a failing EXPECT_EQ prints them readably, e.g. "64-86; 55-112".
std::string describe(const Rect& r) {
    return std::to_string(r.left) + "-" + std::to_string(r.right) + "; " + std::to_string(r.top) + "-" +
           std::to_string(r.bottom);
}

// These do no bounds check of their own; the header test asserts the file size before reading any
// field.
std::uint32_t le32(const std::vector<std::uint8_t>& b, std::size_t at) {
    return app::ByteReader(b, at).u32();
}
std::uint16_t le16(const std::vector<std::uint8_t>& b, std::size_t at) {
    return app::ByteReader(b, at).u16();
}

// The two eye boxes, columns 70-73 and 77-80 on rows 69-73, 4 x 5 pixels each, 40 in all; the head
// test skips them and the eye tests compare only them.
bool inEyes(int x, int y) {
    return y >= 69 && y <= 73 && ((x >= 70 && x <= 73) || (x >= 77 && x <= 80));
}

// ---------------------------------------------------------------------------------------

class EveryCharacterPicture : public testing::TestWithParam<std::string> {};

// The sizes follow from 162 x 152 at 3 bytes a pixel: a row is 486 bytes, padded up to a multiple
// of 4 as 488, so the pixels take 152 x 488 = 74176 bytes and the file 74176 + 54 = 74230.
TEST_P(EveryCharacterPicture, HasTheHeaderFieldsOfA24BitBitmap) {
    const auto b = fileBytes(GetParam());
    ASSERT_EQ(b.size(), 74230u);
    EXPECT_EQ(b[0], 'B');
    EXPECT_EQ(b[1], 'M');
    EXPECT_EQ(le32(b, 2), 74230u) << "file size";
    EXPECT_EQ(le16(b, 6), 0) << "reserved";
    EXPECT_EQ(le16(b, 8), 0) << "reserved";
    EXPECT_EQ(le32(b, 10), 54u) << "pixel offset";
    EXPECT_EQ(le32(b, 14), 40u) << "information header size";
    EXPECT_EQ(static_cast<std::int32_t>(le32(b, 18)), 162) << "width";
    EXPECT_EQ(static_cast<std::int32_t>(le32(b, 22)), 152) << "height, positive: bottom-up";
    EXPECT_EQ(le16(b, 26), 1) << "planes";
    EXPECT_EQ(le16(b, 28), 24) << "bits per pixel";
    EXPECT_EQ(le32(b, 30), 0u) << "compression";
    EXPECT_EQ(le32(b, 34), 74176u) << "image size";
    EXPECT_EQ(le32(b, 38), 3780u) << "horizontal resolution";
    EXPECT_EQ(le32(b, 42), 3780u) << "vertical resolution";
    EXPECT_EQ(le32(b, 46), 0u) << "colours used";
    EXPECT_EQ(le32(b, 50), 0u) << "colours important";
    // The two padding bytes of each stored row sit right after its 486 pixel bytes, at 54 + row x
    // 488 + 486, and must be zero.
    for (std::size_t row = 0; row < 152; ++row) {
        const std::size_t pad = 54 + row * 488 + 486;
        ASSERT_EQ(b[pad], 0) << "padding of stored row " << row;
        ASSERT_EQ(b[pad + 1], 0) << "padding of stored row " << row;
    }
}

// Every non-white pixel must belong to some part of the palette table.
TEST_P(EveryCharacterPicture, UsesOnlyTheCharactersPaletteAndWhite) {
    const auto& p = picture(GetParam());
    for (Colour c : p.pixels)
        if (c != kWhite) {
            ASSERT_NE(partOf(c), "") << std::hex << "colour 0x" << c << " is not in the palette";
        }
}

// "guy" is included alongside the twelve frames so its header and palette are checked too.
INSTANTIATE_TEST_SUITE_P(Pictures, EveryCharacterPicture,
                         testing::Values("guy", "g1", "g11", "g12", "b", "b1", "b2", "b3", "b4", "w1", "w2",
                                         "w3", "w4"));

TEST(GuyPicture, IsTheG1FileByteForByte) {
    EXPECT_EQ(fileBytes("guy"), fileBytes("g1"));
}

// ---------------------------------------------------------------------------------------

struct Figures {
    std::string name;
    Rect box;
    int pixels;
    int colours; // white included
};

// Each row gives a frame's box around all non-white pixels, its count of non-white pixels and its
// number of distinct colours, white included.
TEST(CharacterPictures, FigureBoxPixelAndColourCounts) {
    const Figures table[] = {
        {"g1", {64, 86, 55, 112}, 1032, 28},  {"g11", {64, 86, 55, 110}, 919, 28},
        {"g12", {64, 86, 55, 110}, 919, 28},  {"b", {64, 86, 55, 112}, 1032, 27},
        {"b1", {55, 95, 55, 112}, 1152, 27},  {"b2", {55, 95, 49, 112}, 1878, 32},
        {"b3", {19, 132, 53, 112}, 2705, 32}, {"b4", {55, 95, 31, 112}, 1679, 32},
        {"w1", {19, 132, 53, 117}, 2761, 32}, {"w2", {55, 95, 31, 117}, 1735, 32},
        {"w3", {19, 132, 53, 117}, 2761, 33}, {"w4", {55, 95, 31, 117}, 1735, 33},
    };
    for (const auto& f : table) {
        SCOPED_TRACE(f.name);
        const auto& p = picture(f.name);
        EXPECT_EQ(describe(figureBox(p)), describe(f.box));
        const auto figure = std::ranges::count_if(p.pixels, [](Colour c) { return c != kWhite; });
        EXPECT_EQ(figure, f.pixels);
        // The set holds every distinct colour in the frame, white among them, matching the colours
        // field.
        EXPECT_EQ(std::set<Colour>(p.pixels.begin(), p.pixels.end()).size(),
                  static_cast<std::size_t>(f.colours));
    }
}

// Columns 0-18 and 133-161 and rows 0-30 and 118-151 must stay white, so every figure fits in
// 19-132 x 31-117, the extent the widest boxes in the table (b3, w1) reach.
TEST(CharacterPictures, MarginsAreWhiteInEveryFrame) {
    for (const auto& name : kFrames) {
        const auto& p = picture(name);
        for (int y = 0; y < 152; ++y)
            for (int x = 0; x < 162; ++x)
                if (x <= 18 || x >= 133 || y <= 30 || y >= 118) {
                    ASSERT_EQ(p.at(x, y), kWhite) << name << " at " << x << ", " << y;
                }
    }
}

// Teal appears exactly in open-eyed frames and each wing colour exactly in winged frames, while
// each of the remaining colours appears in every frame.
TEST(CharacterPictures, TealOnlyWithOpenEyesAndWingColoursOnlyWithWings) {
    for (const auto& name : kFrames) {
        const auto& p = picture(name);
        const std::set<Colour> used(p.pixels.begin(), p.pixels.end());
        EXPECT_EQ(used.contains(kTeal), kOpenEyed.contains(name)) << name;
        for (Colour wing : parts().at("wing"))
            EXPECT_EQ(used.contains(wing), kWinged.contains(name)) << name;
        // All the other colours appear in every frame.
        for (const auto& [part, colours] : parts()) {
            if (part == "wing" || part == "eye") continue;
            for (Colour c : colours)
                EXPECT_TRUE(used.contains(c)) << name << std::hex << " lacks 0x" << c;
        }
    }
}

// Down column 75 between the legs, rows 95-112 are white only at 104, 105 and 110-112; on the sole
// row 112 the white gap is columns 74-76, with colour at 73 and 77.
TEST(CharacterPictures, WhiteShowsBetweenTheLegsAndSolesOfTheStandingFrames) {
    for (const auto& name : kStanding) {
        const auto& p = picture(name);
        for (int y = 95; y <= 112; ++y) {
            const bool gap = y == 104 || y == 105 || y == 110 || y == 111 || y == 112;
            EXPECT_EQ(p.at(75, y) == kWhite, gap) << name << " at column 75, row " << y;
        }
        EXPECT_EQ(p.at(74, 112), kWhite) << name;
        EXPECT_EQ(p.at(76, 112), kWhite) << name;
        EXPECT_NE(p.at(73, 112), kWhite) << name;
        EXPECT_NE(p.at(77, 112), kWhite) << name;
    }
}

// ---------------------------------------------------------------------------------------

TEST(Eyes, OpenEyesAreBarsWithATopRowAndATealGlint) {
    // The inner columns 71-72 and 78-79 are black on rows 69-73, except a teal glint at (71, 73)
    // and (79, 73); the outer columns 70 and 80 are black only on the top row 69.
    for (const auto& name : kOpenEyed) {
        const auto& p = picture(name);
        for (int y = 69; y <= 73; ++y)
            for (int x : {71, 72, 78, 79}) {
                const bool glint = y == 73 && (x == 71 || x == 79);
                EXPECT_EQ(p.at(x, y), glint ? kTeal : kBlack) << name << " at " << x << ", " << y;
            }
        EXPECT_EQ(p.at(70, 69), kBlack) << name;
        EXPECT_EQ(p.at(80, 69), kBlack) << name;
        for (int y = 70; y <= 73; ++y) {
            EXPECT_NE(p.at(70, y), kBlack) << name;
            EXPECT_NE(p.at(80, y), kBlack) << name;
        }
    }
}

// Inside the eye boxes only row 71 has black, at columns 70-72 and 78-80; every other eye pixel is
// the base skin colour.
TEST(Eyes, ClosedEyesAreOneBlackRowOfThreeInSkin) {
    for (const auto& name : kFrames) {
        if (kOpenEyed.contains(name)) continue;
        const auto& p = picture(name);
        for (int y = 69; y <= 73; ++y)
            for (int x = 70; x <= 80; ++x) {
                if (!inEyes(x, y)) continue;
                const bool line = y == 71 && ((x >= 70 && x <= 72) || (x >= 78 && x <= 80));
                EXPECT_EQ(p.at(x, y), line ? kBlack : kSkin) << name << " at " << x << ", " << y;
            }
    }
}

// Each frame's eye pixels must equal g1's when the frame is open-eyed and b's otherwise, so there
// are exactly two kinds of eyes; they differ in 30 of the 40 eye pixels.
TEST(Eyes, EachKindIsTheSameInEveryFrameAndOpeningChangesThirtyPixels) {
    for (const auto& name : kFrames) {
        const auto& reference = picture(kOpenEyed.contains(name) ? "g1" : "b");
        const auto& p = picture(name);
        for (int y = 69; y <= 73; ++y)
            for (int x = 70; x <= 80; ++x)
                if (inEyes(x, y)) {
                    ASSERT_EQ(p.at(x, y), reference.at(x, y)) << name << " at " << x << ", " << y;
                }
    }
    const auto& open = picture("g1");
    const auto& closed = picture("b");
    int changed = 0;
    for (int y = 69; y <= 73; ++y)
        for (int x = 70; x <= 80; ++x)
            changed += inEyes(x, y) && open.at(x, y) != closed.at(x, y);
    EXPECT_EQ(changed, 30);
}

// Only g1's non-white head pixels are compared, so a frame may add pixels where g1 is white on
// these rows, as the wings do.
TEST(Head, HairAndFaceAreTheSameInEveryFrame) {
    // Everything of g1 from the top of the hair to the chin is head: the body starts below.
    const auto& g1 = picture("g1");
    for (const auto& name : kFrames) {
        const auto& p = picture(name);
        for (int y = 55; y <= 76; ++y)
            for (int x = 0; x < 162; ++x)
                if (g1.at(x, y) != kWhite && !inEyes(x, y)) {
                    ASSERT_EQ(p.at(x, y), g1.at(x, y)) << name << " at " << x << ", " << y;
                }
    }
}

// ---------------------------------------------------------------------------------------

struct Change {
    std::string from, to;
    int pixels;
    std::vector<Rect> where;
};

// For each pair, every differing pixel in the whole picture is counted and must fall inside one of
// the listed boxes. The counts add up: b4 to w1 is 2028 wing pixels plus the 120 feet pixels of
// the flying test, 2148; w1 to w4 is 2028 plus the 30 eye pixels, 2058.
TEST(Changes, BetweenFramesInTheOrderTheyAreShown) {
    const Rect eyes[] = {{70, 73, 69, 73}, {77, 80, 69, 73}};
    const std::vector<Rect> wings = {{19, 69, 31, 83}, {81, 132, 31, 83}};
    const Rect feet{67, 83, 106, 117};
    const Change table[] = {
        {"g1", "g11", 452, {{64, 86, 76, 112}}},
        {"g1", "g12", 487, {{64, 86, 76, 112}}},
        {"g1", "b", 30, {eyes[0], eyes[1]}},
        {"b", "b1", 302, {{55, 70, 82, 96}, {82, 95, 77, 96}}},
        {"b1", "b2", 726, {{56, 69, 49, 103}, {81, 94, 49, 103}}},
        {"b2", "b3", 1938, {{19, 132, 49, 103}}},
        {"b3", "b4", 2028, wings},
        {"b4", "w1", 2148, {wings[0], wings[1], feet}},
        {"w1", "w2", 2028, wings},
        {"w1", "w4", 2058, {wings[0], wings[1], eyes[0], eyes[1]}},
        {"w4", "w3", 2028, wings},
    };
    for (const auto& c : table) {
        SCOPED_TRACE(c.from + " to " + c.to);
        const auto& a = picture(c.from);
        const auto& b = picture(c.to);
        int changed = 0, outside = 0;
        for (int y = 0; y < 152; ++y)
            for (int x = 0; x < 162; ++x) {
                if (a.at(x, y) == b.at(x, y)) continue;
                ++changed;
                outside += std::ranges::none_of(c.where, [&](const Rect& r) { return r.contains(x, y); });
            }
        EXPECT_EQ(changed, c.pixels);
        EXPECT_EQ(outside, 0);
    }
}

// ---------------------------------------------------------------------------------------

struct WingPair {
    std::string name;
    // Column x mirrors to axisTwice - x, so 150 mirrors about column 75 and 151 about 75.5, e.g.
    // 19 to 132 on the spread wings.
    int axisTwice; // the wings mirror about column axisTwice / 2
    int added;
    Rect span;
};

// Collects every position where the two pictures differ, in row order, and not only additions; the
// wing test narrows this by requiring white in the base there.
std::vector<std::pair<int, int>> addedPixels(const app::Picture& base, const app::Picture& p) {
    std::vector<std::pair<int, int>> added;
    for (int y = 0; y < 152; ++y)
        for (int x = 0; x < 162; ++x)
            if (base.at(x, y) != p.at(x, y)) added.emplace_back(x, y);
    return added;
}

// Against b1, each differing pixel must be white in b1 and a wing colour in the frame; its mirror
// is checked only where b1 is white there, since the character covers the rest. The span is the
// box of wing pixels alone.
TEST(Wings, AreAddedOnWhiteOnlyAndMirrorEachOther) {
    const WingPair table[] = {
        {"b2", 150, 726, {56, 94, 49, 103}},
        {"b3", 151, 1553, {19, 132, 53, 83}},
        {"b4", 150, 527, {58, 92, 31, 78}},
    };
    const auto& b1 = picture("b1");
    for (const auto& w : table) {
        SCOPED_TRACE(w.name);
        const auto& p = picture(w.name);
        const auto added = addedPixels(b1, p);
        EXPECT_EQ(static_cast<int>(added.size()), w.added);
        for (auto [x, y] : added) {
            ASSERT_EQ(b1.at(x, y), kWhite) << "covers the character at " << x << ", " << y;
            ASSERT_TRUE(isWing(p.at(x, y))) << x << ", " << y;
            const int mx = w.axisTwice - x;
            // The other wing has the same pixel, unless the character covers it there.
            if (b1.at(mx, y) == kWhite) {
                ASSERT_EQ(p.at(mx, y), p.at(x, y)) << "mirror of " << x << ", " << y;
            }
        }
        EXPECT_EQ(describe(figureBox(p, {0, 161, 0, 151}, isWing)), describe(w.span));
    }
}

TEST(Wings, TipsLieWhereTheyShould) {
    // Lists the columns of wing pixels on one row, left to right.
    const auto onRow = [](const std::string& name, int y) {
        std::vector<int> xs;
        for (int x = 0; x < 162; ++x)
            if (isWing(picture(name).at(x, y))) xs.push_back(x);
        return xs;
    };
    const auto onColumn = [](const std::string& name, int x) {
        std::vector<int> ys;
        for (int y = 0; y < 152; ++y)
            if (isWing(picture(name).at(x, y))) ys.push_back(y);
        return ys;
    };
    // The expected columns are symmetric about 75.5 and 75, matching the axisTwice values 151 for
    // b3 and 150 for b4.
    EXPECT_EQ(onRow("b3", 53), (std::vector<int>{55, 56, 95, 96})) << "spread wings' roots";
    EXPECT_EQ(onColumn("b3", 19), (std::vector<int>{65, 66, 67})) << "spread wing tip";
    EXPECT_EQ(onColumn("b3", 132), (std::vector<int>{65, 66, 67})) << "spread wing tip";
    EXPECT_EQ(onRow("b4", 31), (std::vector<int>{65, 66, 67, 83, 84, 85})) << "raised wings' tips";
    EXPECT_FALSE(onRow("b2", 49).empty()) << "folded wings' tips";
}

// Going from each standing wing pose to its flying pose changes only 120 pixels, all in the feet
// box, and that box is then identical in both flying frames.
TEST(Flying, HangingFeetAreTheSame120PixelsOnBothWingPoses) {
    const std::pair<std::string, std::string> table[] = {{"b3", "w1"}, {"b4", "w2"}};
    const Rect feet{67, 83, 106, 117};
    for (const auto& [standing, flying] : table) {
        SCOPED_TRACE(flying);
        const auto changed = addedPixels(picture(standing), picture(flying));
        EXPECT_EQ(changed.size(), 120u);
        for (auto [x, y] : changed)
            ASSERT_TRUE(feet.contains(x, y)) << x << ", " << y;
        for (int y = feet.top; y <= feet.bottom; ++y)
            for (int x = feet.left; x <= feet.right; ++x)
                ASSERT_EQ(picture(flying).at(x, y), picture("w1").at(x, y)) << x << ", " << y;
    }
    const auto& w1 = picture("w1");
    // Below row 106 the flying figure spans columns 68-82 and ends at row 117, the bottom edge of
    // the feet box.
    EXPECT_EQ(describe(figureBox(w1, {67, 83, 106, 151})), describe({68, 82, 106, 117}));
    int shin = 0;
    for (int x = 67; x <= 83; ++x)
        shin += w1.at(x, 106) == 0xF7AA9C;
    EXPECT_GT(shin, 0) << "the shins continue onto row 106";
}

// Each hover frame equals its flight frame everywhere except the eye boxes, where it takes g1's
// open eyes.
TEST(Flying, HoverFramesAreTheFlightFramesWithOpenEyes) {
    const std::pair<std::string, std::string> table[] = {{"w1", "w3"}, {"w2", "w4"}};
    const auto& g1 = picture("g1");
    for (const auto& [closed, open] : table) {
        const auto& a = picture(closed);
        const auto& b = picture(open);
        for (int y = 0; y < 152; ++y)
            for (int x = 0; x < 162; ++x)
                ASSERT_EQ(b.at(x, y), inEyes(x, y) ? g1.at(x, y) : a.at(x, y))
                    << open << " at " << x << ", " << y;
    }
}

// From row 76 down, g12 is g11 reflected about column 75 (x to 150 - x): the white silhouettes
// match exactly, and where colours differ both must belong to the same part; 57 pixels are
// reshaded. Columns 151-161 are not compared, which keeps 150 - x from going negative.
TEST(Walking, TheOtherStepIsTheMirrorImageInAnotherShade) {
    const auto& g11 = picture("g11");
    const auto& g12 = picture("g12");
    int reshaded = 0;
    for (int y = 76; y < 152; ++y)
        for (int x = 0; x <= 150; ++x) {
            const Colour a = g11.at(150 - x, y);
            const Colour b = g12.at(x, y);
            ASSERT_EQ(a == kWhite, b == kWhite) << "silhouette at " << x << ", " << y;
            if (a == b) continue;
            ++reshaded;
            EXPECT_EQ(partOf(a), partOf(b)) << "not a change of shade at " << x << ", " << y;
        }
    EXPECT_EQ(reshaded, 57);
}

// ---------------------------------------------------------------------------------------

Rect boxOf(const std::string& name, bool (*keep)(Colour), Rect within = {0, 161, 0, 151}) {
    // Arguments are reordered from figureBox so the colour filter comes first and the area can
    // default.
    return figureBox(picture(name), within, keep);
}
// Turns one colour into a plain function that can be passed as figureBox's keep pointer.
template <Colour C> bool is(Colour c) {
    return c == C;
}

TEST(StandingFigure, PartsLieWhereTheyShould) {
    // Captureless lambdas convert to the function pointer figureBox takes; the always-true ones
    // turn the box into every non-white pixel within the given rows.
    const std::pair<std::string, Rect> table[] = {
        {"hair", boxOf("g1", [](Colour c) { return !isSkin(c); }, {0, 161, 0, 76})},
        {"face", boxOf("g1", isSkin, {0, 161, 55, 76})},
        {"scarf and cape", boxOf("g1", isBlue)},
        {"chest detail", boxOf("g1", is<0x747474>)},
        {"buckle", boxOf("g1", is<0x808080>)},
        {"left glove", boxOf("g1", is<0x555555>, {0, 72, 89, 151})},
        {"right glove", boxOf("g1", is<0x555555>, {78, 161, 89, 151})},
        {"shorts", boxOf("g1", [](Colour) { return true; }, {0, 161, 97, 104})},
        {"shins", boxOf("g1", isSkin, {0, 161, 100, 151})},
        {"boots", boxOf("g1", [](Colour) { return true; }, {0, 161, 106, 151})},
    };
    const std::map<std::string, Rect> expected = {
        {"hair", {66, 84, 55, 75}},           {"face", {68, 81, 65, 76}},
        {"scarf and cape", {68, 82, 77, 89}}, {"chest detail", {75, 76, 84, 86}},
        {"buckle", {75, 76, 89, 91}},         {"left glove", {65, 68, 90, 95}},
        {"right glove", {82, 85, 90, 95}},    {"shorts", {67, 83, 97, 104}},
        {"shins", {70, 80, 105, 105}},        {"boots", {67, 83, 106, 112}},
    };
    for (const auto& [part, box] : table)
        EXPECT_EQ(describe(box), describe(expected.at(part))) << part;
    const auto& g1 = picture("g1");
    // Lit from the viewer's right: the hair's highlights on its right half, its deepest
    // shadow on the left.
    EXPECT_GE(boxOf("g1", is<0xFFFBCE>).left, 75);
    EXPECT_LT(boxOf("g1", is<0x94514A>).right, 75);
    const Rect hair = boxOf("g1", isHair);
    EXPECT_GE(hair.top, 55);
    EXPECT_LE(hair.bottom, 75);
    // Column 75 is the darkest brown from row 96 to 103, the crease of the shorts, and white at
    // row 105, between the shins.
    for (int y = 96; y <= 103; ++y)
        EXPECT_EQ(g1.at(75, y), 0x774B0Bu) << "crease at row " << y;
    EXPECT_EQ(g1.at(75, 105), kWhite);
    // iota(67, 84) covers columns 67-83; rows 95 and 104 must each hold at least one of the two
    // lighter browns of the shorts.
    for (int y : {95, 104}) {
        const auto shorts = std::ranges::count_if(std::views::iota(67, 84), [&](int x) {
            return g1.at(x, y) == 0x97600D || g1.at(x, y) == 0x87560C;
        });
        EXPECT_GT(shorts, 0) << "shorts on row " << y;
    }
    // Row 105 is skin at columns 70-80 except column 75.
    for (int x = 70; x <= 80; ++x)
        EXPECT_EQ(isSkin(g1.at(x, 105)), x != 75) << "shin at column " << x;
}

} // namespace
