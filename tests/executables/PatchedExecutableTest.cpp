// Copies of the executables with one value of their built-in layout damaged: the window table
// entry, the label's font, the timer's interval, the fields of a picture's header. Each copy ends
// with one line and a status from 1 to 127 before it writes a frame or opens a window.
#include "tests/support/Process.h"
#include "tests/support/ScratchFolder.h"

#include "app/ByteWriter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>

namespace {

using namespace std::chrono_literals;
using testing_support::entriesOf;
using testing_support::exitCode;
using testing_support::lineCount;
using testing_support::Process;
using testing_support::readBytes;
using testing_support::ScratchFolder;
using Bytes = std::vector<std::uint8_t>;

// The search starts at byte from. It gives npos when nothing matches, and callers check for that
// before using the result.
std::size_t find(const Bytes& in, const Bytes& what, std::size_t from = 0) {
    const auto at =
        std::search(in.begin() + static_cast<std::ptrdiff_t>(from), in.end(), what.begin(), what.end());
    return at == in.end() ? std::string::npos : static_cast<std::size_t>(at - in.begin());
}

Bytes le32(std::uint32_t v) {
    Bytes bytes;
    // The four bytes as ByteWriter::u32 lays them out. The longest-interval test checks that an
    // untouched timer value in the executable reads back in this same encoding.
    app::ByteWriter(bytes).u32(v);
    return bytes;
}

// Where the built layout lies in an executable.
struct Places {
    // This is found by searching the executable for the bytes of the OSTREVEL_LAYOUT_TABLE file.
    std::size_t entry = 0;  // the window table entry
    std::size_t stream = 0; // the stream's first byte
    // This is taken from the size of the OSTREVEL_LAYOUT_STREAM file, not read from the
    // executable.
    std::size_t streamLength = 0;

    // A named record's first picture bitmap: name, kind, opcode, n, tag, m, then the file.
    std::size_t bitmapOf(const Bytes& exe, const std::string& record) const {
        // The name length is stored as two bytes, the low one first, so this pattern only matches
        // names shorter than 256 characters.
        Bytes name{static_cast<std::uint8_t>(record.size()), 0};
        name.insert(name.end(), record.begin(), record.end());
        name.insert(name.end(), {0x00, 0x00, 0x03});
        const std::size_t at = find(exe, name, stream);
        // The search begins at the stream. The 12 bytes after the matched pattern are skipped to
        // land on the bitmap file's first byte, and npos stays npos.
        return at == std::string::npos ? at : at + name.size() + 12;
    }
};

// The entry is found by content, and the stream is expected to follow it directly. These are
// EXPECT checks, so the function still returns and callers must assert that entry is not npos.
Places locate(const Bytes& exe) {
    const Bytes entry = readBytes(OSTREVEL_LAYOUT_TABLE);
    const Bytes stream = readBytes(OSTREVEL_LAYOUT_STREAM);
    Places p;
    p.entry = find(exe, entry);
    p.stream = p.entry + entry.size();
    p.streamLength = stream.size();
    EXPECT_NE(p.entry, std::string::npos) << "the window table entry is not in the executable";
    EXPECT_TRUE(std::equal(stream.begin(), stream.end(), exe.begin() + static_cast<std::ptrdiff_t>(p.stream)))
        << "the stream does not follow the entry";
    return p;
}

struct Patch {
    const char* what;
    // This gets the executable because picture and timer positions are found by searching it.
    std::function<std::size_t(const Bytes& exe, const Places& p)> at; // where the new bytes go
    // This gets Places because some values depend on the stream length, such as the length one
    // short or one past.
    std::function<Bytes(const Places& p)> bytes;
    const char* says; // a part of the one line
};

const std::vector<Patch>& patches() {
    using P = const Places&;
    // This wraps fixed bytes as a bytes function that ignores Places.
    const auto is = [](Bytes bytes) { return [bytes](P) { return bytes; }; };
    // The offset of a field inside the named record's first bitmap file.
    const auto bitmapField = [](const char* record, std::size_t field) {
        return [record, field](const Bytes& exe, P p) { return p.bitmapOf(exe, record) + field; };
    };
    // The table is built once. Both bad entry lengths expect the same "byte 72" message as a bad
    // offset, while a length one short is expected to fail later, at the window's total size. The
    // font sizes appear in the expected text just as they are written.
    static const std::vector<Patch> table{
        {"entry offset far past the data", [](const Bytes&, P p) { return p.entry + 72; },
         is(le32(0x7FFFFFFF)), "window table entry, byte 72"},
        {"entry offset far before the data", [](const Bytes&, P p) { return p.entry + 72; },
         is(le32(static_cast<std::uint32_t>(-0x10000000))), "window table entry, byte 72"},
        {"entry length past the data", [](const Bytes&, P p) { return p.entry + 64; }, is(le32(0xFFFFFFFF)),
         "window table entry, byte 72"},
        {"entry length one past the stream", [](const Bytes&, P p) { return p.entry + 64; },
         [](P p) { return le32(static_cast<std::uint32_t>(p.streamLength + 1)); },
         "window table entry, byte 72"},
        {"entry length one short", [](const Bytes&, P p) { return p.entry + 64; },
         [](P p) { return le32(static_cast<std::uint32_t>(p.streamLength - 1)); }, "window total size"},
        {"font size of 5,000 points", [](const Bytes&, P p) { return p.stream + p.streamLength - 13; },
         is(le32(50'000'000)), "font size 50000000"},
        {"font size of 10,000 points", [](const Bytes&, P p) { return p.stream + p.streamLength - 13; },
         is(le32(100'000'000)), "font size 100000000"},
        {"negative timer interval",
         [](const Bytes& exe, P p) {
             // This finds the "Timer1" pattern and steps past its 9 bytes to the four-byte
             // interval. The longest-interval test asserts that this spot holds 60.
             return find(exe, {'T', 'i', 'm', 'e', 'r', '1', 0x00, 0x0B, 0x03}, p.stream) + 9;
         },
         is(le32(0xFFFFFFFF)), "interval -1 is negative"},
        {"picture width", bitmapField("title", 18), is(le32(0x7FFFFFFF)), "bitmap width"},
        {"picture height top-down", bitmapField("title", 22), is(le32(static_cast<std::uint32_t>(-88))),
         "bitmap height"},
        {"picture height zero", bitmapField("title", 22), is(le32(0)), "bitmap height"},
        {"picture bits per pixel", bitmapField("title", 28), is({32, 0}), "bitmap bits per pixel"},
        {"picture compression", bitmapField("title", 30), is(le32(1)), "bitmap compression"},
        {"picture pixel offset", bitmapField("title", 10), is(le32(0xFFFFFFFF)), "bitmap pixel offset"},
        {"picture file size", bitmapField("g1", 2), is(le32(0xFFFFFFFF)), "bitmap file size"},
        {"picture image size", bitmapField("g1", 34), is(le32(0)), "bitmap image size"},
        {"picture header size", bitmapField("g1", 14), is(le32(108)), "bitmap information header size"},
        {"picture planes", bitmapField("g1", 26), is({2, 0}), "bitmap planes"},
    };
    return table;
}

// For each patch, this writes a damaged copy under the program's own name, runs it with "OUT"
// replaced by a scratch frames folder, and expects it to end within 30 seconds. It must exit with
// status 1 to 127 and leave one stderr line that starts with the name, contains the patch's text,
// and comes with no frames written.
void checkEveryPatch(const char* executable, const std::string& program,
                     const std::vector<std::string>& args) {
    const Bytes exe = readBytes(executable);
    const Places places = locate(exe);
    // locate only records failures, so this stops before any patch is placed relative to npos.
    ASSERT_NE(places.entry, std::string::npos);
    ScratchFolder scratch("patched-" + program);
    for (const Patch& patch : patches()) {
        SCOPED_TRACE(patch.what);
        const std::size_t at = patch.at(exe, places);
        const Bytes bytes = patch.bytes(places);
        // A patch must lie wholly inside the file before any bytes are copied.
        ASSERT_LE(at + bytes.size(), exe.size());
        Bytes copy = exe;
        // Bytes equal to the ones already there would run the unpatched program and fail for the
        // wrong reason.
        ASSERT_FALSE(std::equal(bytes.begin(), bytes.end(), copy.begin() + static_cast<std::ptrdiff_t>(at)))
            << "the patch changes nothing";
        std::copy(bytes.begin(), bytes.end(), copy.begin() + static_cast<std::ptrdiff_t>(at));
        // Each patch overwrites the same file.
        const auto path = scratch / program;
        testing_support::writeBytes(path, copy);
        std::filesystem::permissions(path, std::filesystem::perms::owner_all);

        std::vector<std::string> argv{path.string()};
        argv.insert(argv.end(), args.begin(), args.end());
        // "OUT" is a placeholder for the scratch frames folder, which only the program could
        // create.
        for (auto& a : argv)
            if (a == "OUT") a = (scratch / "frames").string();
        Process p(argv);
        const auto status = p.wait(30s);
        ASSERT_TRUE(status) << "still running";
        const int code = exitCode(*status);
        EXPECT_GE(code, 1) << p.stderrText();
        EXPECT_LE(code, 127) << p.stderrText();
        const std::string& err = p.stderrText();
        EXPECT_EQ(lineCount(err), 1) << err;
        EXPECT_EQ(err.rfind(program + ": ", 0), 0u) << err;
        EXPECT_NE(err.find(patch.says), std::string::npos) << err;
        EXPECT_FALSE(std::filesystem::exists(scratch / "frames")) << "frames written";
    }
}

// Events 0-3 give the program frames to write if a damaged value went unnoticed.
TEST(PatchedExecutable, OstrevelFramesEndsInOneLineAndWritesNoFrame) {
    checkEveryPatch(OSTREVEL_FRAMES_EXE, "ostrevel-frames", {"--out", "OUT", "--events", "0-3"});
}

// The real program builds its window only once the display is open, so a timer's interval is
// checked only with a display; every failure comes before the window shows.
TEST(PatchedExecutable, OstrevelEndsInOneLineBeforeAnyWindow) {
    // Without a display the program stops before the window is built, so it never reaches the
    // checks of the timer.
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs DISPLAY (scripts/with-xvfb.sh)";
    checkEveryPatch(OSTREVEL_EXE, "ostrevel", {});
}

// The longest interval the layout can hold: events come exactly on its grid as far as the clock
// reaches (event 4,294 from a start at 0), and the event after that never comes.
TEST(PatchedExecutable, TheLongestTimerIntervalPlaysAsFarAsTheClockReaches) {
    const Bytes exe = readBytes(OSTREVEL_FRAMES_EXE);
    const Places places = locate(exe);
    const std::size_t at = find(exe, {'T', 'i', 'm', 'e', 'r', '1', 0x00, 0x0B, 0x03}, places.stream) + 9;
    // If these four bytes do not hold 60, the pattern matched the wrong spot, and the patch below
    // would damage something else.
    ASSERT_EQ(Bytes(exe.begin() + static_cast<std::ptrdiff_t>(at),
                    exe.begin() + static_cast<std::ptrdiff_t>(at) + 4),
              le32(60));
    Bytes copy = exe;
    const Bytes longest = le32(0x7FFFFFFF);
    std::copy(longest.begin(), longest.end(), copy.begin() + static_cast<std::ptrdiff_t>(at));
    ScratchFolder scratch("longest-interval");
    testing_support::writeBytes(scratch / "ostrevel-frames", copy);
    std::filesystem::permissions(scratch / "ostrevel-frames", std::filesystem::perms::owner_all);

    // The two ends of the reachable range are asked for together, and all four frames must be
    // written with nothing on stderr.
    Process plays({(scratch / "ostrevel-frames").string(), "--out", (scratch / "f").string(), "--events",
                   "0,1,4293,4294"});
    const auto status = plays.wait(30s);
    ASSERT_TRUE(status);
    EXPECT_EQ(exitCode(*status), 0) << plays.stderrText();
    EXPECT_EQ(plays.stderrText(), "");
    EXPECT_EQ(entriesOf(scratch / "f"), (std::vector<std::string>{"event-0000.bmp", "event-0001.bmp",
                                                                  "event-4293.bmp", "event-4294.bmp"}));

    // A separate out folder keeps this run apart from the frames just written. The event after the
    // last reachable one must end the run with one line naming it.
    Process beyond(
        {(scratch / "ostrevel-frames").string(), "--out", (scratch / "g").string(), "--events", "4295"});
    const auto ended = beyond.wait(30s);
    ASSERT_TRUE(ended);
    EXPECT_EQ(exitCode(*ended), 1);
    EXPECT_EQ(lineCount(beyond.stderrText()), 1) << beyond.stderrText();
    EXPECT_NE(beyond.stderrText().find("event 4295 never comes"), std::string::npos) << beyond.stderrText();
}

} // namespace
