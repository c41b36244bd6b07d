// The executables from outside: start-up without a display, and the frame tool's arguments
// and output.
#include "tests/support/Process.h"
#include "app/Bitmap.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

using namespace std::chrono_literals;
using testing_support::exitCode;
using testing_support::Process;

// The three names passed as the third list are the display variables; with them given that way,
// start-up must fail with status 1 and write exactly one line to standard error.
TEST(Ostrevel, WithoutADisplayItSaysSoInOneLineAndEndsWithStatus1) {
    Process p({OSTREVEL_EXE}, {}, {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"});
    // wait gives an empty result when the process is still running after 10 seconds, so the ASSERT
    // stops the test before the status is dereferenced.
    const auto status = p.wait(10s);
    ASSERT_TRUE(status) << "still running";
    EXPECT_EQ(exitCode(*status), 1);
    const std::string& err = p.stderrText();
    // find returning 0 means the message starts at the very first character, with nothing printed
    // before it.
    EXPECT_EQ(err.find("ostrevel: cannot open the display"), 0u) << err;
    // Exactly one newline means a single line that ends with a line break.
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
}

// Each case either lacks --out or --events, has an event list that is empty, descending (5-1), has
// an empty item, is not a number, is negative or does not fit a 64-bit integer, or adds an unknown
// option.
TEST(OstrevelFrames, RejectsBadArgumentsWithAClearMessage) {
    const testing_support::ScratchFolder scratch("frames-bad");
    const std::filesystem::path out = scratch / "frames";
    const std::vector<std::vector<std::string>> cases{
        {},
        {"--out", out.string()},
        {"--events", "0"},
        {"--out", out.string(), "--events"},
        {"--out", out.string(), "--events", ""},
        {"--out", out.string(), "--events", "5-1"},
        {"--out", out.string(), "--events", "1,,2"},
        {"--out", out.string(), "--events", "x"},
        {"--out", out.string(), "--events", "-3"},
        {"--out", out.string(), "--events", "99999999999999999999"},
        {"--out", out.string(), "--events", "0", "--frobnicate"},
    };
    for (const auto& args : cases) {
        std::vector<std::string> argv{OSTREVEL_FRAMES_EXE};
        argv.insert(argv.end(), args.begin(), args.end());
        Process p(argv);
        const auto status = p.wait(10s);
        ASSERT_TRUE(status);
        EXPECT_NE(exitCode(*status), 0) << testing::PrintToString(args);
        // The message treats an exit code of -1 as a crash, which must not count as a clean
        // rejection.
        EXPECT_NE(exitCode(*status), -1) << "crashed on " << testing::PrintToString(args);
        // rfind with position 0 only tries a match at the start, so this is a starts-with check on
        // the program's prefix.
        EXPECT_EQ(p.stderrText().rfind("ostrevel-frames: ", 0), 0u) << testing::PrintToString(args);
        // No frame may be written for a rejected command line; event 0 would be named
        // event-0000.bmp.
        EXPECT_FALSE(std::filesystem::exists(out / "event-0000.bmp"));
    }
}

TEST(OstrevelFrames, WritesOne24BitBitmapOfTheClientAreaPerEvent) {
    const testing_support::ScratchFolder scratch("frames-good");
    const std::filesystem::path out = scratch / "frames";
    // The list mixes single events out of order with the inclusive range 208-209, so four frames
    // are expected, named by event number padded to four digits.
    Process p({OSTREVEL_FRAMES_EXE, "--out", out.string(), "--events", "3,0,208-209"});
    const auto status = p.wait(30s);
    ASSERT_TRUE(status);
    ASSERT_EQ(exitCode(*status), 0) << p.stderrText();
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(out))
        names.push_back(entry.path().filename());
    // directory_iterator gives entries in no set order, so the names are sorted before they are
    // compared.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"event-0000.bmp", "event-0003.bmp", "event-0208.bmp",
                                               "event-0209.bmp"}));
    for (const auto& name : names) {
        std::ifstream in(out / name, std::ios::binary);
        const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in),
                                              std::istreambuf_iterator<char>()};
        auto picture = app::decodeBitmap(bytes);
        ASSERT_TRUE(picture) << name << ": " << picture.error();
        EXPECT_EQ(picture->width, 156);
        EXPECT_EQ(picture->height, 393);
    }
}

} // namespace
