#pragma once

#include "LayoutDescription.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <type_traits>
#include <variant>

namespace app::layout {

// How the stored layout stream holds a window's description: its framing, the ways values are
// stored, and the table of which opcodes each kind of record has. The reader and the writer
// both follow what stands here.

inline constexpr std::array<std::uint8_t, 2> kStreamMarker{0xFF, 0xCC};

namespace header {
inline constexpr std::size_t marker = 0, format = 2, controlCount = 4, typeId = 5, interfaceId = 21,
                             kindId = 37, zeros = 53, totalSize = 89;
}
// The window total size follows the header.
inline constexpr std::size_t kHeaderSize = header::totalSize;

namespace marker {
inline constexpr std::uint8_t firstChild = 0x01, endOfChildren = 0x02, nextSibling = 0x03, endOfWindow = 0x04,
                              endOfProperties = 0xFF;
}

// A boolean value is one of these two bytes.
inline constexpr std::uint8_t kBooleanFalse = 0x00, kBooleanTrue = 0xFF;

// Ids and the control count are single bytes.
inline constexpr unsigned kMaxControls = 255;

// A picture value: u32 n, the tag, u32 m = n - 8, then the BMP file.
inline constexpr std::array<std::uint8_t, 4> kPictureTag{0x6C, 0x74, 0x00, 0x00};
inline constexpr std::uint32_t kPictureFraming = 8;

// A font value: version, charset, style, weight, size and face length before the face's bytes.
inline constexpr std::size_t kFontFixedBytes = 11;
inline constexpr std::size_t kFontSizeAt = 6; // the size's place within a font value
// The largest font size, in 1/10000 point. A label is at most 32,767 twips tall (20 twips to the
// point), so no label could show one line of a larger font; larger sizes would only cost memory
// and time when the caption is typeset.
inline constexpr std::uint32_t kMaxFontSize = 32767 * 500;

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
    font,        // version, charset, style, weight, size, u8 length, face
    fourBytes,   // opaque
};

namespace detail {
template <class T, class... Alternatives>
constexpr std::size_t indexAmong(std::type_identity<std::variant<Alternatives...>>) {
    static_assert((std::is_same_v<T, Alternatives> + ...) == 1, "a type that holds values once");
    constexpr bool same[] = {std::is_same_v<T, Alternatives>...};
    std::size_t i = 0;
    while (!same[i])
        ++i;
    return i;
}
} // namespace detail

// The alternative of Value that holds values of type T.
template <class T>
inline constexpr std::size_t kValueIndex = detail::indexAmong<T>(std::type_identity<Value>{});

// The alternative of Value that holds an encoding's values.
constexpr std::size_t valueIndexOf(Encoding e) {
    switch (e) {
    case Encoding::byte8:
        return kValueIndex<std::uint8_t>;
    case Encoding::boolean:
        return kValueIndex<bool>;
    case Encoding::int16:
        return kValueIndex<std::int16_t>;
    case Encoding::int32:
        return kValueIndex<std::int32_t>;
    case Encoding::colour:
        return kValueIndex<Colour>;
    case Encoding::string:
        return kValueIndex<std::string>;
    case Encoding::controlRect:
        return kValueIndex<ControlRect>;
    case Encoding::clientRect:
        return kValueIndex<ClientRect>;
    case Encoding::picture:
        return kValueIndex<PictureValue>;
    case Encoding::font:
        return kValueIndex<FontValue>;
    case Encoding::fourBytes:
        return kValueIndex<FourBytes>;
    }
    return std::variant_npos;
}

struct KindFormat {
    RecordKind kind;
    const char* name; // for messages
};
inline constexpr std::array<KindFormat, 4> kKinds{{
    {RecordKind::pictureBox, "picture box"},
    {RecordKind::label, "label"},
    {RecordKind::timer, "timer"},
    {RecordKind::window, "window"},
}};

constexpr bool isKnownKind(std::uint8_t k) {
    for (const KindFormat& f : kKinds)
        if (static_cast<std::uint8_t>(f.kind) == k) return true;
    return false;
}

constexpr const char* kindName(RecordKind k) {
    for (const KindFormat& f : kKinds)
        if (f.kind == k) return f.name;
    return "unknown kind";
}

// Every property a kind of record may have, and how its value is stored. A record lists its
// properties in ascending opcode order, each at most once.
struct PropertyFormat {
    RecordKind kind;
    std::uint8_t opcode;
    Encoding encoding;
};
inline constexpr std::array<PropertyFormat, 26> kProperties{{
    {RecordKind::window, window_op::caption, Encoding::string},
    {RecordKind::window, window_op::backColor, Encoding::colour},
    {RecordKind::window, window_op::unknown19, Encoding::fourBytes},
    {RecordKind::window, window_op::borderStyle, Encoding::byte8},
    {RecordKind::window, window_op::unknown23, Encoding::int32},
    {RecordKind::window, window_op::linkTopic, Encoding::string},
    {RecordKind::window, window_op::maxButton, Encoding::boolean},
    {RecordKind::window, window_op::minButton, Encoding::boolean},
    {RecordKind::window, window_op::clientRect, Encoding::clientRect},
    {RecordKind::window, window_op::unknown41, Encoding::byte8},
    {RecordKind::window, window_op::startUpPosition, Encoding::byte8},

    {RecordKind::pictureBox, picture_op::picture, Encoding::picture},
    {RecordKind::pictureBox, picture_op::rect, Encoding::controlRect},
    {RecordKind::pictureBox, picture_op::visible, Encoding::boolean},
    {RecordKind::pictureBox, picture_op::tabIndex, Encoding::int16},
    {RecordKind::pictureBox, picture_op::unknown1A, Encoding::fourBytes},
    {RecordKind::pictureBox, picture_op::autoSize, Encoding::boolean},
    {RecordKind::pictureBox, picture_op::borderStyle, Encoding::byte8},

    {RecordKind::timer, timer_op::interval, Encoding::int32},
    {RecordKind::timer, timer_op::left, Encoding::int32},
    {RecordKind::timer, timer_op::top, Encoding::int32},

    {RecordKind::label, label_op::rect, Encoding::controlRect},
    {RecordKind::label, label_op::tabIndex, Encoding::int16},
    {RecordKind::label, label_op::alignment, Encoding::byte8},
    {RecordKind::label, label_op::backStyle, Encoding::byte8},
    {RecordKind::label, label_op::font, Encoding::font},
}};

static_assert(
    [] {
        for (std::size_t i = 0; i < kProperties.size(); ++i)
            for (std::size_t j = i + 1; j < kProperties.size(); ++j)
                if (kProperties[i].kind == kProperties[j].kind &&
                    kProperties[i].opcode == kProperties[j].opcode)
                    return false;
        return true;
    }(),
    "an opcode listed twice for one kind");

// How a kind's opcode is stored; empty for an opcode the kind does not have.
constexpr std::optional<Encoding> encodingOf(RecordKind kind, std::uint8_t opcode) {
    for (const PropertyFormat& p : kProperties)
        if (p.kind == kind && p.opcode == opcode) return p.encoding;
    return std::nullopt;
}

} // namespace app::layout
