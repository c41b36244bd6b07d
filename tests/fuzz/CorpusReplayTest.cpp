// Replays the saved fuzz corpus through the fuzzer's own checks in the ordinary build.
#include "LayoutFuzzCheck.h"

#include "app/LayoutReader.h"
#include "tests/layout/SmallDesign.h"
#include "tools/layout/LayoutWriter.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

namespace fs = std::filesystem;

std::vector<std::uint8_t> readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(FuzzCorpus, EveryInputPassesTheFuzzersChecks) {
    int inputs = 0;
    for (const auto& entry : fs::directory_iterator(OSTREVEL_FUZZ_CORPUS)) {
        SCOPED_TRACE(entry.path().filename().string());
        const auto problem = layout_fuzz::checkLayoutInput(readFile(entry.path()));
        EXPECT_FALSE(problem) << *problem;
        ++inputs;
    }
    EXPECT_GE(inputs, 10);
}

// The seed is the small design's stream, so it stays a valid stream as the format's code moves.
TEST(FuzzCorpus, SeedIsTheSmallDesignsStream) {
    const auto seed = readFile(fs::path(OSTREVEL_FUZZ_CORPUS) / "seed-small-design");
    EXPECT_EQ(layout_writer::writeLayout(layout_test::smallDesign()).value(), seed);
    EXPECT_TRUE(app::readLayout(seed));
}

} // namespace
