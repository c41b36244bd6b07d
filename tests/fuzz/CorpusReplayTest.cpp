// Replays the saved fuzz corpus through the fuzzer's own checks in the ordinary build.
#include "CorpusReplay.h"
#include "LayoutFuzzCheck.h"

#include "app/LayoutReader.h"
#include "tests/layout/SmallDesign.h"
#include "tools/layout/LayoutWriter.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

namespace fs = std::filesystem;
using fuzz_corpus::readFile;

TEST(FuzzCorpus, EveryInputPassesTheFuzzersChecks) {
    EXPECT_GE(fuzz_corpus::replay(OSTREVEL_FUZZ_CORPUS, layout_fuzz::checkLayoutInput), 10);
}

// The seed is the small design's stream, so it stays a valid stream as the format's code moves.
TEST(FuzzCorpus, SeedIsTheSmallDesignsStream) {
    const auto seed = readFile(fs::path(OSTREVEL_FUZZ_CORPUS) / "seed-small-design");
    EXPECT_EQ(layout_writer::writeLayout(layout_test::smallDesign()).value(), seed);
    EXPECT_TRUE(app::readLayout(seed));
}

} // namespace
