// Replays the saved bitmap fuzz corpus through the fuzzer's own checks in the ordinary build.
#include "BitmapFuzzCheck.h"
#include "CorpusReplay.h"

#include "app/Bitmap.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

namespace fs = std::filesystem;
using fuzz_corpus::readFile;

TEST(BitmapFuzzCorpus, EveryInputPassesTheFuzzersChecks) {
    EXPECT_GE(fuzz_corpus::replay(OSTREVEL_BITMAP_FUZZ_CORPUS, bitmap_fuzz::checkBitmapInput), 5);
}

// The seeds keep the fuzzer starting from pictures it accepts, full-size ones among them, and from
// one whose padding and resolution bytes, which the decoder passes over, are not what it writes.
TEST(BitmapFuzzCorpus, SeedsArePicturesTheDecoderAccepts) {
    const struct {
        const char* name;
        int width, height;
    } seeds[]{{"seed-frame-162x152", 162, 152},
              {"seed-logo-130x88", 130, 88},
              {"seed-3x2", 3, 2},
              {"seed-1x1-stray-padding", 1, 1}};
    for (const auto& seed : seeds) {
        SCOPED_TRACE(seed.name);
        const auto file = readFile(fs::path(OSTREVEL_BITMAP_FUZZ_CORPUS) / seed.name);
        const auto picture = app::decodeBitmap(file);
        ASSERT_TRUE(picture) << picture.error();
        EXPECT_EQ(picture->width, seed.width);
        EXPECT_EQ(picture->height, seed.height);
    }
    const auto stray = readFile(fs::path(OSTREVEL_BITMAP_FUZZ_CORPUS) / "seed-1x1-stray-padding");
    const auto written = app::encodeBitmap(*app::decodeBitmap(stray), app::kPixelsPerMetre96Dpi);
    EXPECT_NE(written, stray);
}

} // namespace
