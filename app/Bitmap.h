#pragma once

#include "Picture.h"

#include <cstdint>
#include <expected>
#include <span>
#include <string>
#include <vector>

namespace app {

// The one bitmap file format the program writes and reads: 14-byte file header, 40-byte
// information header, 24 bits per pixel, uncompressed, rows bottom-up padded to 4 bytes,
// no colour table, nothing after the pixels.
inline constexpr std::int32_t kPixelsPerMetre96Dpi = 3780;
// Where a bitmap file gives its own length, as a 32-bit field.
inline constexpr std::size_t kBitmapFileSizeAt = 2;

// The length of the file that encodeBitmap writes for a picture of this size.
std::size_t bitmapFileSize(int width, int height);

std::vector<std::uint8_t> encodeBitmap(const Picture& picture, std::int32_t pixelsPerMetre);

// Checks every header field and size against the file's real length before reading a pixel;
// the error names the field that is wrong.
std::expected<Picture, std::string> decodeBitmap(std::span<const std::uint8_t> file);

} // namespace app
