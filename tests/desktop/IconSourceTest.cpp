// The icon's build step on sources with one fault each: it stops with the file, the line and what
// is wrong, and writes nothing.
#include "tests/support/Process.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

// One row of the fault table. The label goes into failure messages, and the source is written to
// icon-16.txt as it stands, except that a null source selects the seventeen-row map the test
// builds. The error is the expected tail of the tool's single stderr line.
struct SourceCase {
    const char* what;
    const char* source; // icon-16.txt
    const char* error;  // after "ostrevel-icon: " and the file's path
};

// A few colours of the character's palette are enough for every case.
constexpr const char* kPalette = "K 000000 outline\nH F7E3A5 hair\n";
// Sixteen outline keys make one row as wide as the icon; the test stacks seventeen of them to get
// a map one row taller than 16 x 16.
constexpr const char* kRow = "KKKKKKKKKKKKKKKK\n";

const SourceCase kCases[] = {
    {"a row of another width", "at: 0 0\nKHHK\nKHK\n", ":3: row is 3 wide, the first row 4"},
    {"a key that is no colour", "# head\nat: 0 0\nKHzK\n", ":3: 'z' is not in the palette"},
    {"an unknown setting", "size: 16\nat: 0 0\nK\n", ":1: unknown setting \"size\""},
    {"a place that is not two numbers", "at: 0\nK\n", ":1: \"at:\" wants two numbers, LEFT TOP"},
    {"a map wider than the icon", "\n\nat: 1 0\nKKKKKKKKKKKKKKKK\n",
     ":3: the map, 16 x 1 at 1 0, reaches outside the 16 x 16 icon"},
    {"a place far outside", "at: 2147483647 0\nK\n",
     ":1: the map, 1 x 1 at 2147483647 0, reaches outside the 16 x 16 icon"},
    {"a map above the icon", "at: 0 -1\nK\n", ":1: the map, 1 x 1 at 0 -1, reaches outside the 16 x 16 icon"},
    {"a map taller than the icon", nullptr, ":1: the map, 16 x 17 at 0 0, reaches outside the 16 x 16 icon"},
    {"a mirror", "at: 0 0\nmirror: 8\nK\n", ":2: an icon is drawn whole; it takes no \"mirror:\""},
    {"no place", "KHK\n", ": no \"at: LEFT TOP\" line"},
    {"no rows", "at: 0 0\n", ": no rows of pixels"},
};

// Each test gets its own scratch tree holding the palette and an empty assets/icon folder. The out
// folder is never made here, so whether it exists afterwards shows only what the tool wrote.
class IconSource : public testing::Test {
protected:
    void SetUp() override {
        // A folder of each test's own: ctest runs them side by side.
        scratch_ = std::make_unique<testing_support::ScratchFolder>(
            std::string("icon-source-") + testing::UnitTest::GetInstance()->current_test_info()->name());
        dir_ = scratch_->path();
        fs::create_directories(dir_ / "assets" / "character");
        fs::create_directories(dir_ / "assets" / "icon");
        // The sources use the keys K and H, so the palette must be in place before any build.
        std::ofstream(dir_ / "assets" / "character" / "palette.txt") << kPalette;
    }

    // Runs the build step on icon-16.txt as given; returns its exit code and standard error.
    std::pair<int, std::string> build(const std::string& source) {
        // This overwrites the same icon-16.txt on each call, so one fixture serves every case in
        // the loop.
        std::ofstream(source16()) << source;
        testing_support::Process tool({OSTREVEL_ICON_EXE, (dir_ / "assets").string(), out().string(), "16"});
        const auto status = tool.wait(10s);
        // A run still going after ten seconds has no status and counts as -1, which fails both the
        // 0 and the 1 expectations.
        return {status ? testing_support::exitCode(*status) : -1, tool.stderrText()};
    }

    fs::path source16() const { return dir_ / "assets" / "icon" / "icon-16.txt"; }
    fs::path out() const { return dir_ / "out"; }

    std::unique_ptr<testing_support::ScratchFolder> scratch_;
    fs::path dir_;
};

// "at: 7 7" places the 2 x 2 map well inside the icon, so the build must write both outputs.
TEST_F(IconSource, AWellFormedSourceBuilds) {
    const auto [code, error] = build("at: 7 7\nKH\nHK\n");
    EXPECT_EQ(code, 0) << error;
    EXPECT_TRUE(fs::exists(out() / "ostrevel-16.png"));
    EXPECT_TRUE(fs::exists(out() / "icon.packed"));
}

TEST_F(IconSource, EachFaultStopsTheBuildNamingFileLineAndReason) {
    std::string tall = "at: 0 0\n";
    for (int i = 0; i < 17; ++i)
        tall += kRow;
    for (const auto& c : kCases) {
        const auto [code, error] = build(c.source ? c.source : tall);
        EXPECT_EQ(code, 1) << c.what << ": " << error;
        EXPECT_EQ(error, "ostrevel-icon: " + source16().string() + c.error + "\n") << c.what;
        // Every case shares one out path, so anything written by one case would also fail the
        // checks of every case after it.
        EXPECT_FALSE(fs::exists(out())) << c.what << ": something was written";
    }
}

// The size-16 source is valid, so the only fault is the absent icon-24.txt. It is reported by its
// full path with no line number.
TEST_F(IconSource, AMissingSourceIsNamed) {
    std::ofstream(source16()) << "at: 0 0\nK\n";
    testing_support::Process tool(
        {OSTREVEL_ICON_EXE, (dir_ / "assets").string(), out().string(), "16", "24"});
    const auto status = tool.wait(10s);
    ASSERT_TRUE(status);
    EXPECT_EQ(testing_support::exitCode(*status), 1);
    EXPECT_EQ(tool.stderrText(),
              "ostrevel-icon: " + (dir_ / "assets" / "icon" / "icon-24.txt").string() + ": cannot be read\n");
}

} // namespace
