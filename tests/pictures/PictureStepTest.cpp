// The picture step on copies of its sources: comments anywhere change no byte of what it writes,
// and a source with a fault stops it with the file, the line and the reason before it writes
// anything.
#include "tests/support/Process.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>

namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

using testing_support::readBytes;

// Each test gets its own scratch folder, and SetUp copies the whole asset tree into it, so edits
// never reach the real sources.
class PictureStep : public testing::Test {
protected:
    void SetUp() override { fs::copy(OSTREVEL_ASSETS_DIR, assets(), fs::copy_options::recursive); }

    fs::path assets() const { return scratch_ / "assets"; }
    // The fixture never creates this folder; only the step does, which is what lets the fault test
    // check that nothing was written.
    fs::path out() const { return scratch_ / "out"; }

    // Replaces the first match of pattern in an asset file.
    void edit(const std::string& file, const std::string& pattern, const std::string& replacement) {
        // The whole file is read as text, only the first match is replaced, and the assertion
        // makes a pattern that no longer matches fail loudly instead of leaving the copy unedited;
        // a failed ASSERT returns from edit only.
        const fs::path path = assets() / file;
        const auto bytes = readBytes(path);
        const std::string text(bytes.begin(), bytes.end());
        const std::string edited = std::regex_replace(text, std::regex(pattern), replacement,
                                                      std::regex_constants::format_first_only);
        ASSERT_NE(edited, text) << file << ": no " << pattern;
        std::ofstream(path, std::ios::binary | std::ios::trunc) << edited;
    }

    // Runs the step; returns its exit code and standard error.
    std::pair<int, std::string> run() {
        // Runs the picture step on the copied assets, writing into out(); a step that does not
        // finish within 20 seconds reports code -1.
        testing_support::Process step({OSTREVEL_PICTURES_EXE, assets().string(), out().string()});
        const auto status = step.wait(20s);
        return {status ? testing_support::exitCode(*status) : -1, step.stderrText()};
    }

    testing_support::ScratchFolder scratch_{"picture-step"};
};

TEST_F(PictureStep, CommentsAnywhereChangeNothingItWrites) {
    // The comments cover each form: after a value, on a line of their own, after a pixel row, and
    // right after a value with no blank before the hash.
    edit("character/palette.txt", "\nK 000000[^\n]*", "\nK 000000 # black, with a comment after it");
    edit("character/head.txt", "\nat: 64 55", "\n  # a comment of its own\nat: 64 55   # the head's place");
    // The group captures the first line made only of dots and K and puts it back with a comment
    // after it.
    edit("character/head.txt", "(\n[.K]+)\n", "$1   # the first row\n");
    edit("title/lettering.txt", "\nat: 0 0", "\nat: 0 0 # over the whole logo");
    edit("title/logo.txt", "\nsize 130 88", "\nsize 130 88# no blank before it");
    const auto [code, error] = run();
    ASSERT_EQ(code, 0) << error;
    int files = 0;
    // Every built picture must come out byte-identical from the commented sources; the count of 15
    // and the matching entry count of out() show nothing is missing or extra.
    for (const auto& built : fs::directory_iterator(OSTREVEL_PICTURES_DIR)) {
        SCOPED_TRACE(built.path().filename().string());
        ++files;
        EXPECT_TRUE(readBytes(out() / built.path().filename()) == readBytes(built.path()));
    }
    EXPECT_EQ(files, 15);
    EXPECT_EQ(std::distance(fs::directory_iterator(out()), fs::directory_iterator()), files);
}

TEST_F(PictureStep, AFaultStopsItNamingFileLineAndReasonBeforeAnyWrite) {
    struct Case {
        const char* what;
        const char* file;
        const char* pattern;
        const char* replacement;
        const char* error; // after "ostrevel-pictures: " and the file's path
    };
    const Case cases[] = {
        {"lettering one column too far right", "title/lettering.txt", "\nat: 0 0", "\nat: 1 0",
         ":3: the map, 130 x 88 at 1 0, reaches outside the 130 x 88 logo"},
        {"lettering above the logo", "title/lettering.txt", "\nat: 0 0", "\nat: 0 -1",
         ":3: the map, 130 x 88 at 0 -1, reaches outside the 130 x 88 logo"},
        {"lettering in a colour of no palette", "title/lettering.txt", "\n\\.", "\nz",
         ":4: 'z' is not in the palette"},
        {"a hash in a moon's colour", "title/logo.txt", "paper FFFFFF", "paper #FFFFFF",
         ":7: expected 'paper N'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Starting each case from a fresh copy keeps the previous case's edit and output out of
        // it.
        fs::remove_all(assets());
        fs::copy(OSTREVEL_ASSETS_DIR, assets(), fs::copy_options::recursive);
        edit(c.file, c.pattern, c.replacement);
        const auto [code, error] = run();
        EXPECT_EQ(code, 1) << error;
        // The message is the program name, the asset's path, then ":line: reason", with one
        // newline after it.
        EXPECT_EQ(error, "ostrevel-pictures: " + (assets() / c.file).string() + c.error + "\n");
        // The step must stop before it creates the output folder at all.
        EXPECT_FALSE(fs::exists(out())) << "something was written";
    }
}

} // namespace
