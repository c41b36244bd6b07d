// The built stream of Form1 as the program reads it: header, record sizes and framing, whole
// records byte for byte, the window table entry, and that reading and writing it are inverse.
#include "StreamWalk.h"

#include "app/LayoutFormat.h"
#include "app/LayoutReader.h"
#include "assets/Form1Design.h"
#include "tools/layout/LayoutWriter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <numeric>

namespace {

using namespace app::layout;
using namespace layout_test;
using Bytes = std::vector<std::uint8_t>;

// Evaluated at compile time; the window record's size is 70 plus this length, and the stream's
// length and total size shift with it.
constexpr std::size_t kCaptionLength = std::char_traits<char>::length("Ostrevel");

// One row per record; markersBefore are the marker bytes directly before the record, size is the
// value of its four-byte size field, and tabIndex is the int16 value of opcode 0x12.
struct ExpectedRecord {
    Bytes markersBefore;
    int id;
    const char* name;
    RecordKind kind;
    std::uint32_t size;
    Bytes opcodes;
    int tabIndex; // -1: none
};

// The records of the stream in order: the markers before each, its id, name, kind and size, the
// opcodes of its properties and its tab index.
const std::vector<ExpectedRecord>& expectedRecords() {
    // The six opcodes of each frame box, shared by the twelve frames under Picture1 and by guy.
    const Bytes frame{0x03, 0x05, 0x12, 0x1A, 0x23, 0x24};
    // Frame box sizes differ only by name length, one byte per character: "b" gives 74275,
    // two-letter names 74276, three-letter names 74277. Timer1 follows 02, which closes Picture1's
    // children, then 03 for the next sibling; title and w4 open their parents' child lists with
    // 01.
    static const std::vector<ExpectedRecord> rows{
        {{},
         0,
         "Form1",
         RecordKind::window,
         70 + kCaptionLength,
         {0x01, 0x03, 0x19, 0x22, 0x23, 0x24, 0x26, 0x27, 0x35, 0x41, 0x46},
         -1},
        {{0x01}, 1, "title", RecordKind::pictureBox, 34601, {0x03, 0x05, 0x0A, 0x12, 0x1A, 0x23, 0x24}, 15},
        {{0x03}, 2, "Picture1", RecordKind::pictureBox, 74280, {0x03, 0x05, 0x0A, 0x12, 0x1A}, 1},
        {{0x01}, 3, "w4", RecordKind::pictureBox, 74276, frame, 13},
        {{0x03}, 4, "w3", RecordKind::pictureBox, 74276, frame, 12},
        {{0x03}, 5, "w1", RecordKind::pictureBox, 74276, frame, 11},
        {{0x03}, 6, "w2", RecordKind::pictureBox, 74276, frame, 10},
        {{0x03}, 7, "b4", RecordKind::pictureBox, 74276, frame, 9},
        {{0x03}, 8, "b3", RecordKind::pictureBox, 74276, frame, 8},
        {{0x03}, 9, "b2", RecordKind::pictureBox, 74276, frame, 7},
        {{0x03}, 10, "b1", RecordKind::pictureBox, 74276, frame, 6},
        {{0x03}, 11, "b", RecordKind::pictureBox, 74275, frame, 5},
        {{0x03}, 12, "g11", RecordKind::pictureBox, 74277, frame, 4},
        {{0x03}, 13, "g12", RecordKind::pictureBox, 74277, frame, 3},
        {{0x03}, 14, "g1", RecordKind::pictureBox, 74276, frame, 2},
        {{0x02, 0x03}, 15, "Timer1", RecordKind::timer, 31, {0x03, 0x07, 0x08}, -1},
        {{0x03}, 16, "guy", RecordKind::pictureBox, 74277, frame, 0},
        {{0x03}, 17, "label", RecordKind::label, 48, {0x05, 0x12, 0x14, 0x1F, 0x25}, 14},
    };
    return rows;
}

Bytes slice(std::span<const std::uint8_t> s, std::size_t at, std::size_t n) {
    // at + n must not exceed the span's size.
    return Bytes(s.begin() + static_cast<std::ptrdiff_t>(at),
                 s.begin() + static_cast<std::ptrdiff_t>(at + n));
}

Bytes concat(std::initializer_list<Bytes> parts) {
    Bytes out;
    for (const Bytes& p : parts)
        out.insert(out.end(), p.begin(), p.end());
    return out;
}
Bytes text(const char* s) {
    // No terminating zero is copied, so expected byte strings add the name's 00 themselves.
    return Bytes(s, s + std::strlen(s));
}

// Records in stream order, depth first, from a read description.
void flatten(const Record& r, std::vector<const Record*>& out) {
    // Parent before children, depth first, which is the order records stand in the stream, so
    // index i lines up with expectedRecords.
    out.push_back(&r);
    for (const Record& c : r.children)
        flatten(c, out);
}

class StoredStream : public ::testing::Test {
protected:
    std::span<const std::uint8_t> stream = embeddedStream();
};

TEST_F(StoredStream, LengthAndTotalsAddUp) {
    // With an 8-byte caption, 1,074,733 + 8 = 1,074,741, and the total at 89 is 1,074,741 - 89 =
    // 1,074,652.
    EXPECT_EQ(stream.size(), 1'074'733u + kCaptionLength);
    EXPECT_EQ(stream.size(), 1'074'741u);
    EXPECT_EQ(get32(stream, 89), 1'074'644u + kCaptionLength);
    EXPECT_EQ(get32(stream, 89), stream.size() - 89);

    std::uint32_t controls = 0;
    for (const ExpectedRecord& r : expectedRecords())
        if (r.id != 0) controls += r.size;
    EXPECT_EQ(controls, 1'074'550u);
    // 89-byte header + 4-byte total + 78-byte window record + 1,074,550 bytes of controls + 20
    // marker bytes = 1,074,741; the 20 are the marker counts checked in the framing test, 2 + 2 +
    // 15 + 1.
    EXPECT_EQ(89 + 4 + (70 + kCaptionLength) + controls + 20, stream.size());
}

TEST_F(StoredStream, HeaderFields) {
    // FF CC, the two-byte format field 0x0031 in little-endian order, then the control count 17 at
    // offset 4.
    EXPECT_EQ(slice(stream, 0, 5), (Bytes{0xFF, 0xCC, 0x31, 0x00, 17}));
    // The three 16-byte ids fill 5..52, and 53..88 must be zero up to the total size at 89.
    const Bytes zeros = slice(stream, 53, 36);
    EXPECT_TRUE(std::all_of(zeros.begin(), zeros.end(), [](std::uint8_t b) { return b == 0; }));
    const auto design = assets::form1Design(builtPicture);
    EXPECT_EQ(slice(stream, 5, 16), Bytes(design.typeId.begin(), design.typeId.end()));
    EXPECT_EQ(slice(stream, 21, 16), Bytes(design.interfaceId.begin(), design.interfaceId.end()));
    EXPECT_EQ(slice(stream, 37, 16), Bytes(design.kindId.begin(), design.kindId.end()));
}

TEST_F(StoredStream, RecordsStandInOrderWithTheirSizesAndMarkers) {
    const Framing f = walkFraming(stream);
    const auto& rows = expectedRecords();
    ASSERT_EQ(f.records.size(), rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(rows[i].name);
        EXPECT_EQ(f.records[i].name, rows[i].name);
        EXPECT_EQ(f.records[i].size, rows[i].size);
        EXPECT_EQ(f.records[i].markers, rows[i].markersBefore);
        EXPECT_EQ(stream[f.records[i].offset + 4], rows[i].id);
        // Every record ends with FF just before the byte its size points at.
        EXPECT_EQ(stream[f.records[i].offset + f.records[i].size - 1], 0xFF);
    }
    EXPECT_EQ(f.trailingMarkers, (Bytes{0x02, 0x04}));
    EXPECT_EQ(f.end, stream.size());
    // Two 01s open the window's and Picture1's children, two 02s close them, fifteen 03s separate
    // siblings and one 04 ends the window.
    EXPECT_EQ(f.markerCounts, (std::map<std::uint8_t, int>{{0x01, 2}, {0x02, 2}, {0x03, 15}, {0x04, 1}}));
    // Picture1's size covers its own record only: its child list opens right after it.
    const RecordAt& container = recordNamed(f, "Picture1");
    EXPECT_EQ(stream[container.offset + container.size], 0x01);
}

TEST_F(StoredStream, ReadsAsTheExpectedRecords) {
    const auto d = app::readLayout(stream);
    ASSERT_TRUE(d) << d.error().message();
    std::vector<const Record*> records;
    flatten(d->window, records);
    const auto& rows = expectedRecords();
    ASSERT_EQ(records.size(), rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(rows[i].name);
        EXPECT_EQ(records[i]->id, rows[i].id);
        EXPECT_EQ(records[i]->name, rows[i].name);
        EXPECT_EQ(records[i]->kind, rows[i].kind);
        Bytes opcodes;
        for (const Property& p : records[i]->properties)
            opcodes.push_back(p.opcode);
        EXPECT_EQ(opcodes, rows[i].opcodes);
        const auto tab = records[i]->get<std::int16_t>(0x12);
        // An absent 0x12 yields an empty optional, which value_or turns into the rows' -1.
        EXPECT_EQ(tab.value_or(-1), rows[i].tabIndex);
    }
    // Containers: the window holds title, Picture1, Timer1, guy, label; Picture1 the twelve frames.
    ASSERT_EQ(d->window.children.size(), 5u);
    // children[1] is Picture1, the window's second child.
    EXPECT_EQ(d->window.children[1].children.size(), 12u);
}

// Dropping the bitmap files leaves every decoded picture as it was and keeps no file byte.
TEST_F(StoredStream, DroppingPictureFilesKeepsThePictures) {
    const auto kept = app::readLayout(stream);
    const auto dropped = app::readLayout(stream, app::PictureFiles::drop);
    ASSERT_TRUE(kept && dropped);
    std::vector<const Record*> a, b;
    flatten(kept->window, a);
    flatten(dropped->window, b);
    ASSERT_EQ(a.size(), b.size());
    int pictures = 0;
    for (std::size_t i = 0; i < a.size(); ++i) {
        SCOPED_TRACE(a[i]->name);
        // Records are paired by depth-first index, which matches because flatten orders both reads
        // alike.
        const auto p = a[i]->get<PictureValue>(picture_op::picture);
        const auto q = b[i]->get<PictureValue>(picture_op::picture);
        ASSERT_EQ(p.has_value(), q.has_value());
        if (!p) continue;
        ++pictures;
        // With files kept the bitmap bytes are stored; with drop they are empty while the decoded
        // picture remains and compares equal.
        EXPECT_FALSE(p->file.empty());
        EXPECT_TRUE(q->file.empty());
        ASSERT_TRUE(p->picture && q->picture);
        EXPECT_EQ(*p->picture, *q->picture);
    }
    // title, Picture1, the twelve frames and guy.
    EXPECT_EQ(pictures, 15);
}

TEST_F(StoredStream, Timer1AFrameBoxAndTheEndByteForByte) {
    const Framing f = walkFraming(stream);
    const RecordAt& timer = recordNamed(f, "Timer1");
    // The 33 bytes are the 02 and 03 markers and Timer1's whole 31-byte record: size 0x1F, id 15,
    // name length 6, name and zero, kind 0x0B, then opcodes 03, 07 and 08 with four-byte values,
    // and the closing FF.
    EXPECT_EQ(slice(stream, timer.offset - 2, 33),
              concat({{0x02, 0x03, 0x1F, 0x00, 0x00, 0x00, 0x0F, 0x06, 0x00},
                      text("Timer1"),
                      {0x00, 0x0B, 0x03, 0x3C, 0x00, 0x00, 0x00, 0x07, 0xA5, 0x00, 0x00, 0x00, 0x08, 0xB4,
                       0x00, 0x00, 0x00, 0xFF}}));

    const RecordAt& w4 = recordNamed(f, "w4");
    // The 01 that opens Picture1's children, then w4's size, id 3, name, kind and opcode 03, and
    // the picture value: picture length 74238, a four-byte tag, bitmap length 74230, and the
    // bitmap's first bytes ending in its own file size, again 74230; the picture length exceeds
    // the bitmap length by the 8 bytes of tag and length.
    EXPECT_EQ(slice(stream, w4.offset - 1, 31),
              concat({{0x01, 0x24, 0x22, 0x01, 0x00, 0x03, 0x02, 0x00},
                      text("w4"),
                      {0x00, 0x00, 0x03, 0xFE, 0x21, 0x01, 0x00, 0x6C, 0x74, 0x00, 0x00,
                       0xF6, 0x21, 0x01, 0x00, 0x42, 0x4D, 0xF6, 0x21, 0x01, 0x00}}));

    // The stream's last 20 bytes: label's opcode 0x25 with its font value and face name, the FF
    // closing label, the 02 closing Form1's children and the 04 ending the window.
    EXPECT_EQ(slice(stream, stream.size() - 20, 20),
              concat({{0x25, 0x01, 0x00, 0x00, 0x00, 0x90, 0x01, 0x80, 0xA9, 0x03, 0x00, 0x05},
                      text("Quill"),
                      {0xFF, 0x02, 0x04}}));
}

TEST_F(StoredStream, NegativePositionsAreTwosComplementAndTrueIsFF) {
    const Framing f = walkFraming(stream);
    // A frame box: size, id, name (2 + k + 1), kind, then 03 with a picture value of 74,238 + 4
    // bytes, then 05 and the rectangle.
    const RecordAt& g1 = recordNamed(f, "g1");
    // For the two-letter g1 the sum is offset + 74,254, landing on opcode 05.
    const std::size_t g1Rect = g1.offset + 4 + 1 + (2 + 2 + 1) + 1 + 1 + (74'238 + 4);
    // 09 F7 is the little-endian 0xF709, the two's complement form of -2295.
    EXPECT_EQ(slice(stream, g1Rect, 5), (Bytes{0x05, 0x09, 0xF7, 0x3D, 0xFF}));
    const RecordAt& label = recordNamed(f, "label");
    // label's opcode 05 sits right after its kind; 79 FF is the little-endian 0xFF79, which is
    // -135.
    EXPECT_EQ(slice(stream, label.offset + 4 + 1 + (2 + 5 + 1) + 1, 3), (Bytes{0x05, 0x79, 0xFF}));

    // Every box with AutoSize ends its entries with 23 FF 24 00, then FF.
    int autoSized = 0;
    for (const RecordAt& r : f.records) {
        // These four records lack the AutoSize pair; the remaining 14 are title, the twelve frames
        // and guy.
        if (r.name == "Form1" || r.name == "Picture1" || r.name == "Timer1" || r.name == "label") continue;
        SCOPED_TRACE(r.name);
        // A record's last five bytes are 23 FF (true stored as FF), 24 00 and the closing FF.
        EXPECT_EQ(slice(stream, r.offset + r.size - 5, 5), (Bytes{0x23, 0xFF, 0x24, 0x00, 0xFF}));
        ++autoSized;
    }
    EXPECT_EQ(autoSized, 14);
}

TEST_F(StoredStream, WindowTableEntryFields) {
    const app::WindowTableEntry& e = announce::embeddedProgram().windowTable[0];
    EXPECT_EQ(announce::embeddedProgram().windowCount, 1u);
    EXPECT_EQ(get32(e, 0), 80u);
    // Bytes 4..19 repeat the stream's typeId from header offset 5.
    EXPECT_EQ(slice(e, 4, 16), slice(stream, 5, 16));
    EXPECT_EQ(slice(e, 20, 20), Bytes(20, 0));
    EXPECT_EQ(get32(e, 40), 0x890u);
    EXPECT_EQ(slice(e, 44, 20), Bytes(20, 0));
    // Offset 64 holds the stream's length.
    EXPECT_EQ(get32(e, 64), stream.size());
    EXPECT_EQ(get32(e, 68), 0u);
    // The stream's place relative to the entry itself: position-independent.
    EXPECT_EQ(reinterpret_cast<const std::uint8_t*>(&e) + static_cast<std::int32_t>(get32(e, 72)),
              stream.data());
    EXPECT_EQ(get32(e, 76), 76u);
    // The build tree's copies are what got embedded.
    EXPECT_TRUE(readFile(OSTREVEL_LAYOUT_TABLE) == Bytes(e.begin(), e.end()));
    EXPECT_TRUE(readFile(OSTREVEL_LAYOUT_STREAM) == Bytes(stream.begin(), stream.end()));
}

TEST_F(StoredStream, WritingWhatWasReadGivesBackTheSameBytes) {
    const auto d = app::readLayout(stream);
    ASSERT_TRUE(d) << d.error().message();
    const auto written = layout_writer::writeLayout(*d);
    ASSERT_TRUE(written) << written.error();
    // Writing the read description must reproduce the stream exactly, so any field the reader
    // dropped or altered would show here.
    EXPECT_TRUE(std::equal(written->begin(), written->end(), stream.begin(), stream.end()));
}

TEST_F(StoredStream, EmbeddedProgramReadsBackAsTheDesignWithEveryPictureDecoded) {
    // readWindow reaches the stream through entry 0 of the window table and must give back the
    // design that built it.
    const auto d = app::readWindow(announce::embeddedProgram(), 0);
    ASSERT_TRUE(d) << d.error().message();
    EXPECT_TRUE(*d == assets::form1Design(builtPicture));

    std::vector<const Record*> records;
    flatten(d->window, records);
    int pictures = 0;
    for (const Record* r : records) {
        const auto picture = r->get<PictureValue>(0x03);
        if (r->kind != RecordKind::pictureBox || !picture) continue;
        SCOPED_TRACE(r->name);
        ASSERT_NE(picture->picture, nullptr);
        const bool logo = r->name == "title";
        // title's picture is 130 by 88; every other picture is 162 by 152.
        EXPECT_EQ(picture->picture->width, logo ? 130 : 162);
        EXPECT_EQ(picture->picture->height, logo ? 88 : 152);
        ++pictures;
    }
    EXPECT_EQ(pictures, 15);
}

} // namespace
