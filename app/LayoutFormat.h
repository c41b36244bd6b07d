#pragma once

#include "LayoutDescription.h"

#include <array>
#include <cstddef>
#include <cstdint>

namespace app::layout {

// Framing constants of the stored layout stream, shared by its reader and its writer.

inline constexpr std::size_t kHeaderSize = 89; // the window total size follows the header
inline constexpr std::uint16_t kFormat = 0x0031;
inline constexpr std::array<std::uint8_t, 2> kStreamMarker{0xFF, 0xCC};

namespace header {
inline constexpr std::size_t marker = 0, format = 2, controlCount = 4, typeId = 5, interfaceId = 21,
                             kindId = 37, zeros = 53, totalSize = 89;
}

namespace marker {
inline constexpr std::uint8_t firstChild = 0x01, endOfChildren = 0x02, nextSibling = 0x03, endOfWindow = 0x04,
                              endOfProperties = 0xFF;
}

// Ids and the control count are single bytes.
inline constexpr unsigned kMaxControls = 255;

// A picture value: u32 n, the tag, u32 m = n - 8, then the BMP file.
inline constexpr std::array<std::uint8_t, 4> kPictureTag{0x6C, 0x74, 0x00, 0x00};
inline constexpr std::uint32_t kPictureFraming = 8;

// A font value: version, charset, style, weight, size and face length before the face's bytes.
inline constexpr std::size_t kFontFixedBytes = 11;
inline constexpr std::uint8_t kFontVersion = 1;
inline constexpr std::size_t kFontSizeAt = 6; // the size's place within a font value
// The largest font size, in 1/10000 point. A label is at most 32,767 twips tall (20 twips to the
// point), so no label could show one line of a larger font; larger sizes would only cost memory
// and time when the caption is typeset.
inline constexpr std::uint32_t kMaxFontSize = 32767 * 500;

constexpr bool isKnownKind(std::uint8_t k) {
    return k == static_cast<std::uint8_t>(Kind::pictureBox) || k == static_cast<std::uint8_t>(Kind::label) ||
           k == static_cast<std::uint8_t>(Kind::timer) || k == static_cast<std::uint8_t>(Kind::window);
}

constexpr const char* kindName(Kind k) {
    switch (k) {
    case Kind::pictureBox:
        return "picture box";
    case Kind::label:
        return "label";
    case Kind::timer:
        return "timer";
    case Kind::window:
        return "window";
    }
    return "unknown kind";
}

} // namespace app::layout
