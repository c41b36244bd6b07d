#pragma once

#include "LayoutDescription.h"

#include <cstddef>
#include <cstdint>
#include <expected>
#include <span>
#include <string>

namespace app {

// Why a stored layout was rejected, and where.
struct LayoutError {
    enum class Source { stream, windowTable };
    Source source = Source::stream;
    std::size_t offset = 0; // byte offset in the stream (or in the window table entry)
    std::string what;

    // One line for standard error, e.g. "stored layout, byte 93: record size 77 disagrees ...".
    std::string message() const;
    bool operator==(const LayoutError&) const = default;
};

// Whether a read description keeps each picture's bitmap file beside the decoded picture. The
// writer and byte-for-byte round trips need the files; a window needs only the pictures, and the
// copies would double the memory the pictures take.
enum class PictureFiles { keep, drop };

// Checks the whole stream and yields the window's description, every picture decoded once.
// All or nothing: any bytes at all end either in a complete description or in one error.
std::expected<layout::WindowDescription, LayoutError> readLayout(std::span<const std::uint8_t> stream,
                                                                 PictureFiles files = PictureFiles::keep);

} // namespace app
