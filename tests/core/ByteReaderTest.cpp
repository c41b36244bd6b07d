/*
 * Tests the little-endian ByteReader: fields read in turn from a chosen start offset. It also
 * checks that a read which does not fit returns zero, moves the position to the end and leaves the
 * reader overrun for good.
 */
#include "app/ByteReader.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

TEST(ByteReader, ReadsLittleEndianFieldsInTurn) {
    // Laid out as u16 0x1234, u32 0x12345678, i16 -2 (FE FF), i32 -3 (FD FF FF FF), one byte 0xAB
    // read first by peek and then by u8, and the text "hi".
    const Bytes bytes{0x34, 0x12, 0x78, 0x56, 0x34, 0x12, 0xFE, 0xFF, 0xFD, 0xFF, 0xFF, 0xFF, 0xAB, 'h', 'i'};
    app::ByteReader in(bytes);
    EXPECT_EQ(in.u16(), 0x1234);
    EXPECT_EQ(in.u32(), 0x12345678u);
    EXPECT_EQ(in.i16(), -2);
    EXPECT_EQ(in.i32(), -3);
    EXPECT_EQ(in.peek(), 0xAB);
    EXPECT_EQ(in.u8(), 0xAB);
    EXPECT_EQ(in.text(2), "hi");
    // Peek does not move the position, so the reads above account for all 15 bytes.
    EXPECT_EQ(in.position(), bytes.size());
    EXPECT_FALSE(in.overrun());
}

TEST(ByteReader, StartsWhereItIsToldAndReadsTheHighBitsUnsigned) {
    const Bytes bytes{0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0x80};
    EXPECT_EQ(app::ByteReader(bytes, 2).u32(), 0xFFFFFFFFu);
    EXPECT_EQ(app::ByteReader(bytes, 2).i32(), -1);
    // From offset 5 only FF and 80 remain, read low byte first as 0x80FF.
    EXPECT_EQ(app::ByteReader(bytes, 5).u16(), 0x80FF);
    EXPECT_EQ((app::ByteReader(bytes, 4).array<3>()), (std::array<std::uint8_t, 3>{0xFF, 0xFF, 0x80}));
}

// A read that does not fit reads nothing, yields zero and stays failed; one that fits exactly is fine.
TEST(ByteReader, AReadPastTheEndYieldsZeroAndLeavesTheReaderOverrun) {
    const Bytes bytes{1, 2, 3, 4, 5};
    struct Case {
        const char* name;
        std::size_t from;
        std::function<std::uint64_t(app::ByteReader&)> read;
        bool fits;
    };
    // In five bytes, a u32 from offset 1 covers bytes 1 to 4 and just fits, while from offset 2 it
    // would need a sixth byte.
    const Case cases[] = {
        {"u32 that fits exactly", 1, [](app::ByteReader& r) { return r.u32(); }, true},
        {"u32 one byte short", 2, [](app::ByteReader& r) { return r.u32(); }, false},
        {"u16 at the end", 5, [](app::ByteReader& r) { return r.u16(); }, false},
        {"u8 at the end", 5, [](app::ByteReader& r) { return r.u8(); }, false},
        {"peek at the end", 5, [](app::ByteReader& r) { return r.peek(); }, false},
        {"bytes beyond the end", 0, [](app::ByteReader& r) { return r.bytes(6).size(); }, false},
        {"text beyond the end", 4, [](app::ByteReader& r) { return r.text(2).size(); }, false},
        {"array beyond the end", 3, [](app::ByteReader& r) { return r.array<3>()[0]; }, false},
        {"start beyond the end", 6, [](app::ByteReader& r) { return r.u8(); }, false},
        {"skip beyond the end", 0,
         [](app::ByteReader& r) {
             r.skip(6);
             return r.u8();
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        app::ByteReader in(bytes, c.from);
        const std::uint64_t value = c.read(in);
        EXPECT_EQ(in.overrun(), !c.fits);
        if (c.fits) continue;
        EXPECT_EQ(value, 0u);
        // A failed read leaves the position at the end rather than where it started, so no later
        // read gets real data.
        EXPECT_EQ(in.position(), bytes.size());
        EXPECT_FALSE(in.has(1));
        in.seek(0); // a failed reader stays failed, wherever it goes next
        EXPECT_TRUE(in.overrun());
    }
}

TEST(ByteReader, HasAndRemainingCountWhatIsLeft) {
    const Bytes bytes{1, 2, 3};
    app::ByteReader in(bytes);
    EXPECT_TRUE(in.has(3));
    EXPECT_FALSE(in.has(4));
    in.skip(2);
    EXPECT_EQ(in.remaining(), 1u);
    EXPECT_TRUE(in.has(1));
    EXPECT_FALSE(in.has(2));
    EXPECT_EQ(in.bytes(1).size(), 1u);
    // An empty request fits even at the very end.
    EXPECT_TRUE(in.has(0));
    EXPECT_FALSE(in.overrun());
}

} // namespace
