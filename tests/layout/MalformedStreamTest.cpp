// One table of broken streams, each made from the built stream by one cut or corruption, and
// the offset and reason that the reader must reject it with.
#include "StreamWalk.h"

#include "app/LayoutReader.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using namespace layout_test;
using Bytes = std::vector<std::uint8_t>;

// Where things are in the built stream, found by the framing walk.
struct Places {
    // The untouched built stream; each case copies it before corrupting, so it stays whole for
    // every case and for computing expected offsets.
    Bytes stream;
    // Record offsets and sizes from walking the unbroken stream, so every offset computed from it
    // describes the stream before any corruption or erase.
    Framing framing;
    // Offset of the record's four-byte size field, which is the record's first byte.
    std::size_t at(const std::string& record) const { return recordNamed(framing, record).offset; }
    // A picture box's picture value: opcode 03 after size, id, name and kind.
    std::size_t picture(const std::string& record) const {
        // For the five-letter "title" this is at + 4 + 1 + 2 + 5 + 1 + 1 + 1 = at + 15: the size
        // field, the id, the two-byte name length, the name, its zero byte, the kind and the
        // opcode byte itself.
        return at(record) + 4 + 1 + 2 + record.size() + 1 + 1 + 1;
    }
    // The picture value opens with a four-byte picture length, a four-byte tag and a four-byte
    // bitmap length, so the bitmap file starts 12 bytes in; the cases that write at picture + 4
    // and picture + 8 rely on the same layout.
    std::size_t bitmap(const std::string& record) const { return picture(record) + 12; }
};

// Built on first call and shared by both tests; the static local is initialised only once, even if
// several threads call this.
const Places& places() {
    static const Places p = [] {
        const auto s = embeddedStream();
        Bytes bytes(s.begin(), s.end());
        Framing f = walkFraming(bytes);
        return Places{std::move(bytes), std::move(f)};
    }();
    return p;
}

// Keeps the window total size in step with the length, so the cut is found where it falls.
void cutKeepingTotal(Bytes& s, std::size_t length) {
    // Growing past the end fills with zero bytes, which the trailing-bytes case relies on.
    s.resize(length);
    // The total at 89..92 counts every byte after offset 89, so a cut to 171 writes 82. Below 93
    // the field is itself cut and is left alone. Keeping the total in step lets the reader reach
    // the real cut instead of stopping at offset 89 on a total that disagrees.
    if (length >= 93) put32(s, 89, static_cast<std::uint32_t>(length - 89));
}

// One broken stream: a trace name, the mutation applied to a fresh copy, the expected error offset
// computed from the unbroken stream's places, and a substring the error text must contain.
struct Case {
    const char* name;
    std::function<void(Bytes&, const Places&)> corrupt;
    std::function<std::size_t(const Places&)> offset;
    const char* reason; // a part of the error's text
};

// Returns the table, built once. Offsets 93 and 93 + 78 are the window record's start and end, its
// size being 78; Timer1 - 2 and Timer1 - 1 hold the 02 that closes Picture1's children and the 03
// before Timer1; the last 20 bytes are label's font value, its closing FF, then 02 and 04, so size
// - 19 is the font version, size - 13 the four-byte font size and size - 9 the face length.
const std::vector<Case>& cases() {
    using P = const Places&;
    // Worked cases: raising Timer1's name length from 6 to 7 makes the reader take "Timer1" and
    // its zero as the name, then find kind 0x0B at +14 where the zero belongs. b's picture length
    // 74239 calls for a bitmap length of 74231, the picture length less the 8 bytes of tag and
    // length, against the 74230 stored. Turning the 01 before w4 into 03 puts the frames under
    // Form1, so the 02 at Timer1 - 2 closes Form1 and the 03 after it stands where 04 belongs.
    static const std::vector<Case> table{
        // Cuts.
        {"empty", [](Bytes& s, P) { s.clear(); }, [](P) { return 0; }, "ends inside the header"},
        {"cut in header", [](Bytes& s, P) { s.resize(50); }, [](P) { return 50; }, "ends inside the header"},
        {"cut in total size", [](Bytes& s, P) { s.resize(91); }, [](P) { return 91; },
         "ends inside the window total size"},
        {"cut with total size unchanged", [](Bytes& s, P) { s.resize(100'000); }, [](P) { return 89; },
         "window total size"},
        {"cut in window name", [](Bytes& s, P) { cutKeepingTotal(s, 93 + 8); }, [](P) { return 93 + 8; },
         "ends inside the name in the window's record"},
        {"cut after window record", [](Bytes& s, P) { cutKeepingTotal(s, 93 + 78); },
         [](P) { return 93 + 78; }, "ends inside the marker after the window's record"},
        {"cut in title's picture length", [](Bytes& s, P p) { cutKeepingTotal(s, p.picture("title") + 3); },
         [](P p) { return p.picture("title") + 3; }, "ends inside the value of opcode 0x03 of \"title\""},
        {"cut in w4's bitmap", [](Bytes& s, P p) { cutKeepingTotal(s, p.bitmap("w4") + 40'000); },
         [](P p) { return p.bitmap("w4") + 40'000; }, "ends inside the value of opcode 0x03 of \"w4\""},
        {"cut in g1's properties", [](Bytes& s, P p) { cutKeepingTotal(s, p.at("g1") + 74'270); },
         [](P p) { return p.at("g1") + 74'270; }, "of \"g1\""},
        {"cut before Picture1's 02", [](Bytes& s, P p) { cutKeepingTotal(s, p.at("Timer1") - 2); },
         [](P p) { return p.at("Timer1") - 2; }, "ends inside the child list of \"Picture1\""},
        {"cut before Timer1's 03", [](Bytes& s, P p) { cutKeepingTotal(s, p.at("Timer1") - 1); },
         [](P p) { return p.at("Timer1") - 1; }, "ends inside the child list of \"Form1\""},
        {"cut in Timer1's interval", [](Bytes& s, P p) { cutKeepingTotal(s, p.at("Timer1") + 18); },
         [](P p) { return p.at("Timer1") + 18; }, "ends inside the value of opcode 0x03 of \"Timer1\""},
        {"cut in label's face name", [](Bytes& s, P p) { cutKeepingTotal(s, p.stream.size() - 5); },
         [](P p) { return p.stream.size() - 5; }, "ends inside the value of opcode 0x25 of \"label\""},
        {"cut before the window's 02", [](Bytes& s, P p) { cutKeepingTotal(s, p.stream.size() - 2); },
         [](P p) { return p.stream.size() - 2; }, "ends inside the child list of \"Form1\""},
        {"cut before 04", [](Bytes& s, P p) { cutKeepingTotal(s, p.stream.size() - 1); },
         [](P p) { return p.stream.size() - 1; }, "ends inside the end-of-window marker"},
        // Header.
        {"stream marker", [](Bytes& s, P) { s[1] = 0xCD; }, [](P) { return 0; }, "expected FF CC"},
        {"format field", [](Bytes& s, P) { s[2] = 0x32; }, [](P) { return 2; }, "format field 0x0032"},
        {"control count low", [](Bytes& s, P) { s[4] = 16; }, [](P) { return 4; },
         "control count 16 disagrees with the 17 control records"},
        {"control count high", [](Bytes& s, P) { s[4] = 18; }, [](P) { return 4; }, "control count 18"},
        {"total size", [](Bytes& s, P) { put32(s, 89, get32(s, 89) + 1); }, [](P) { return 89; },
         "window total size 1074653"},
        // Records.
        {"window record size", [](Bytes& s, P) { put32(s, 93, 77); }, [](P) { return 93; },
         "record size 77 of \"Form1\" disagrees with its 78 bytes"},
        {"window id", [](Bytes& s, P) { s[97] = 1; }, [](P) { return 97; }, "control id 1, expected 0"},
        {"window kind", [](Bytes& s, P) { s[93 + 13] = 0x00; }, [](P) { return 93 + 13; },
         "the window's record has kind 0x00"},
        {"control of the window's kind", [](Bytes& s, P p) { s[p.at("title") + 13] = 0x0D; },
         [](P p) { return p.at("title") + 13; }, "\"title\" has the window's kind"},
        {"unknown kind", [](Bytes& s, P p) { s[p.at("Timer1") + 14] = 0x02; },
         [](P p) { return p.at("Timer1") + 14; }, "kind 0x02 of \"Timer1\" is not a kind of control"},
        {"id out of order", [](Bytes& s, P p) { s[p.at("Timer1") + 4] = 16; },
         [](P p) { return p.at("Timer1") + 4; }, "control id 16, expected 15"},
        {"record size of a picture box", [](Bytes& s, P p) { put32(s, p.at("title"), 34'600); },
         [](P p) { return p.at("title"); }, "record size 34600 of \"title\" disagrees with its 34601 bytes"},
        {"container's size counting its children",
         [](Bytes& s, P p) { put32(s, p.at("Picture1"), 74'280 * 13); }, [](P p) { return p.at("Picture1"); },
         "record size 965640 of \"Picture1\""},
        // Opcodes.
        {"opcode not listed", [](Bytes& s, P p) { s[p.at("Timer1") + 20] = 0x09; },
         [](P p) { return p.at("Timer1") + 20; }, "opcode 0x09 is not listed for timer \"Timer1\""},
        {"opcode of another kind", [](Bytes& s, P p) { s[p.at("label") + 14] = 0x03; },
         [](P p) { return p.at("label") + 14; }, "opcode 0x03 is not listed for label \"label\""},
        {"opcode repeated", [](Bytes& s, P p) { s[p.at("Timer1") + 25] = 0x07; },
         [](P p) { return p.at("Timer1") + 25; }, "opcode 0x07 of \"Timer1\" follows 0x07"},
        {"opcodes out of order", [](Bytes& s, P p) { s[p.at("label") + 28] = 0x12; },
         [](P p) { return p.at("label") + 28; }, "opcode 0x12 of \"label\" follows 0x14"},
        {"end of properties missing", [](Bytes& s, P p) { s[p.at("Timer1") + 30] = 0x09; },
         [](P p) { return p.at("Timer1") + 30; }, "opcode 0x09 is not listed for timer"},
        // Values.
        {"boolean neither 00 nor FF",
         [](Bytes& s, P) { s[93 + 4 + 1 + 8 + 1 + 12 + 5 + 5 + 2 + 5 + 9 + 1] = 0x01; },
         [](P) { return 93 + 4 + 1 + 8 + 1 + 12 + 5 + 5 + 2 + 5 + 9 + 1; }, "boolean 0x01"},
        {"string without its zero byte", [](Bytes& s, P) { s[93 + 4 + 1 + 8 + 1 + 1 + 2 + 8] = '!'; },
         [](P) { return 93 + 4 + 1 + 8 + 1 + 1 + 2 + 8; },
         "zero byte ending the value of opcode 0x01 of \"Form1\""},
        {"name length too long", [](Bytes& s, P p) { s[p.at("Timer1") + 5] = 7; },
         [](P p) { return p.at("Timer1") + 14; },
         "found 0x0B where the zero byte ending the name in control record 15 belongs"},
        {"font version", [](Bytes& s, P p) { s[p.stream.size() - 19] = 2; },
         [](P p) { return p.stream.size() - 19; }, "font version 2"},
        {"font size one past the largest a label can show",
         [](Bytes& s, P p) { put32(s, p.stream.size() - 13, 32767 * 500 + 1); },
         [](P p) { return p.stream.size() - 13; },
         "font size 16383501 in the value of opcode 0x25 of \"label\""},
        {"font size of 10,000 points", [](Bytes& s, P p) { put32(s, p.stream.size() - 13, 100'000'000); },
         [](P p) { return p.stream.size() - 13; }, "is larger than any label can show"},
        {"font face length", [](Bytes& s, P p) { s[p.stream.size() - 9] = 200; },
         [](P p) { return p.stream.size(); }, "ends inside the value of opcode 0x25 of \"label\""},
        // Pictures.
        {"picture tag", [](Bytes& s, P p) { s[p.picture("title") + 4] = 0x6D; },
         [](P p) { return p.picture("title") + 4; }, "picture tag in the value of opcode 0x03 of \"title\""},
        {"picture length below its framing", [](Bytes& s, P p) { put32(s, p.picture("w2"), 7); },
         [](P p) { return p.picture("w2"); }, "picture length 7"},
        {"picture length past the end", [](Bytes& s, P p) { put32(s, p.picture("w2"), 0xFFFF'FFFF); },
         [](P p) { return p.stream.size(); }, "ends inside the value of opcode 0x03 of \"w2\""},
        {"picture length longer than its bitmap", [](Bytes& s, P p) { put32(s, p.picture("b"), 74'239); },
         [](P p) { return p.picture("b") + 8; },
         "bitmap length 74230 in the value of opcode 0x03 of \"b\" disagrees"},
        {"bitmap length", [](Bytes& s, P p) { put32(s, p.picture("guy") + 8, 74'229); },
         [](P p) { return p.picture("guy") + 8; }, "bitmap length 74229"},
        {"bitmap file size field", [](Bytes& s, P p) { put32(s, p.bitmap("g12") + 2, 74'231); },
         [](P p) { return p.bitmap("g12") + 2; }, "bitmap file size 74231"},
        {"bitmap that does not decode", [](Bytes& s, P p) { s[p.bitmap("Picture1") + 28] = 32; },
         [](P p) { return p.bitmap("Picture1"); }, "does not decode: bitmap bits per pixel"},
        {"bitmap with another type", [](Bytes& s, P p) { s[p.bitmap("w1")] = 'X'; },
         [](P p) { return p.bitmap("w1"); }, "does not decode"},
        // Markers.
        {"first child of the window", [](Bytes& s, P) { s[93 + 78] = 0x03; }, [](P) { return 93 + 78; },
         "found 0x03 where 01 (first child) or 04 (end of window) belongs"},
        {"first child of Picture1 missing", [](Bytes& s, P p) { s[p.at("w4") - 1] = 0x03; },
         [](P p) { return p.at("Timer1") - 1; }, "found 0x03 where 04 (end of window) belongs"},
        {"next sibling", [](Bytes& s, P p) { s[p.at("w3") - 1] = 0x05; }, [](P p) { return p.at("w3") - 1; },
         "found 0x05 where 03 (next sibling) or 02 (end of children of \"Picture1\") belongs"},
        {"end of Picture1's children missing",
         [](Bytes& s, P p) {
             // Removing the 02 that closes Picture1's children makes Timer1 and every later record
             // Picture1's children. The final 02 then closes Picture1, and the 04 after it stands
             // where Form1's 03 or 02 belongs, at old size - 2 because every later byte moved back
             // by one.
             s.erase(s.begin() + static_cast<std::ptrdiff_t>(p.at("Timer1") - 2));
             // The erase shortens the stream by one byte, so the total is rewritten to keep the
             // reader from stopping at offset 89 first.
             put32(s, 89, static_cast<std::uint32_t>(s.size() - 89));
         },
         [](P p) { return p.stream.size() - 2; },
         "found 0x04 where 03 (next sibling) or 02 (end of children of \"Form1\") belongs"},
        {"end of window", [](Bytes& s, P) { s.back() = 0x02; }, [](P p) { return p.stream.size() - 1; },
         "found 0x02 where 04 (end of window) belongs"},
        {"bytes after the end", [](Bytes& s, P p) { cutKeepingTotal(s, p.stream.size() + 3); },
         [](P p) { return p.stream.size(); }, "3 bytes after the end-of-window marker"},
        {"bytes after the end, total size unchanged", [](Bytes& s, P) { s.push_back(0x04); },
         [](P) { return 89; }, "window total size"},
    };
    return table;
}

TEST(MalformedStream, EachIsRejectedAtItsOffsetWithItsReason) {
    const Places& p = places();
    // Checked first so that any failure below comes from the corruption alone and not from the
    // built stream.
    ASSERT_TRUE(app::readLayout(p.stream)) << "the unbroken stream must read";
    for (const Case& c : cases()) {
        SCOPED_TRACE(c.name);
        // A fresh copy per case keeps one corruption from leaking into the next.
        Bytes s = p.stream;
        c.corrupt(s, p);
        const auto result = app::readLayout(s);
        // A stream that still reads ends the whole test here, since ASSERT returns from the test
        // body, and error() would not be valid on it.
        ASSERT_FALSE(result);
        // The error must be charged to the stream's bytes, not to another source the error type
        // can name.
        EXPECT_EQ(result.error().source, app::LayoutError::Source::stream);
        EXPECT_EQ(result.error().offset, c.offset(p)) << result.error().message();
        // Reasons are substrings, so a case can pin only the distinctive part of a longer message;
        // message() is printed on failure to show the full text.
        EXPECT_NE(result.error().what.find(c.reason), std::string::npos) << result.error().message();
    }
}

// Every cut of the stream's framing fails at the cut, never reads past it.
TEST(MalformedStream, EveryCutThroughTheFramingEndsAtTheCut) {
    const Places& p = places();
    std::vector<std::size_t> cuts;
    // Every byte of the window record (93 to 170) and the next 12 bytes: the 01 marker and the
    // start of title's record.
    for (std::size_t i = 93; i < 93 + 90; ++i)
        cuts.push_back(i);
    // Per record: the marker before it, its size field, its id, the second name-length byte, a
    // byte twelve in, its closing FF and the byte just past it. For Form1, offset - 1 falls inside
    // the total size, where cutKeepingTotal leaves the field cut.
    for (const RecordAt& r : p.framing.records)
        for (std::size_t i : {r.offset - 1, r.offset, r.offset + 4, r.offset + 6, r.offset + 12,
                              r.offset + r.size - 1, r.offset + r.size})
            cuts.push_back(i);
    for (std::size_t cut : cuts) {
        SCOPED_TRACE(cut);
        Bytes s = p.stream;
        cutKeepingTotal(s, cut);
        const auto result = app::readLayout(s);
        ASSERT_FALSE(result);
        // The error offset must be the cut itself, the first missing byte.
        EXPECT_EQ(result.error().offset, cut) << result.error().message();
        EXPECT_NE(result.error().what.find("stream ends inside"), std::string::npos)
            << result.error().message();
    }
}

} // namespace
