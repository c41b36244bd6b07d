// Faces by name through fontconfig with the program's own substitution for "Quill".
#include "app/FontLookup.h"

#include <gtest/gtest.h>

namespace {

app::FontRequest face(std::string name) {
    return {.face = std::move(name), .points = 24};
}

TEST(FontLookup, QuillFallsBackToTheChanceryFaceAndOtherFacesAreUntouched) {
    auto lookup = app::FontLookup::create();
    ASSERT_TRUE(lookup) << lookup.error();
    struct Case {
        const char* requested;
        const char* family;
    };
    // "Quill" is not installed here; the other two are.
    const Case cases[] = {{"Quill", "Z003"}, {"DejaVu Sans", "DejaVu Sans"}, {"Z003", "Z003"}};
    for (const Case& c : cases) {
        auto found = (*lookup)->find(face(c.requested));
        ASSERT_TRUE(found) << found.error();
        EXPECT_EQ(found->family, c.family) << c.requested << " -> " << found->path;
    }
}

TEST(FontLookup, TheCaptionFitsTheLabelsWidthIn24PointQuill) {
    auto lookup = app::FontLookup::create();
    ASSERT_TRUE(lookup) << lookup.error();
    auto font = (*lookup)->open(face("Quill"));
    ASSERT_TRUE(font) << font.error();
    const app::TextImage text = (*font)->render(u"Coming Soon");
    EXPECT_GT(text.width, 100);
    EXPECT_LE(text.width, 152);
    EXPECT_LE(text.height, 41);
    // Antialiased: partial coverage at the glyphs' edges as well as full coverage inside.
    int partial = 0, full = 0;
    for (std::uint8_t c : text.coverage) {
        partial += c > 0 && c < 255;
        full += c == 255;
    }
    EXPECT_GT(partial, 0);
    EXPECT_GT(full, 0);
    EXPECT_EQ((*font)->render(u"").width, 0);
}

} // namespace
