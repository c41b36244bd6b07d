// The compositor and the controls' change tracking on tiny windows drawn as ASCII art:
// '.' white, '#' black, 'r' red, 'g' green, 'b' blue, 'G' the default picture box grey.
#include "app/Compositor.h"
#include "app/Label.h"
#include "app/PictureBox.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>
#include <map>
#include <optional>

namespace {

using namespace app;

// Form colours are 0x00BBGGRR while the canvas holds 0xRRGGBB: the label test sets BackColor
// 0x000000FF and expects 'r'. White reads the same either way.
constexpr Colour kWhiteBgr = 0x00FFFFFF;

std::uint32_t rgbOf(char c) {
    static const std::map<char, std::uint32_t> colours{{'.', 0xFFFFFF}, {'#', 0x000000}, {'r', 0xFF0000},
                                                       {'g', 0x00FF00}, {'b', 0x0000FF}, {'G', 0xF0F0F0}};
    // map::at throws for a character not in the palette, so a mistyped picture row fails the test
    // instead of drawing a wrong colour.
    return colours.at(c);
}

// A pixel whose colour is in no palette entry prints as '?'; the six palette colours differ, so at
// most one character matches.
std::string art(const Canvas& canvas) {
    std::string out;
    for (int y = 0; y < canvas.height; ++y) {
        for (int x = 0; x < canvas.width; ++x) {
            char c = '?';
            for (char k : std::string(".#rgbG"))
                if (rgbOf(k) == canvas.at(x, y)) c = k;
            out += c;
        }
        out += '\n';
    }
    return out;
}

// Rows are stored top to bottom and left to right; width is taken from the last row, so every row
// must have the same length.
PictureRef picture(std::initializer_list<std::string_view> rows) {
    auto p = std::make_shared<Picture>();
    p->height = static_cast<int>(rows.size());
    for (auto row : rows) {
        p->width = static_cast<int>(row.size());
        for (char c : row)
            p->pixels.push_back(rgbOf(c));
    }
    return p;
}

// Positions are in twips, 15 to a pixel in these tests, so 4 * 15 is column 4. The expected art
// relies on AutoSize making the box exactly its picture's size.
PictureBox& addBox(Form& form, const char* name, float leftTwips, float topTwips, PictureRef pic,
                   int border = 0, Control* container = nullptr) {
    auto box = std::make_unique<PictureBox>(name);
    box->setLeft(leftTwips);
    box->setTop(topTwips);
    box->setBorderStyle(border);
    box->setPicture(std::move(pic));
    box->setAutoSize(true);
    // The cast relies on add returning the control it was given; a null container adds the box to
    // the form itself.
    return static_cast<PictureBox&>(form.add(std::move(box), container));
}

std::string render(const Form& form) {
    Canvas canvas(form.clientWidth(), form.clientHeight());
    Compositor::compose(form, canvas);
    return art(canvas);
}

// The 3x2 picture starts at column 4 of a 6-column window, so its columns 0 and 1 land on columns
// 4 and 5 and its third column is dropped.
TEST(Compositor, PictureIsCutOffAtTheWindowsEdge) {
    Form form("f", 6, 4);
    form.setBackColor(kWhiteBgr);
    addBox(form, "p", 4 * 15, 1 * 15, picture({"rgb", "gbr"}));
    EXPECT_EQ(render(form), "......\n"
                            "....rg\n"
                            "....gb\n"
                            "......\n");
}

// The container covers pixels 1 to 4 across and 1 to 3 down; the expected art shows its default
// border in black, which leaves a client area 2 wide and 1 high where only part of the child's 3x2
// red picture shows.
TEST(Compositor, ContainerClipsItsChildrenAndHidesThemWhenHidden) {
    struct Case {
        bool containerVisible;
        const char* expected;
    };
    const Case cases[] = {
        {true, "......\n"
               ".####.\n"
               ".#rr#.\n"
               ".####.\n"
               "......\n"},
        {false, "......\n"
                "......\n"
                "......\n"
                "......\n"
                "......\n"},
    };
    for (const Case& c : cases) {
        Form form("f", 6, 5);
        form.setBackColor(kWhiteBgr);
        auto container = std::make_unique<PictureBox>("container");
        container->setLeft(15);
        container->setTop(15);
        container->setSize(4 * 15, 3 * 15);
        container->setVisible(c.containerVisible);
        Control& added = form.add(std::move(container));
        // One pixel left of the container's client area, one row taller than it.
        addBox(form, "child", -15, 0, picture({"rrr", "rrr"}), 0, &added);
        EXPECT_EQ(render(form), c.expected) << "container visible: " << c.containerVisible;
    }
}

// Top / 15 is rounded to the nearest pixel with halves going down the window: 7 gives 0.47, so row
// 0; 7.5 gives 0.5, so row 1; 37.4 gives row 2 and 37.6 gives row 3; -8 gives -0.53, which rounds
// to row -1 and is off the window. 60 is row 4, just below a 4-row window. Infinite, NaN and huge
// values must draw nothing and must not stop the program.
TEST(Compositor, TopInTwipsGoesToTheNearestPixelAndAnyFloatIsSafe) {
    struct Case {
        float top;
        std::optional<int> row; // where the one-pixel picture shows, if anywhere
    };
    const Case cases[] = {
        {0, 0},         {7, 0},         {7.5f, 1},       {8, 1},
        {37.4f, 2},     {37.6f, 3},     {-7, 0},         {-8, {}},
        {60, {}},       {1e30f, {}},    {-1e30f, {}},    {FLT_MAX, {}},
        {-FLT_MAX, {}}, {INFINITY, {}}, {-INFINITY, {}}, {std::numeric_limits<float>::quiet_NaN(), {}},
    };
    for (const Case& c : cases) {
        Form form("f", 1, 4);
        form.setBackColor(kWhiteBgr);
        addBox(form, "p", 0, c.top, picture({"#"}));
        std::string expected = ".\n.\n.\n.\n";
        // Each expected row is one character plus a newline, so row n starts at index 2n.
        if (c.row) expected[static_cast<std::size_t>(*c.row) * 2] = '#';
        EXPECT_EQ(render(form), expected) << "Top " << c.top;
    }
}

// Each character is two columns of the given coverage, two rows high.
class BlockFont : public Font {
public:
    explicit BlockFont(std::uint8_t coverage) : coverage_(coverage) {}
    // Width is two columns per UTF-16 unit and height is always 2; an empty caption gives width 0
    // and no coverage bytes.
    TextImage render(std::u16string_view text) const override {
        TextImage image{static_cast<int>(text.size()) * 2, 2, {}};
        image.coverage.assign(static_cast<std::size_t>(image.width) * 2, coverage_);
        return image;
    }

private:
    // 0 leaves the background as it is and 255 is full text colour.
    std::uint8_t coverage_;
};

// The label is 8 pixels wide from column 1. Three characters are 6 pixels, so centring leaves (8 -
// 6) / 2 = 1 spare pixel each side (columns 2 to 7), left gives columns 1 to 6 and right gives 3
// to 8. Five characters are 10 pixels, wider than the label, so they are cut to columns 1 to 8.
// Row 2 lies below the label and stays red.
TEST(Compositor, LabelAlignsItsCaptionInItsRectangleOverWhatLiesBeneath) {
    struct Case {
        Label::Alignment alignment;
        std::u16string caption;
        const char* expected;
    };
    // The label spans columns 1 to 8 of rows 0 and 1; the window is red beneath it.
    const Case cases[] = {
        {Label::Alignment::centre, u"abc", "rr######rr\nrr######rr\nrrrrrrrrrr\n"},
        {Label::Alignment::left, u"abc", "r######rrr\nr######rrr\nrrrrrrrrrr\n"},
        {Label::Alignment::right, u"abc", "rrr######r\nrrr######r\nrrrrrrrrrr\n"},
        {Label::Alignment::centre, u"abcde", "r########r\nr########r\nrrrrrrrrrr\n"},
        {Label::Alignment::centre, u"", "rrrrrrrrrr\nrrrrrrrrrr\nrrrrrrrrrr\n"},
    };
    for (const Case& c : cases) {
        Form form("f", 10, 3);
        // 0x000000FF is red in the form's byte order.
        form.setBackColor(0x000000FF);
        auto label = std::make_unique<Label>("label");
        label->setLeft(15);
        label->setSize(8 * 15, 2 * 15);
        label->setAlignment(c.alignment);
        // Transparency lets the red window show through wherever the caption leaves the label
        // uncovered.
        label->setTransparent(true);
        label->setFont(std::make_shared<BlockFont>(255));
        label->letCaption(c.caption);
        form.add(std::move(label));
        EXPECT_EQ(render(form), c.expected)
            << static_cast<int>(c.alignment) << " caption of " << c.caption.size();
    }
}

TEST(Compositor, GlyphCoverageBlendsTheTextColourOverTheBackground) {
    Form form("f", 2, 2);
    form.setBackColor(kWhiteBgr);
    auto label = std::make_unique<Label>("label");
    label->setSize(2 * 15, 2 * 15);
    label->setTransparent(true);
    label->setFont(std::make_shared<BlockFont>(102)); // 40 %
    label->letCaption(u"a");
    form.add(std::move(label));
    Canvas canvas(2, 2);
    Compositor::compose(form, canvas);
    // 102 / 255 is 0.4 black over white, so each channel is 255 * 0.6 = 153, which is 0x99.
    for (std::uint32_t p : canvas.pixels)
        EXPECT_EQ(p, 0x999999u); // 60 % of white
}

// What a change marks for repainting, and that repainting only that area draws what a full
// repaint draws.
TEST(ChangeTracking, OnlyVisibleChangesMarkTheirAreaAndRepaintingItMatchesAFullRepaint) {
    Form form("f", 12, 8);
    form.setBackColor(kWhiteBgr);
    const PictureRef red = picture({"rr", "rr"}), blue = picture({"bb", "bb"});
    PictureBox& shown = addBox(form, "shown", 15, 15, red);
    PictureBox& hidden = addBox(form, "hidden", 5 * 15, 15, red);
    hidden.setVisible(false);
    auto container = std::make_unique<PictureBox>("container");
    container->setLeft(8 * 15);
    container->setSize(4 * 15, 4 * 15);
    container->setVisible(false);
    Control& box = form.add(std::move(container));
    PictureBox& inside = addBox(form, "inside", 0, 0, red, 0, &box);
    auto labelOwned = std::make_unique<Label>("label");
    labelOwned->setTop(6 * 15);
    labelOwned->setSize(6 * 15, 2 * 15);
    labelOwned->setTransparent(true);
    labelOwned->setFont(std::make_shared<BlockFont>(255));
    Label& label = static_cast<Label&>(form.add(std::move(labelOwned)));

    Canvas canvas(12, 8);
    // The first full compose, followed by takeDirty, leaves the canvas current and clears the
    // marks left by building the form, so each step sees only what it marked.
    Compositor::compose(form, canvas);
    form.takeDirty();

    struct Step {
        const char* what;
        std::function<void()> change;
        Rect marked;
    };
    // Marked areas are {x, y, width, height} in pixels, and {} means nothing was marked. Moving
    // from row 1 to row 3 marks the union of the old and new places, {1, 1, 2, 4}. A change of Top
    // that lands on the same pixel (50 twips is still row 3) still marks the box. Changes to a
    // hidden box, or to one inside a hidden container, mark nothing. When a hidden box is shown,
    // its new place is marked. Setting a value it already has marks nothing.
    const Step steps[] = {
        {"move the shown box down two pixels", [&] { shown.letTop(3 * 15); }, {1, 1, 2, 4}},
        {"same Top again", [&] { shown.letTop(3 * 15); }, {}},
        {"a sub-pixel move that stays on the same pixel", [&] { shown.letTop(3 * 15 + 5); }, {1, 3, 2, 2}},
        {"the same picture object again", [&] { shown.setPicture(red); }, {}},
        {"another picture", [&] { shown.setPicture(blue); }, {1, 3, 2, 2}},
        {"move a hidden box", [&] { hidden.letTop(0); }, {}},
        {"new picture for a hidden box", [&] { hidden.setPicture(blue); }, {}},
        {"show the hidden box", [&] { hidden.letVisible(kTrue); }, {5, 0, 2, 2}},
        {"move a box inside a hidden container", [&] { inside.letTop(15); }, {}},
        {"caption", [&] { label.letCaption(u"ab"); }, {0, 6, 6, 2}},
        {"same caption", [&] { label.letCaption(u"ab"); }, {}},
        {"hide the label", [&] { label.letVisible(kFalse); }, {0, 6, 6, 2}},
        {"caption of a hidden label", [&] { label.letCaption(u"abc"); }, {}},
        {"same BackColor", [&] { form.letBackColor(kWhiteBgr); }, {}},
        {"BackColor", [&] { form.letBackColor(0); }, {0, 0, 12, 8}},
        {"hide the shown box on black", [&] { shown.letVisible(kFalse); }, {1, 3, 2, 2}},
    };
    for (const Step& step : steps) {
        step.change();
        const Rect marked = form.takeDirty();
        EXPECT_EQ(marked, step.marked) << step.what;
        // Repainting only the marked area of the kept canvas must match a fresh full compose; this
        // proves each mark covers every pixel the change altered.
        Compositor::compose(form, canvas, marked);
        Canvas full(12, 8);
        Compositor::compose(form, full);
        EXPECT_EQ(art(canvas), art(full)) << step.what;
    }
}

} // namespace
