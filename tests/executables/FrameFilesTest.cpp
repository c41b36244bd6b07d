// The frame tool and the disk: it asks for no more than it may write, refuses a run the file
// system has no room for before writing anything, and never leaves a cut-off frame behind.
#include "tests/support/Process.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <regex>

namespace {

using testing_support::entriesOf;
using testing_support::lineCount;
using testing_support::ScratchFolder;

constexpr std::uintmax_t kFrameBytes = 183'978; // a 156 x 393 frame file

using Outcome = testing_support::CommandOutput;
using testing_support::runCommand;

// Runs a shell script with ostrevel-frames as $1.
Outcome shell(const std::string& script) {
    return runCommand({"/bin/sh", "-c", script, "sh", OSTREVEL_FRAMES_EXE});
}

// Whether the tests may mount a small file system of their own (a private mount namespace).
bool canMountTmpfs() {
    return runCommand({"/usr/bin/unshare", "-Urm", "/bin/sh", "-c", "mount -t tmpfs -o size=64k tmpfs /mnt"})
               .exitCode == 0;
}

// Runs ostrevel-frames --out <tmpfs>/f --events list on a tmpfs mounted with options in a mount
// namespace of its own, and lists what the run left there ("name size" a line) in listing.
Outcome onTmpfs(const std::string& options, const std::string& list, const ScratchFolder& scratch,
                std::vector<std::string>& listing) {
    const std::string mount = (scratch / "mnt").string(), out = mount + "/f",
                      files = (scratch / "listing").string();
    std::filesystem::create_directories(mount);
    const Outcome o =
        runCommand({"/usr/bin/unshare", "-Urm", "/bin/sh", "-c",
                    "mount -t tmpfs -o " + options + " tmpfs " + mount + " || exit 99; \"$1\" --out " + out +
                        " --events " + list + "; status=$?; find " + mount +
                        " -mindepth 1 -type f -printf '%P %s\\n' | sort >" + files + "; exit $status",
                    "sh", OSTREVEL_FRAMES_EXE});
    listing.clear();
    std::ifstream in(files);
    for (std::string line; std::getline(in, line);)
        listing.push_back(line);
    return o;
}

std::string frameEntry(int event) {
    char name[64];
    std::snprintf(name, sizeof name, "f/event-%04d.bmp %ju", event, kFrameBytes);
    return name;
}

TEST(FrameFiles, AListOfMoreFramesThanARunWritesIsRefusedInOneLine) {
    ScratchFolder scratch("frames-limit");
    for (const std::string list : {"0-1000000", "0-10000", "0-5000,5001-10000", "1-10000,0"}) {
        const Outcome o =
            runCommand({OSTREVEL_FRAMES_EXE, "--out", (scratch / "f").string(), "--events", list});
        EXPECT_EQ(o.exitCode, 2) << list;
        EXPECT_EQ(lineCount(o.text), 1) << o.text;
        EXPECT_NE(o.text.find("more than 10000 events"), std::string::npos) << o.text;
        EXPECT_FALSE(std::filesystem::exists(scratch / "f")) << list;
    }
    // Repeats count once, and ten thousand frames are allowed: the run starts (and stops at once
    // at a file-size limit that not even one frame fits).
    const Outcome o =
        shell("ulimit -f 200; exec \"$1\" --out " + (scratch / "f").string() + " --events 0-9999,0-9999,5");
    EXPECT_EQ(o.exitCode, 1);
    EXPECT_NE(o.text.find("(0 of 10000 frames written)"), std::string::npos) << o.text;
}

TEST(FrameFiles, ARunTheFileSystemHasNoRoomForWritesNothing) {
    if (!canMountTmpfs()) GTEST_SKIP() << "no private mount namespace here";
    ScratchFolder scratch("frames-room");
    std::vector<std::string> listing;
    const Outcome o = onTmpfs("size=1m", "0-9", scratch, listing);
    EXPECT_EQ(o.exitCode, 1);
    EXPECT_EQ(lineCount(o.text), 1) << o.text;
    EXPECT_NE(o.text.find("10 frames need 1839780 bytes, but "), std::string::npos) << o.text;
    EXPECT_NE(o.text.find("has only 1048576 bytes free"), std::string::npos) << o.text;
    EXPECT_TRUE(listing.empty()) << testing::PrintToString(listing);

    // Five frames fit, and are written.
    const Outcome fits = onTmpfs("size=1m", "0-4", scratch, listing);
    EXPECT_EQ(fits.exitCode, 0) << fits.text;
    EXPECT_EQ(listing, (std::vector<std::string>{frameEntry(0), frameEntry(1), frameEntry(2), frameEntry(3),
                                                 frameEntry(4)}));
}

// Each write failure stops the run with one line that says how many frames were written; the
// frames before it are whole and nothing else is left behind.
TEST(FrameFiles, AFailedWriteLeavesOnlyWholeFrames) {
    if (!canMountTmpfs()) GTEST_SKIP() << "no private mount namespace here";
    ScratchFolder scratch("frames-full");
    std::vector<std::string> listing;
    // Room for the bytes, but files for only a few of them: the disk is full part way.
    const Outcome o = onTmpfs("size=4m,nr_inodes=5", "0-9", scratch, listing);
    EXPECT_EQ(o.exitCode, 1);
    EXPECT_EQ(lineCount(o.text), 1) << o.text;
    std::smatch m;
    ASSERT_TRUE(
        std::regex_search(o.text, m,
                          std::regex("cannot write .*/event-00(\\d\\d)\\.bmp: No space left on device "
                                     "\\((\\d+) of 10 frames written\\)")))
        << o.text;
    const int written = std::stoi(m[2]);
    EXPECT_EQ(std::stoi(m[1]), written);
    EXPECT_GE(written, 1);
    std::vector<std::string> whole;
    for (int e = 0; e < written; ++e)
        whole.push_back(frameEntry(e));
    EXPECT_EQ(listing, whole);
}

TEST(FrameFiles, AFileSizeLimitOrAnUnreplaceableNameLeavesNoPartialFile) {
    ScratchFolder scratch("frames-failed-write");
    const std::string out = (scratch / "f").string();
    // 100 KB a file: not even the first frame fits.
    const Outcome limited = shell("ulimit -f 200; exec \"$1\" --out " + out + " --events 0-3");
    EXPECT_EQ(limited.exitCode, 1);
    EXPECT_EQ(lineCount(limited.text), 1) << limited.text;
    EXPECT_NE(limited.text.find("event-0000.bmp: File too large (0 of 4 frames written)"), std::string::npos)
        << limited.text;
    EXPECT_EQ(entriesOf(out), std::vector<std::string>{});

    // A folder where the fourth frame belongs: the three before it stay, whole.
    std::filesystem::create_directories(scratch / "f" / "event-0003.bmp");
    const Outcome blocked = runCommand({OSTREVEL_FRAMES_EXE, "--out", out, "--events", "0-5"});
    EXPECT_EQ(blocked.exitCode, 1);
    EXPECT_EQ(lineCount(blocked.text), 1) << blocked.text;
    EXPECT_NE(blocked.text.find("event-0003.bmp: Is a directory (3 of 6 frames written)"), std::string::npos)
        << blocked.text;
    EXPECT_EQ(entriesOf(out), (std::vector<std::string>{"event-0000.bmp", "event-0001.bmp", "event-0002.bmp",
                                                        "event-0003.bmp"}));
    for (int e = 0; e < 3; ++e)
        EXPECT_EQ(std::filesystem::file_size(scratch / "f" / ("event-000" + std::to_string(e) + ".bmp")),
                  kFrameBytes);
}

} // namespace
