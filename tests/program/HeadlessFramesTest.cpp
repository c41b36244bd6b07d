// The real program played headless on a virtual clock: what the window shows after given
// timer events, checked against the timeline and the pictures that the window holds.
#include "announce/Form1Description.h"
#include "announce/Form1Program.h"
#include "app/PictureBox.h"
#include "assets/FrameBoxes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>

namespace {

using app::Canvas;

constexpr std::uint32_t kWhite = 0xFFFFFF;
constexpr int kLabelTop = 184, kLabelBottom = 225; // rows of the label's rectangle

struct Shown {
    Canvas canvas;
    std::string guyFrame; // which frame box's picture object guy holds
    float guyTop = 0;
};

class HeadlessFrames : public testing::Test {
protected:
    static void SetUpTestSuite() {
        auto description = announce::loadForm1Description();
        ASSERT_TRUE(description) << description.error();
        auto program = announce::startForm1Program(
            std::move(*description), {.videoDriver = "offscreen", .virtualClock = true}, "test");
        ASSERT_TRUE(program) << program.error();
        app::Runtime& runtime = *(*program)->runtime;
        ASSERT_TRUE(runtime.show());
        const auto& form = *runtime.form();
        auto* guy = form.findAs<app::PictureBox>("guy", app::Control::Kind::pictureBox);
        ASSERT_NE(guy, nullptr);
        for (const assets::FrameBox& frame : assets::kFrameBoxes)
            pictures_[frame.name] =
                form.findAs<app::PictureBox>(frame.name, app::Control::Kind::pictureBox)->picture();
        pictures_["guy"] = guy->picture();
        pictures_["title"] = form.findAs<app::PictureBox>("title", app::Control::Kind::pictureBox)->picture();
        pictures_["Picture1"] =
            form.findAs<app::PictureBox>("Picture1", app::Control::Kind::pictureBox)->picture();

        for (std::uint64_t event = 0; event <= kLast; ++event) {
            while (runtime.timerEvents() < event)
                ASSERT_FALSE(runtime.pump().has_value());
            Canvas canvas = (*program)->backend->snapshot();
            // Later events are kept only where they differ from the last one kept.
            if (event > kKept) {
                if (!(canvas == shown_.back().canvas)) changedLater_.push_back(event);
                continue;
            }
            Shown shown{std::move(canvas), "guy", guy->top()};
            for (const auto& [name, picture] : pictures_)
                if (picture == guy->picture() && name != "guy") shown.guyFrame = name;
            shown_.push_back(std::move(shown));
        }
    }
    static void TearDownTestSuite() {
        shown_.clear();
        changedLater_.clear();
        pictures_.clear();
    }

    // White, with a picture's top-left pixel at (x, y), cut off at the window's edges.
    static Canvas whiteWith(const app::Picture& picture, int x, int y) {
        Canvas canvas(156, 393, kWhite);
        for (int py = 0; py < picture.height; ++py)
            for (int px = 0; px < picture.width; ++px)
                if (x + px >= 0 && x + px < 156 && y + py >= 0 && y + py < 393)
                    canvas.at(x + px, y + py) = picture.at(px, py);
        return canvas;
    }

    static constexpr std::uint64_t kLast = 2000, kKept = 260;
    static inline std::vector<Shown> shown_; // events 0 to kKept
    static inline std::vector<std::uint64_t> changedLater_;
    static inline std::map<std::string, app::PictureRef> pictures_;
};

TEST_F(HeadlessFrames, FirstViewIsTheStandingCharacterOnWhiteWithSolesOnRow364) {
    const Canvas& first = shown_[0].canvas;
    ASSERT_EQ(first.width, 156);
    ASSERT_EQ(first.height, 393);
    EXPECT_TRUE(first == whiteWith(*pictures_["guy"], 0, 252));
    int lowest = -1;
    for (int y = 0; y < 393; ++y)
        for (int x = 0; x < 156; ++x)
            if (first.at(x, y) != kWhite) lowest = y;
    EXPECT_EQ(lowest, 364);
}

// Which frame guy shows and where, from the timeline; the window shows exactly that frame at
// Top / 15 rounded, and nothing else outside the label's rows.
TEST_F(HeadlessFrames, GuyShowsTheTimelinesFrameAtTopInPixelsRounded) {
    struct Case {
        std::uint64_t event;
        const char* frame;
        float top;
        int row;
    };
    const Case cases[] = {
        {0, "guy", 3780, 252},  {1, "g1", 3780, 252},   {2, "g11", 3780, 252},  {4, "g12", 3780, 252},
        {40, "b", 3780, 252},   {54, "b1", 3780, 252},  {60, "b2", 3780, 252},  {61, "b3", 3780, 252},
        {65, "b4", 3780, 252},  {67, "w1", 3780, 252},  {68, "w1", 3580, 239},  {69, "w1", 3380, 225},
        {71, "w1", 3280, 219},  {72, "w1", 3230, 215},  {75, "w2", 3380, 225},  {76, "w2", 3430, 229},
        {77, "w1", 3430, 229},  {167, "w1", 280, 19},   {168, "w1", 80, 5},     {169, "w1", -120, -8},
        {170, "w1", -220, -15}, {172, "w1", -420, -28}, {173, "w1", -370, -25}, {180, "w4", -20, -1},
        {181, "w4", 30, 2},     {182, "w3", 80, 5},     {183, "w3", -120, -8},  {207, "w3", -70, -5},
    };
    for (const Case& c : cases) {
        const Shown& s = shown_[c.event];
        EXPECT_EQ(s.guyFrame, c.frame) << "event " << c.event;
        EXPECT_EQ(s.guyTop, c.top) << "event " << c.event;
        const Canvas expected = whiteWith(*pictures_[c.frame], 0, c.row);
        for (int y = 0; y < 393; ++y) {
            if (y >= kLabelTop && y < kLabelBottom) continue;
            for (int x = 0; x < 156; ++x)
                ASSERT_EQ(s.canvas.at(x, y), expected.at(x, y))
                    << "event " << c.event << " at " << x << ", " << y;
        }
    }
}

TEST_F(HeadlessFrames, NeitherTheFrameBoxesNorPicture1EverShow) {
    // Picture1's own picture has colours that no other picture has; none of them ever shows.
    // Greys are left out: the caption's antialiased edges make every grey.
    std::set<std::uint32_t> elsewhere, onlyPicture1;
    for (const auto& [name, picture] : pictures_)
        if (name != "Picture1") elsewhere.insert(picture->pixels.begin(), picture->pixels.end());
    const auto grey = [](std::uint32_t p) {
        return (p >> 16 & 0xFF) == (p >> 8 & 0xFF) && (p >> 8 & 0xFF) == (p & 0xFF);
    };
    for (std::uint32_t p : pictures_["Picture1"]->pixels)
        if (!elsewhere.count(p) && !grey(p)) onlyPicture1.insert(p);
    ASSERT_FALSE(onlyPicture1.empty());
    for (std::uint64_t event = 0; event <= kKept; ++event)
        for (std::uint32_t p : shown_[event].canvas.pixels)
            ASSERT_FALSE(onlyPicture1.count(p)) << "event " << event;
}

TEST_F(HeadlessFrames, CaptionsAreCentredOnColumn67) {
    // From "Comi" on, the ink of each caption is centred on the label's middle; the widest
    // captions reach past the window's left edge.
    for (std::uint64_t event = 176; event <= 184; ++event) {
        const Canvas& c = shown_[event].canvas;
        int left = 156, right = -1;
        for (int y = kLabelTop; y < kLabelBottom; ++y)
            for (int x = 0; x < 156; ++x)
                if (c.at(x, y) != kWhite) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                }
        ASSERT_LE(left, right) << "event " << event << " shows no caption";
        if (left == 0) continue; // cut off at the window's edge: its centre is not its ink's
        EXPECT_NEAR((left + right + 1) / 2.0, 67.0, 3.0) << "event " << event;
    }
    // Before the first character nothing shows in the label's rows.
    for (int y = kLabelTop; y < kLabelBottom; ++y)
        for (int x = 0; x < 156; ++x)
            ASSERT_EQ(shown_[172].canvas.at(x, y), kWhite);
}

TEST_F(HeadlessFrames, BlackFlashThenTheLogoAloneForGood) {
    for (std::uint32_t p : shown_[208].canvas.pixels)
        ASSERT_EQ(p, 0u);
    const Canvas logo = whiteWith(*pictures_["title"], 12, 152);
    for (std::uint64_t event = 209; event <= kKept; ++event)
        ASSERT_TRUE(shown_[event].canvas == logo) << "event " << event;
    EXPECT_EQ(changedLater_, std::vector<std::uint64_t>{})
        << "events up to " << kLast << " change the window";
}

} // namespace
