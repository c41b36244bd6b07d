// Whole files as the build steps read and write them.
#include "tools/common/BuildFiles.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

// The message of the error that f throws, or "" when it throws none.
template <typename F> std::string errorOf(F f) {
    // Only std::runtime_error is caught; any other exception propagates and fails the test.
    try {
        f();
    } catch (const std::runtime_error& e) {
        return e.what();
    }
    return "";
}

class BuildFiles : public testing::Test {
protected:
    // Declared before dir_ so that dir_ binds to an already constructed path; swapping the two
    // would bind a reference into an unbuilt object.
    testing_support::ScratchFolder scratch_{"build-files"};
    const fs::path& dir_ = scratch_.path();
};

TEST_F(BuildFiles, AWrittenFileReadsBackAndAShorterOneReplacesIt) {
    const fs::path file = dir_ / "out.bin";
    const Bytes first{0x42, 0x4D, 0x00, 0xFF, 0x0A, 0x0D};
    build_files::writeFile(file, first);
    EXPECT_EQ(build_files::readFile(file), first);
    const Bytes second{0x01};
    build_files::writeFile(file, second);
    EXPECT_EQ(build_files::readFile(file), second);
    // Writing no bytes must truncate the file to zero length.
    build_files::writeFile(file, {});
    EXPECT_TRUE(build_files::readFile(file).empty());
}

TEST_F(BuildFiles, AFileThatCannotBeReadOrWrittenIsNamed) {
    const fs::path missing = dir_ / "missing.bmp";
    EXPECT_EQ(errorOf([&] { build_files::readFile(missing); }), missing.string() + ": cannot be read");
    const fs::path noFolder = dir_ / "no-folder" / "out.bmp";
    EXPECT_EQ(errorOf([&] {
                  build_files::writeFile(noFolder, Bytes{1, 2, 3});
              }),
              noFolder.string() + ": cannot be written");
    // writeFile must not create missing parent folders.
    EXPECT_FALSE(fs::exists(noFolder.parent_path()));
    // A folder given as the target is reported in the same form as any other unwritable path.
    EXPECT_EQ(errorOf([&] { build_files::writeFile(dir_, Bytes{1}); }),
              dir_.string() + ": cannot be written");
}

} // namespace
