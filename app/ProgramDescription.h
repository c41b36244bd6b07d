#pragma once

#include "LayoutDescription.h"
#include "LayoutReader.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <expected>
#include <span>

namespace app {

// One window table entry, as the bytes the build lays down (little-endian fields).
inline constexpr std::size_t kWindowTableEntrySize = 80;
using WindowTableEntry = std::array<std::uint8_t, kWindowTableEntrySize>;

namespace window_entry {
// Byte offsets of the entry's fields.
inline constexpr std::size_t size = 0, typeId = 4, flags = 40, streamLength = 64, streamAddress = 72,
                             last = 76;
inline constexpr std::uint32_t kFlags = 0x890, kLast = 76;
} // namespace window_entry

// What the entry point hands the forms layer: how many windows there are, where their table is,
// and the extent of the constant data that holds the table and the streams it locates.
struct ProgramDescription {
    std::uint32_t windowCount = 0;
    const WindowTableEntry* windowTable = nullptr; // windowCount entries
    std::span<const std::uint8_t> data;            // the table and every stream lie inside it
};

// Locates the stream of window `index` through its table entry and reads it (see readLayout).
// The entry's address field holds the signed offset of the stream's first byte from the entry's
// own first byte, not an absolute address: the executable is position-independent, and an offset
// within one section needs no relocation. The entry's offset and length are checked against the
// program's data before a byte of the stream is read.
std::expected<layout::WindowDescription, LayoutError>
readWindow(const ProgramDescription& program, std::size_t index, PictureFiles files = PictureFiles::keep);

} // namespace app
