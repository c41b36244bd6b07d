#pragma once

// The frame boxes of Form1: hidden picture boxes inside Picture1, each holding one picture of the
// character for guy to show. The picture step draws them, the layout step places them and the
// tick handler shows them, all from this one list; it needs nothing but the standard library,
// so build steps and the program can both include it.

#include <array>
#include <cstddef>
#include <cstdint>

namespace assets {

// g standing and walking, b eyes closed and wings growing, w flying.
enum class Frame : std::uint8_t { g1, g11, g12, b, b1, b2, b3, b4, w1, w2, w3, w4 };

struct FrameBox {
    Frame frame;
    const char* name;
    std::int16_t left, top; // twips inside Picture1
    std::int16_t tabIndex;  // the stream stores the boxes in falling tab order
};

inline constexpr std::array kFrameBoxes{
    FrameBox{Frame::g1, "g1", -2295, -195, 2},  // standing
    FrameBox{Frame::g11, "g11", -2085, 90, 4},  // a step
    FrameBox{Frame::g12, "g12", -1800, 240, 3}, // the other foot's step
    FrameBox{Frame::b, "b", -1545, 360, 5},     // standing, eyes closed
    FrameBox{Frame::b1, "b1", -900, 645, 6},    // arms spread
    FrameBox{Frame::b2, "b2", 165, 3000, 7},    // wings folded
    FrameBox{Frame::b3, "b3", 870, 3165, 8},    // wings spread
    FrameBox{Frame::b4, "b4", 2010, 3570, 9},   // wings raised
    FrameBox{Frame::w1, "w1", 1875, 840, 11},   // flying, wings spread
    FrameBox{Frame::w2, "w2", 3015, 1245, 10},  // flying, wings raised
    FrameBox{Frame::w3, "w3", 2475, -60, 12},   // flying, wings spread, eyes open
    FrameBox{Frame::w4, "w4", 3615, 345, 13},   // flying, wings raised, eyes open
};

inline constexpr std::size_t kFrameCount = kFrameBoxes.size();

constexpr std::size_t frameIndex(Frame frame) {
    return static_cast<std::size_t>(frame);
}
constexpr const FrameBox& frameBox(Frame frame) {
    return kFrameBoxes[frameIndex(frame)];
}
constexpr const char* frameName(Frame frame) {
    return frameBox(frame).name;
}

namespace detail {
consteval bool listedInOrder() {
    for (std::size_t i = 0; i < kFrameCount; ++i)
        if (frameIndex(kFrameBoxes[i].frame) != i) return false;
    return true;
}
} // namespace detail
static_assert(detail::listedInOrder(), "kFrameBoxes lists every Frame once, in the order of the enum");

} // namespace assets
