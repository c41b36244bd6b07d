// What a window built from a description takes from the stored values of its label.
#include "app/FormBuilder.h"
#include "app/Label.h"

#include <gtest/gtest.h>

namespace {

using namespace app::layout;

// The description is a 300x300 window that has one label "L", and the only property stored on the
// label is the given font.
WindowDescription windowWithLabelFont(const FontValue& font) {
    WindowDescription d;
    d.window = Record{.id = 0, .name = "W", .kind = RecordKind::window, .properties = {}, .children = {}};
    d.window.properties = {{window_op::clientRect, ClientRect{0, 0, 300, 300}}};
    Record label{.id = 1, .name = "L", .kind = RecordKind::label, .properties = {}, .children = {}};
    label.properties = {{label_op::font, font}};
    d.window.children.push_back(std::move(label));
    return d;
}

TEST(FormBuilder, TheLabelAsksForItsStoredFontInPointsWithItsStylesByName) {
    struct Case {
        FontValue stored;
        app::FontRequest asked;
    };
    // The fifth stored value divided by 10000 gives points: 240000 is 24, 105000 is 10.5 and 1 is
    // 0.0001. The style bits become separate flags, and the weight is passed on unchanged. The
    // second value is 0 or 2 in these cases, and the request is the same either way.
    const Case cases[] = {
        {{1, 0, 0, 400, 240000, "Quill"}, {.face = "Quill", .points = 24, .weight = 400}},
        {{1, 0, font_style::italic | font_style::strikeout, 700, 105000, "Face"},
         {.face = "Face", .points = 10.5, .weight = 700, .italic = true, .strikeout = true}},
        {{1, 2, font_style::underline, 100, 1, "U"},
         {.face = "U", .points = 0.0001, .weight = 100, .underline = true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored.face);
        const auto form = app::buildForm(windowWithLabelFont(c.stored));
        ASSERT_TRUE(form) << form.error();
        const auto* label = (*form)->findAs<app::Label>("L", app::Control::Kind::label);
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->fontRequest(), c.asked);
    }
}

} // namespace
