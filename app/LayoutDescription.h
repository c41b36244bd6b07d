#pragma once

#include "Colour.h"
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

// The kind of a record, as its kind byte holds it. A control's own kind is Control::Kind.
enum class RecordKind : std::uint8_t { pictureBox = 0x00, label = 0x01, timer = 0x0B, window = 0x0D };

struct ControlRect {
    std::int16_t left = 0, top = 0, width = 0, height = 0;
    bool operator==(const ControlRect&) const = default;
};
struct ClientRect {
    std::int32_t left = 0, top = 0, width = 0, height = 0;
    bool operator==(const ClientRect&) const = default;
};

// A font as the stream keeps it: a version (only one exists), a character set, style bits, a
// weight (400 regular, 700 bold) and a size in ten-thousandths of a point.
inline constexpr std::uint8_t kFontVersion = 1;
inline constexpr std::uint32_t kFontSizeUnitsPerPoint = 10000;
namespace font_style {
inline constexpr std::uint8_t italic = 0x02, underline = 0x04, strikeout = 0x08;
}
struct FontValue {
    std::uint8_t version = kFontVersion;
    std::uint16_t charset = 0;
    std::uint8_t style = 0;
    std::uint16_t weight = 400;
    std::uint32_t size = 0;
    std::string face;
    bool operator==(const FontValue&) const = default;
};
struct PictureValue {
    std::vector<std::uint8_t> file; // the complete BMP file
    PictureRef picture;             // decoded by the reader; may be empty in a hand-made description
    bool operator==(const PictureValue& other) const { return file == other.file; }
};
using FourBytes = std::array<std::uint8_t, 4>;

// One alternative for each way a value is stored (LayoutFormat.h's Encoding).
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
    RecordKind kind = RecordKind::pictureBox;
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

// The one format of stream there is.
inline constexpr std::uint16_t kFormat = 0x0031;

struct WindowDescription {
    std::uint16_t format = kFormat;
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

} // namespace app::layout
