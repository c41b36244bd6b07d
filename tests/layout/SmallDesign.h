/*
 * Builds a small window description in code: a window holding one picture-box container with two
 * boxes inside it, a timer and a label, each picture a tiny single-colour bitmap. tinyBitmap feeds
 * box, and smallDesign assembles the window from box and from hand-made timer and label records.
 * Ids come out 0 to 5 in depth-first order.
 */
#pragma once

// A small window description with tiny pictures: every kind and encoding, a nested container,
// and few bytes, for tests that build streams of their own.

#include "app/Bitmap.h"
#include "app/LayoutDescription.h"

#include <string>

namespace layout_test {

inline std::vector<std::uint8_t> tinyBitmap(int width, int height, std::uint32_t colour) {
    app::Picture p{width, height,
                   std::vector<std::uint32_t>(static_cast<std::size_t>(width) * height, colour)};
    return app::encodeBitmap(p, 0);
}

inline app::layout::Record box(std::uint8_t id, std::string name, int side) {
    using namespace app::layout;
    Record r{id, std::move(name), RecordKind::pictureBox, {}, {}};
    // Entries are in ascending opcode order; the rectangle's last two fields are side × 15, so a
    // 3-pixel box gets 45 by 45.
    r.properties = {{0x03, PictureValue{tinyBitmap(side, side, 0x00FF8040u), nullptr}},
                    {0x05, ControlRect{-15, 30, static_cast<std::int16_t>(side * 15),
                                       static_cast<std::int16_t>(side * 15)}},
                    {0x0A, false},
                    {0x12, std::int16_t{2}},
                    {0x1A, FourBytes{1, 0, 0x42, 0}},
                    {0x23, true},
                    {0x24, std::uint8_t{0}}};
    return r;
}

inline app::layout::WindowDescription smallDesign() {
    using namespace app::layout;
    WindowDescription d;
    // Each 16-byte id gets its own fill byte, so the three differ from one another.
    d.typeId.fill(0x11);
    d.interfaceId.fill(0x22);
    d.kindId.fill(0x33);
    d.window = {0, "W", RecordKind::window, {}, {}};
    d.window.properties = {{0x01, std::string("Cap")},
                           {0x03, app::Colour{0x00FFFFFF}},
                           {0x19, FourBytes{1, 0, 0x42, 0}},
                           {0x22, std::uint8_t{1}},
                           {0x23, std::int32_t{-1}},
                           {0x24, std::string("W")},
                           {0x26, false},
                           {0x27, true},
                           {0x35, ClientRect{45, 330, 300, 450}},
                           {0x41, std::uint8_t{0}},
                           {0x46, std::uint8_t{3}}};
    Record container = box(1, "P", 2);
    // Ids run depth first: the container is 1, its children 2 and 3, then the timer 4 and the
    // label 5.
    container.children = {box(2, "a", 1), box(3, "b", 3)};
    d.window.children.push_back(std::move(container));
    Record timer{4,
                 "T",
                 RecordKind::timer,
                 {{0x03, std::int32_t{60}}, {0x07, std::int32_t{-5}}, {0x08, std::int32_t{180}}},
                 {}};
    d.window.children.push_back(std::move(timer));
    Record label{5, "L", RecordKind::label, {}, {}};
    label.properties = {{0x05, ControlRect{-135, 2760, 2280, 615}},
                        {0x12, std::int16_t{14}},
                        {0x14, std::uint8_t{2}},
                        {0x1F, std::uint8_t{0}},
                        {0x25, FontValue{1, 0, 0x02, 700, 120000, "Face"}}};
    d.window.children.push_back(std::move(label));
    return d;
}

} // namespace layout_test
