// The reader and writer beyond Form1's own stream: nesting and count limits, locating a stream
// through a window table entry, and descriptions the writer refuses.
#include "SmallDesign.h"
#include "StreamWalk.h"

#include "app/LayoutReader.h"
#include "app/ProgramDescription.h"
#include "tools/layout/LayoutWriter.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using namespace app::layout;
using namespace layout_test;
using Bytes = std::vector<std::uint8_t>;

// Turns a writer refusal into an exception, so a test stops at once on a description it expected
// the writer to take.
Bytes written(const WindowDescription& d) {
    auto s = layout_writer::writeLayout(d);
    if (!s) throw std::runtime_error(s.error());
    return *s;
}

TEST(LayoutRoundTrip, SmallDesignWithEveryEncodingReadsBackAndWritesTheSameBytes) {
    const WindowDescription design = smallDesign();
    const Bytes stream = written(design);
    const auto read = app::readLayout(stream);
    ASSERT_TRUE(read) << read.error().message();
    EXPECT_EQ(*read, design);
    EXPECT_EQ(written(*read), stream);
    // The picture of the 3 x 3 box was decoded, not only copied.
    const auto picture = read->window.children[0].children[1].get<PictureValue>(0x03);
    ASSERT_TRUE(picture && picture->picture);
    EXPECT_EQ(picture->picture->width, 3);
    EXPECT_EQ(picture->picture->at(2, 2), 0x00FF8040u);
}

// The largest font size a label could show is read; one more is refused at the size's place.
TEST(LayoutLimits, FontSizeUpToTheTallestLabel) {
    // 32767 * 500 = 16383500 must be read back; 16383501 must be refused, with the error offset at
    // the 32-bit field that holds it, as get32 there returns the size.
    for (const std::uint32_t size : {32767u * 500, 32767u * 500 + 1}) {
        WindowDescription d = smallDesign();
        Record* label = nullptr;
        // A depth-first walk that keeps the last label it meets; std::function lets the lambda
        // call itself.
        const std::function<void(Record&)> find = [&](Record& r) {
            if (r.kind == RecordKind::label) label = &r;
            for (Record& c : r.children)
                find(c);
        };
        find(d.window);
        ASSERT_NE(label, nullptr);
        for (Property& p : label->properties)
            if (auto* font = std::get_if<FontValue>(&p.value)) font->size = size;
        const Bytes stream = written(d);
        const auto read = app::readLayout(stream);
        if (size == 32767u * 500) {
            ASSERT_TRUE(read) << read.error().message();
            EXPECT_EQ(*read, d);
        } else {
            ASSERT_FALSE(read);
            EXPECT_NE(read.error().what.find("larger than any label can show"), std::string::npos);
            EXPECT_EQ(get32(stream, read.error().offset), size);
        }
    }
}

// 255 controls each inside the one before: the deepest tree that 8-bit ids allow.
WindowDescription nested(int depth) {
    WindowDescription d = smallDesign();
    d.window.children.clear();
    Record* parent = &d.window;
    // Ids run 1 to depth in nesting order, and parent moves to the box just pushed. nested(256) is
    // used below only to show that the writer refuses it.
    for (int id = 1; id <= depth; ++id) {
        parent->children.push_back(
            Record{static_cast<std::uint8_t>(id), "n", RecordKind::pictureBox, {}, {}});
        parent = &parent->children.back();
    }
    return d;
}

TEST(LayoutLimits, TheDeepestNestingReadsBack) {
    const WindowDescription d = nested(255);
    const auto read = app::readLayout(written(d));
    ASSERT_TRUE(read) << read.error().message();
    EXPECT_EQ(*read, d);
}

TEST(LayoutLimits, A256thControlRecordIsRejectedWhereItStands) {
    Bytes s = written(nested(255));
    // Give the innermost box one more child just before the 255 closing 02 and the 04.
    const std::size_t at = s.size() - 256;
    const Bytes extra{0x01, 11, 0, 0, 0, 0x00, 0x01, 0x00, 'n', 0x00, 0x00, 0xFF, 0x02};
    s.insert(s.begin() + static_cast<std::ptrdiff_t>(at), extra.begin(), extra.end());
    // Offset 89 holds the size of the stream from there on (the "window total size" of the table
    // cases). It is rewritten so that the inserted record is not caught as a size mismatch before
    // the count.
    put32(s, 89, static_cast<std::uint32_t>(s.size() - 89));
    const auto read = app::readLayout(s);
    ASSERT_FALSE(read);
    // The error must point at at + 1, one byte into the inserted record.
    EXPECT_EQ(read.error().offset, at + 1);
    EXPECT_NE(read.error().what.find("more than 255 control records"), std::string::npos)
        << read.error().message();
    EXPECT_FALSE(layout_writer::writeLayout(nested(256)));
}

// A window table of one entry with its stream behind it, as the build lays them down.
struct Image {
    Bytes bytes;
    app::ProgramDescription program() const {
        // The front of bytes is read as the single WindowTableEntry, and the whole buffer is
        // passed as the program's data, so the table lies at the start of that data.
        return {1, reinterpret_cast<const app::WindowTableEntry*>(bytes.data()), bytes};
    }
};
Image image(const WindowDescription& d) {
    const Bytes stream = written(d);
    // 80 is the entry's size, and the stream is appended straight after the entry.
    const auto entry = layout_writer::windowTableEntry(d, static_cast<std::uint32_t>(stream.size()), 80);
    Image i{Bytes(entry.begin(), entry.end())};
    i.bytes.insert(i.bytes.end(), stream.begin(), stream.end());
    return i;
}

TEST(WindowTable, LocatesTheStreamThroughTheEntry) {
    const Image i = image(smallDesign());
    const auto read = app::readWindow(i.program(), 0);
    ASSERT_TRUE(read) << read.error().message();
    EXPECT_EQ(*read, smallDesign());
}

TEST(WindowTable, BrokenEntriesAreRejected) {
    struct Case {
        const char* name;
        std::function<void(Image&, app::ProgramDescription&)> corrupt;
        std::size_t index;
        app::LayoutError::Source source;
        std::size_t offset;
        std::string reason;
    };
    const std::size_t length = written(smallDesign()).size();
    // In the entry, byte 0 holds its size, byte 4 the type identifier, 64 the stream length and 72
    // the stream offset. Stream faults are reported at stream offsets, table faults at entry
    // offsets. Each reason is matched as a substring of what.
    const std::vector<Case> cases{
        {"index past the table", [](Image&, app::ProgramDescription&) {}, 1,
         app::LayoutError::Source::windowTable, 0, "no window 1 among the program's 1"},
        {"no table", [](Image&, app::ProgramDescription& p) { p.windowTable = nullptr; }, 0,
         app::LayoutError::Source::windowTable, 0, "no window 0"},
        {"entry size", [](Image& i, app::ProgramDescription&) { put32(i.bytes, 0, 81); }, 0,
         app::LayoutError::Source::windowTable, 0, "entry size 81, expected 80"},
        {"length one short",
         [&](Image& i, app::ProgramDescription&) {
             // One byte short still lies inside the data, so the table check passes and the
             // stream's own total size field at 89 catches it.
             put32(i.bytes, 64, static_cast<std::uint32_t>(length - 1));
         },
         0, app::LayoutError::Source::stream, 89, "window total size"},
        {"type identifier", [](Image& i, app::ProgramDescription&) { i.bytes[4] ^= 1; }, 0,
         app::LayoutError::Source::stream, 5, "disagrees with the window table entry"},
        // The entry's offset and length must keep the stream inside the program's data.
        {"offset far past the data",
         [](Image& i, app::ProgramDescription&) { put32(i.bytes, 72, 0x7FFFFFFF); }, 0,
         app::LayoutError::Source::windowTable, 72, "lies outside the program's"},
        {"offset far before the data",
         [](Image& i, app::ProgramDescription&) {
             put32(i.bytes, 72, static_cast<std::uint32_t>(-0x10000000));
         },
         0, app::LayoutError::Source::windowTable, 72, "lies outside the program's"},
        {"offset one byte before the data",
         [](Image& i, app::ProgramDescription&) { put32(i.bytes, 72, static_cast<std::uint32_t>(-1)); }, 0,
         app::LayoutError::Source::windowTable, 72, "lies outside the program's"},
        {"length one past the data",
         [&](Image& i, app::ProgramDescription&) {
             // The length field is changed, but the error is placed at offset 72 and gives the
             // length in its text.
             put32(i.bytes, 64, static_cast<std::uint32_t>(length + 1));
         },
         0, app::LayoutError::Source::windowTable, 72,
         "a stream of " + std::to_string(length + 1) + " bytes"},
        {"largest length", [](Image& i, app::ProgramDescription&) { put32(i.bytes, 64, 0xFFFFFFFF); }, 0,
         app::LayoutError::Source::windowTable, 72, "lies outside the program's"},
        {"offset and length that wrap round",
         [](Image& i, app::ProgramDescription&) {
             // In 32-bit arithmetic, 0x7FFFFFFF + 0x80000002 wraps round to 1, an end that would
             // seem to fall inside the data.
             put32(i.bytes, 72, 0x7FFFFFFF);
             put32(i.bytes, 64, 0x80000002);
         },
         0, app::LayoutError::Source::windowTable, 72, "lies outside the program's"},
        {"table outside the data",
         [](Image& i, app::ProgramDescription& p) { p.data = std::span(i.bytes).subspan(1); }, 0,
         app::LayoutError::Source::windowTable, 0, "the window table lies outside the program's data"},
        {"no data", [](Image&, app::ProgramDescription& p) { p.data = {}; }, 0,
         app::LayoutError::Source::windowTable, 0, "the window table lies outside the program's data"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Image i = image(smallDesign());
        app::ProgramDescription program = i.program();
        c.corrupt(i, program);
        const auto read = app::readWindow(program, c.index);
        ASSERT_FALSE(read);
        EXPECT_EQ(read.error().source, c.source);
        EXPECT_EQ(read.error().offset, c.offset);
        EXPECT_NE(read.error().what.find(c.reason), std::string::npos) << read.error().message();
    }
}

TEST(LayoutWriter, RefusesDescriptionsThatCannotBeWrittenAsTheyStand) {
    struct Case {
        const char* name;
        std::function<void(WindowDescription&)> change;
        const char* reason;
    };
    // Each change breaks one rule on smallDesign. Its window "W" lists opcodes 0x01 then 0x03, and
    // its second child is the timer "T", whose place gives id 4. The reason is matched as a
    // substring of the writer's error.
    const std::vector<Case> cases{
        {"id out of order", [](WindowDescription& d) { d.window.children[1].id = 7; },
         "\"T\" has id 7, its place gives 4"},
        {"opcode not listed", [](WindowDescription& d) { d.window.children[1].properties[1].opcode = 0x05; },
         "opcode 0x05 of \"T\" is not listed for a timer"},
        {"opcodes out of order",
         [](WindowDescription& d) { std::swap(d.window.properties[0], d.window.properties[1]); },
         "opcode 0x01 of \"W\" is out of ascending order"},
        {"value of another encoding",
         [](WindowDescription& d) { d.window.properties[1].value = std::int32_t{1}; },
         "opcode 0x03 of \"W\" holds a value of another encoding"},
        {"control of the window's kind",
         [](WindowDescription& d) { d.window.children[1].kind = RecordKind::window; },
         "\"T\" has the window's kind"},
        {"face name too long",
         [](WindowDescription& d) {
             // 256 bytes is one more than the face name may hold.
             std::get<FontValue>(d.window.children[2].properties[4].value).face.assign(256, 'x');
         },
         "face name longer than 255 bytes"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WindowDescription d = smallDesign();
        c.change(d);
        const auto s = layout_writer::writeLayout(d);
        ASSERT_FALSE(s);
        EXPECT_NE(s.error().find(c.reason), std::string::npos) << s.error();
    }
}

} // namespace
