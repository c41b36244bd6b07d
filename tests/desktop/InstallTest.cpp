// An install into a private prefix: the program, its desktop entry and its icons land where a
// desktop looks for them, nothing else does, and the desktop entry passes desktop-file-validate.
#include "tests/support/Process.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <sstream>

namespace {

namespace fs = std::filesystem;
using testing_support::runCommand;

std::string contents(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class Install : public testing::Test {
protected:
    void SetUp() override {
        prefix_ = fs::path(testing::TempDir()) / "install-prefix";
        fs::remove_all(prefix_);
    }
    void TearDown() override { fs::remove_all(prefix_); }
    fs::path prefix_;
};

// One test: two installs side by side would both write the build tree's install manifest.
TEST_F(Install, PlacesTheProgramDesktopEntryAndIconsAndNothingElse) {
    const auto install =
        runCommand({CMAKE_COMMAND, "--install", OSTREVEL_BUILD_DIR, "--prefix", prefix_.string()});
    ASSERT_EQ(install.exitCode, 0) << install.text;

    std::set<std::string> installed;
    for (const auto& entry : fs::recursive_directory_iterator(prefix_))
        if (!entry.is_directory()) installed.insert(fs::relative(entry.path(), prefix_).string());
    const std::set<std::string> expected{
        "bin/ostrevel",
        "share/applications/ostrevel.desktop",
        "share/icons/hicolor/16x16/apps/ostrevel.png",
        "share/icons/hicolor/32x32/apps/ostrevel.png",
        "share/icons/hicolor/48x48/apps/ostrevel.png",
    };
    EXPECT_EQ(installed, expected);

    const fs::path program = prefix_ / "bin" / "ostrevel";
    EXPECT_NE(fs::status(program).permissions() & fs::perms::owner_exec, fs::perms::none);
    EXPECT_TRUE(contents(program) == contents(OSTREVEL_EXE)) << "the installed program is not the built one";
    for (int size : {16, 32, 48}) {
        const std::string square = std::to_string(size) + "x" + std::to_string(size);
        EXPECT_TRUE(contents(prefix_ / "share/icons/hicolor" / square / "apps/ostrevel.png") ==
                    contents(fs::path(OSTREVEL_ICON_DIR) / ("ostrevel-" + std::to_string(size) + ".png")))
            << square;
    }

    const fs::path entry = prefix_ / "share" / "applications" / "ostrevel.desktop";
    const auto validate = runCommand({"desktop-file-validate", entry.string()});
    EXPECT_EQ(validate.exitCode, 0) << validate.text;
    EXPECT_EQ(validate.text, "") << "hints or warnings";

    std::map<std::string, std::string> keys;
    std::istringstream lines(contents(entry));
    for (std::string line; std::getline(lines, line);)
        if (const auto equals = line.find('='); equals != std::string::npos)
            keys[line.substr(0, equals)] = line.substr(equals + 1);
    EXPECT_EQ(keys["Type"], "Application");
    EXPECT_EQ(keys["Name"], "Ostrevel");
    EXPECT_EQ(keys["Terminal"], "false");
    EXPECT_FALSE(keys["Categories"].empty());
    // The names a desktop resolves: the program on PATH from bin/, the icon from the hicolor theme.
    EXPECT_EQ(keys["Exec"], "ostrevel");
    EXPECT_EQ(keys["Icon"], "ostrevel");
}

} // namespace
