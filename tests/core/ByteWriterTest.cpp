/*
 * Tests ByteWriter, which appends little-endian fields to a caller's byte vector after whatever it
 * already holds and patches fields in place. It also checks that what it writes is what ByteReader
 * reads back.
 */
#include "app/ByteWriter.h"
#include "app/ByteReader.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

TEST(ByteWriter, AppendsLittleEndianFieldsToWhatIsThere) {
    Bytes out{0xEE};
    app::ByteWriter w(out);
    w.u8(0xAB);
    w.u16(0x1234);
    w.u32(0x12345678);
    w.i16(-2);
    w.i32(-3);
    w.text("hi");
    w.bytes(Bytes{9, 8});
    // The fields above leave 18 bytes, the leading 0xEE included, so this pads one zero; zerosTo
    // counts from the start of the vector, not from where the writer began.
    w.zerosTo(19);
    w.zerosTo(5); // already longer: nothing
    EXPECT_EQ(out, (Bytes{0xEE, 0xAB, 0x34, 0x12, 0x78, 0x56, 0x34, 0x12, 0xFE, 0xFF, 0xFD, 0xFF, 0xFF, 0xFF,
                          'h', 'i', 9, 8, 0}));
    EXPECT_EQ(w.size(), out.size());
}

TEST(ByteWriter, RewritesFieldsAlreadyWrittenAndRefusesToRewritePastThem) {
    Bytes out(6, 0);
    app::ByteWriter w(out);
    w.u32At(2, 0xA1B2C3D4);
    w.u8At(0, 7);
    EXPECT_EQ(out, (Bytes{7, 0, 0xD4, 0xC3, 0xB2, 0xA1}));
    EXPECT_THROW(w.u32At(3, 1), std::out_of_range);
    EXPECT_THROW(w.u8At(6, 1), std::out_of_range);
    // An offset near the largest size_t must still throw, so the field's end must not wrap round
    // past the bounds test.
    EXPECT_THROW(w.u32At(std::numeric_limits<std::size_t>::max() - 1, 1), std::out_of_range);
    EXPECT_EQ(out, (Bytes{7, 0, 0xD4, 0xC3, 0xB2, 0xA1}));
}

TEST(ByteWriter, WhatItWritesReadsBack) {
    Bytes out;
    app::ByteWriter w(out);
    for (std::int32_t v :
         {0, 1, -1, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()}) {
        w.i32(v);
        // The 16-bit cast keeps the low half: INT32_MIN becomes 0 and INT32_MAX becomes -1.
        w.i16(static_cast<std::int16_t>(v));
    }
    app::ByteReader in(out);
    for (std::int32_t v :
         {0, 1, -1, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()}) {
        EXPECT_EQ(in.i32(), v);
        EXPECT_EQ(in.i16(), static_cast<std::int16_t>(v));
    }
    EXPECT_EQ(in.remaining(), 0u);
    EXPECT_FALSE(in.overrun());
}

} // namespace
