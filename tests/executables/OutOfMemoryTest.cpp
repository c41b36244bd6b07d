// Running out of memory anywhere from start-up to the last frame ends the programs with one line
// and status 1, never a signal, and never a wrong or partial frame. Each run is a child under an
// address-space limit, with a font configuration whose cache is a private copy: a font cache
// written while memory runs out is not to be trusted, and none of the system's is touched.
#include "tests/support/Process.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

using testing_support::entriesOf;
using testing_support::lineCount;
using testing_support::readBytes;
using testing_support::ScratchFolder;
namespace fs = std::filesystem;

const std::vector<std::string> kFrames{"event-0000.bmp", "event-0001.bmp", "event-0200.bmp"};

class OutOfMemory : public testing::Test {
protected:
    void SetUp() override {
#if defined(__SANITIZE_ADDRESS__)
        GTEST_SKIP() << "the address sanitizer reserves more address space than any limit here allows";
#endif
        std::ofstream(scratch_ / "fonts.conf") << R"(<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<fontconfig>
  <include ignore_missing="yes">/etc/fonts/conf.d</include>
  <dir>/usr/share/fonts</dir>
  <cachedir>)" << (scratch_ / "cache").string() << R"(</cachedir>
</fontconfig>
)";
        // The frames as they should be, and the font cache as a run with enough memory leaves it.
        const Outcome reference = frames(0, scratch_ / "reference");
        ASSERT_EQ(reference.exitCode, 0) << reference.text;
        ASSERT_EQ(entriesOf(scratch_ / "reference"), kFrames);
        fs::copy(scratch_ / "cache", scratch_ / "primed-cache", fs::copy_options::recursive);
    }

    using Outcome = testing_support::CommandOutput;

    // One run under a limit of kb kilobytes of address space (0: none) with a fresh copy of the
    // primed font cache.
    Outcome limited(std::size_t kb, const std::vector<std::string>& argv) {
        if (fs::exists(scratch_ / "primed-cache")) {
            fs::remove_all(scratch_ / "cache");
            fs::copy(scratch_ / "primed-cache", scratch_ / "cache", fs::copy_options::recursive);
        }
        std::vector<std::string> command{
            "/bin/sh", "-c", (kb ? "ulimit -v " + std::to_string(kb) + "; " : "") + "exec \"$@\"", "sh"};
        command.insert(command.end(), argv.begin(), argv.end());
        return testing_support::runCommand(command,
                                           {"FONTCONFIG_FILE=" + (scratch_ / "fonts.conf").string(),
                                            "XDG_CACHE_HOME=" + (scratch_ / "xdg").string(),
                                            "HOME=" + scratch_.path().string()},
                                           {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"});
    }

    Outcome frames(std::size_t kb, const fs::path& out) {
        fs::remove_all(out);
        return limited(kb, {OSTREVEL_FRAMES_EXE, "--out", out.string(), "--events", "0,1,200"});
    }

    // The least limit, to 64 KB, at which the run's status passes the test.
    std::size_t least(const std::function<bool(std::size_t)>& passes) {
        std::size_t low = 1024, high = 1024 * 1024; // fails at low, passes at high
        EXPECT_TRUE(passes(high));
        while (high - low > 64) {
            const std::size_t middle = (low + high) / 2;
            (passes(middle) ? high : low) = middle;
        }
        return high;
    }

    ScratchFolder scratch_{"out-of-memory"};
};

TEST_F(OutOfMemory, EveryLimitEndsInOneLineOrTheRightFrames) {
    // Below some limit the dynamic loader or a library's start-up code fails before the program
    // has run a line; the sweep starts where the program's own code starts.
    const std::size_t reachesMain =
        least([&](std::size_t kb) { return limited(kb, {OSTREVEL_FRAMES_EXE}).exitCode == 2; }) + 256;
    const std::size_t plays = least([&](std::size_t kb) { return frames(kb, scratch_ / "f").exitCode == 0; });
    ASSERT_LT(reachesMain, plays);

    int outOfMemory = 0;
    for (std::size_t kb = reachesMain; kb <= plays + 1024; kb += 64) {
        SCOPED_TRACE(std::to_string(kb) + " KB");
        const Outcome o = frames(kb, scratch_ / "f");
        ASSERT_TRUE(o.exitCode == 0 || o.exitCode == 1) << o.exitCode << ": " << o.text;
        const auto written = entriesOf(scratch_ / "f");
        if (o.exitCode == 0) {
            EXPECT_EQ(written, kFrames);
            EXPECT_EQ(o.text, "");
        } else {
            EXPECT_EQ(lineCount(o.text), 1) << o.text;
            EXPECT_EQ(o.text.rfind("ostrevel-frames: ", 0), 0u) << o.text;
            outOfMemory += o.text.find("out of memory") != std::string::npos;
            // Only whole frames, in order.
            EXPECT_LE(written.size(), kFrames.size());
            for (std::size_t i = 0; i < written.size(); ++i)
                EXPECT_EQ(written[i], kFrames[i]);
        }
        for (const auto& name : written)
            EXPECT_TRUE(readBytes(scratch_ / "f" / name) == readBytes(scratch_ / "reference" / name)) << name;
    }
    EXPECT_GT(outOfMemory, 0) << "no limit in the sweep ran out of memory in the program";
}

// ostrevel loads the stored layout before it looks for a display: short of memory there, it says
// so; with enough, it goes on to say that there is no display.
TEST_F(OutOfMemory, OstrevelSaysWhereMemoryRanOutWhileStarting) {
    const std::size_t reachesMain =
        least([&](std::size_t kb) { return limited(kb, {OSTREVEL_FRAMES_EXE}).exitCode == 2; }) + 256;
    bool sawOutOfMemory = false, sawNoDisplay = false;
    for (std::size_t kb = reachesMain; kb <= reachesMain + 4096; kb += 64) {
        SCOPED_TRACE(std::to_string(kb) + " KB");
        const Outcome o = limited(kb, {OSTREVEL_EXE});
        ASSERT_EQ(o.exitCode, 1) << o.text;
        EXPECT_EQ(lineCount(o.text), 1) << o.text;
        EXPECT_EQ(o.text.rfind("ostrevel: ", 0), 0u) << o.text;
        sawOutOfMemory |= o.text.find("out of memory") != std::string::npos;
        sawNoDisplay |= o.text.find("cannot open the display") != std::string::npos;
    }
    EXPECT_TRUE(sawOutOfMemory);
    EXPECT_TRUE(sawNoDisplay);
}

} // namespace
