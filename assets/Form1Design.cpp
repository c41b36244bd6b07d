/*
 * Builds the fixed description of the window Form1: its properties, a hidden title picture, a
 * container picture holding the frame boxes, a timer, the guy picture and a label. Picture bytes
 * come from the caller's lookup by control name. Ids follow the order records are appended. Type
 * and interface identifiers are hashed from fixed strings, so every run yields the same
 * description.
 */
#include "Form1Design.h"

#include "FrameBoxes.h"

#include <algorithm>
#include <array>
#include <functional>
#include <string>

namespace assets {
namespace {

using namespace app::layout;

// Identifiers the build assigns, derived from the window's name so every build writes the
// same bytes. FNV-1a over the seed, widened with splitmix steps.
Guid deriveGuid(std::string_view seed) {
    // The seed's bytes fold into one 64-bit hash; each of the two rounds then steps and mixes it
    // into eight id bytes, low byte first, filling bytes 0 to 7 and then 8 to 15.
    std::uint64_t h = 0xcbf29ce484222325ull;
    for (unsigned char c : seed)
        h = (h ^ c) * 0x100000001b3ull;
    Guid g{};
    for (int i = 0; i < 2; ++i) {
        h += 0x9e3779b97f4a7c15ull;
        std::uint64_t z = h;
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
        z ^= z >> 31;
        for (int b = 0; b < 8; ++b)
            g[i * 8 + b] = static_cast<std::uint8_t>(z >> (8 * b));
    }
    return g;
}

constexpr FourBytes kOpaque{0x01, 0x00, 0x42, 0x00};

// The tab order runs guy, Picture1, the frame boxes, label, title.
constexpr std::int16_t kFirstFrameTab = 2;
constexpr auto kLabelTab = static_cast<std::int16_t>(kFirstFrameTab + kFrameCount);
constexpr auto kTitleTab = static_cast<std::int16_t>(kLabelTab + 1);

// Holds only when every frame box's tabIndex lies in [kFirstFrameTab, kFirstFrameTab +
// kFrameCount) and no two share a slot, so the label and title tab indexes that follow cannot
// collide with a frame box.
consteval bool frameTabsFollowOneAnother() {
    std::array<bool, kFrameCount> taken{};
    for (const FrameBox& box : kFrameBoxes) {
        const int slot = box.tabIndex - kFirstFrameTab;
        if (slot < 0 || slot >= static_cast<int>(kFrameCount) || taken[static_cast<std::size_t>(slot)])
            return false;
        taken[static_cast<std::size_t>(slot)] = true;
    }
    return true;
}
static_assert(frameTabsFollowOneAnother(), "the frame boxes' tab indexes run from 2 on, each once");

Record pictureBox(std::uint8_t id, std::string name, std::vector<std::uint8_t> file, ControlRect rect,
                  std::optional<bool> visible, std::int16_t tabIndex, bool autoSizeNoBorder) {
    Record r{
        .id = id, .name = std::move(name), .kind = RecordKind::pictureBox, .properties = {}, .children = {}};
    // Properties go in a fixed order: picture, rect, visible when given, tab index, the kOpaque
    // bytes, then autoSize and border style 0 only when asked.
    r.properties.push_back({picture_op::picture, PictureValue{std::move(file), nullptr}});
    r.properties.push_back({picture_op::rect, rect});
    // With std::nullopt the record has no visible property at all.
    if (visible) r.properties.push_back({picture_op::visible, *visible});
    r.properties.push_back({picture_op::tabIndex, tabIndex});
    r.properties.push_back({picture_op::unknown1A, kOpaque});
    if (autoSizeNoBorder) {
        r.properties.push_back({picture_op::autoSize, true});
        r.properties.push_back({picture_op::borderStyle, std::uint8_t{0}});
    }
    return r;
}

} // namespace

WindowDescription form1Design(const PictureFileLookup& pictures) {
    WindowDescription d;
    d.format = kFormat;
    d.typeId = deriveGuid("Form1/type");
    d.interfaceId = deriveGuid("Form1/interface");
    d.kindId = deriveGuid("ostrevel/window-kind");

    Record& w = d.window;
    w.id = 0;
    w.name = "Form1";
    w.kind = RecordKind::window;
    w.properties = {
        {window_op::caption, std::string("Ostrevel")},
        {window_op::backColor, app::Colour{0x00FFFFFF}},
        {window_op::unknown19, kOpaque},
        {window_op::borderStyle, std::uint8_t{1}},
        {window_op::unknown23, std::int32_t{-1}},
        {window_op::linkTopic, std::string("Form1")},
        {window_op::maxButton, false},
        {window_op::minButton, false},
        {window_op::clientRect, ClientRect{45, 330, 2340, 5895}},
        {window_op::unknown41, std::uint8_t{0}},
        {window_op::startUpPosition, std::uint8_t{3}},
    };

    // Ids count the controls in stream order.
    std::uint8_t id = 1;

    // title takes id 1 and Picture1 id 2; the frame boxes, the timer, guy and the label take the
    // following ids in that order.
    w.children.push_back(
        pictureBox(id++, "title", pictures("title"), {180, 2280, 1950, 1320}, false, kTitleTab, true));
    Record container =
        pictureBox(id++, "Picture1", pictures("Picture1"), {3315, -375, 5790, 5595}, false, 1, false);

    // The frame boxes are stored in falling tab order.
    auto frames = kFrameBoxes;
    // Sorting a copy leaves kFrameBoxes untouched; the frame with the highest tab index is stored
    // first and gets the lowest of their ids.
    std::ranges::sort(frames, std::greater{}, &FrameBox::tabIndex);
    for (const FrameBox& f : frames)
        container.children.push_back(pictureBox(id++, f.name, pictures(f.name), {f.left, f.top, 2430, 2280},
                                                std::nullopt, f.tabIndex, true));
    w.children.push_back(std::move(container));

    Record timer{.id = id++, .name = "Timer1", .kind = RecordKind::timer, .properties = {}, .children = {}};
    timer.properties = {
        {timer_op::interval, std::int32_t{60}},
        {timer_op::left, std::int32_t{165}},
        {timer_op::top, std::int32_t{180}},
    };
    w.children.push_back(std::move(timer));

    // guy has tab index 0 and Picture1 1, just ahead of the frame boxes from kFirstFrameTab.
    w.children.push_back(
        pictureBox(id++, "guy", pictures("guy"), {0, 3780, 2430, 2280}, std::nullopt, 0, true));

    Record label{.id = id++, .name = "label", .kind = RecordKind::label, .properties = {}, .children = {}};
    label.properties = {
        {label_op::rect, ControlRect{-135, 2760, 2280, 615}},
        {label_op::tabIndex, kLabelTab},
        {label_op::alignment, std::uint8_t{2}},
        {label_op::backStyle, std::uint8_t{0}},
        {label_op::font, FontValue{1, 0, 0, 400, 240000, "Quill"}},
    };
    w.children.push_back(std::move(label));
    return d;
}

} // namespace assets
