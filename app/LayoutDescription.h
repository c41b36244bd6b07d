#pragma once

#include "Picture.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace app::layout {

// A window's description as the stored layout holds it: the window's record and the tree of
// control records in stream order, each with its opcodes and their decoded values.

enum class Kind : std::uint8_t { pictureBox = 0x00, label = 0x01, timer = 0x0B, window = 0x0D };

enum class Encoding {
    byte8,       // one unsigned byte
    boolean,     // 00 false, FF true
    int16,       // signed
    int32,       // signed
    colour,      // 0x00BBGGRR
    string,      // u16 length, bytes, zero
    controlRect, // four int16 twips
    clientRect,  // four int32 twips
    picture,     // u32 n, "lt\0\0", u32 m = n - 8, BMP file
    font,        // the standard font object's saved form
    fourBytes,   // opaque
};

struct Colour {
    std::uint32_t bgr = 0;
    bool operator==(const Colour&) const = default;
};
struct ControlRect {
    std::int16_t left = 0, top = 0, width = 0, height = 0;
    bool operator==(const ControlRect&) const = default;
};
struct ClientRect {
    std::int32_t left = 0, top = 0, width = 0, height = 0;
    bool operator==(const ClientRect&) const = default;
};
struct FontValue {
    std::uint8_t version = 1;
    std::uint16_t charset = 0;
    std::uint8_t style = 0; // 0x02 italic, 0x04 underline, 0x08 strikethrough
    std::uint16_t weight = 400;
    std::uint32_t size = 0; // 1/10000 point
    std::string face;
    bool operator==(const FontValue&) const = default;
};
struct PictureValue {
    std::vector<std::uint8_t> file; // the complete BMP file
    PictureRef picture;             // decoded by the reader; may be empty in a hand-made description
    bool operator==(const PictureValue& other) const { return file == other.file; }
};
using FourBytes = std::array<std::uint8_t, 4>;

// One alternative per encoding; byte8 is std::uint8_t, boolean is bool.
using Value = std::variant<std::uint8_t, bool, std::int16_t, std::int32_t, Colour, std::string, ControlRect,
                           ClientRect, PictureValue, FontValue, FourBytes>;

struct Property {
    std::uint8_t opcode = 0;
    Value value;
    bool operator==(const Property&) const = default;
};

struct Record {
    std::uint8_t id = 0;
    std::string name;
    Kind kind = Kind::pictureBox;
    std::vector<Property> properties; // ascending opcode order
    std::vector<Record> children;

    const Value* find(std::uint8_t opcode) const {
        for (const auto& p : properties)
            if (p.opcode == opcode) return &p.value;
        return nullptr;
    }
    template <class T> std::optional<T> get(std::uint8_t opcode) const {
        if (const Value* v = find(opcode))
            if (const T* t = std::get_if<T>(v)) return *t;
        return std::nullopt;
    }
    bool operator==(const Record&) const = default;
};

using Guid = std::array<std::uint8_t, 16>;

struct WindowDescription {
    std::uint16_t format = 0x0031;
    Guid typeId{};      // also in the window table entry
    Guid interfaceId{}; // the window's own programming interface
    Guid kindId{};      // the forms layer's identifier of the window kind
    Record window;
    bool operator==(const WindowDescription&) const = default;
};

// Opcodes by kind of record.
namespace window_op {
inline constexpr std::uint8_t caption = 0x01, backColor = 0x03, unknown19 = 0x19, borderStyle = 0x22,
                              unknown23 = 0x23, linkTopic = 0x24, maxButton = 0x26, minButton = 0x27,
                              clientRect = 0x35, unknown41 = 0x41, startUpPosition = 0x46;
}
namespace picture_op {
inline constexpr std::uint8_t picture = 0x03, rect = 0x05, visible = 0x0A, tabIndex = 0x12, unknown1A = 0x1A,
                              autoSize = 0x23, borderStyle = 0x24;
}
namespace timer_op {
inline constexpr std::uint8_t interval = 0x03, left = 0x07, top = 0x08;
}
namespace label_op {
inline constexpr std::uint8_t rect = 0x05, tabIndex = 0x12, alignment = 0x14, backStyle = 0x1F, font = 0x25;
}

// How a kind's opcode is encoded; empty for an opcode the kind does not have.
constexpr std::optional<Encoding> encodingOf(Kind kind, std::uint8_t opcode) {
    using E = Encoding;
    switch (kind) {
    case Kind::window:
        switch (opcode) {
        case 0x01: return E::string;
        case 0x03: return E::colour;
        case 0x19: return E::fourBytes;
        case 0x22: return E::byte8;
        case 0x23: return E::int32;
        case 0x24: return E::string;
        case 0x26: return E::boolean;
        case 0x27: return E::boolean;
        case 0x35: return E::clientRect;
        case 0x41: return E::byte8;
        case 0x46: return E::byte8;
        }
        break;
    case Kind::pictureBox:
        switch (opcode) {
        case 0x03: return E::picture;
        case 0x05: return E::controlRect;
        case 0x0A: return E::boolean;
        case 0x12: return E::int16;
        case 0x1A: return E::fourBytes;
        case 0x23: return E::boolean;
        case 0x24: return E::byte8;
        }
        break;
    case Kind::timer:
        switch (opcode) {
        case 0x03: return E::int32;
        case 0x07: return E::int32;
        case 0x08: return E::int32;
        }
        break;
    case Kind::label:
        switch (opcode) {
        case 0x05: return E::controlRect;
        case 0x12: return E::int16;
        case 0x14: return E::byte8;
        case 0x1F: return E::byte8;
        case 0x25: return E::font;
        }
        break;
    }
    return std::nullopt;
}

// The alternative of Value that holds an encoding's values.
constexpr std::size_t valueIndexOf(Encoding e) {
    switch (e) {
    case Encoding::byte8: return 0;
    case Encoding::boolean: return 1;
    case Encoding::int16: return 2;
    case Encoding::int32: return 3;
    case Encoding::colour: return 4;
    case Encoding::string: return 5;
    case Encoding::controlRect: return 6;
    case Encoding::clientRect: return 7;
    case Encoding::picture: return 8;
    case Encoding::font: return 9;
    case Encoding::fourBytes: return 10;
    }
    return 0;
}

} // namespace app::layout
