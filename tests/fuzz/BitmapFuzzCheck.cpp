#include "BitmapFuzzCheck.h"

#include "app/Bitmap.h"
#include "app/ByteReader.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace bitmap_fuzz {
namespace {

constexpr std::size_t kPixelOffset = 54;
// The two resolution fields: a picture carries no resolution, so the decoder passes over them
// and the encoder writes whatever it is given.
constexpr std::size_t kResolutionFrom = 38, kResolutionTo = 46;

// Every field a rejection may name: the header fields, the headers and pixel array as wholes, and
// the decoded pixels when there is no memory for them.
constexpr std::array<std::string_view, 15> kFields{
    "headers",      "file type",   "file size", "reserved words", "pixel offset", "information header size",
    "width",        "height",      "planes",    "bits per pixel", "compression",  "image size",
    "colours used", "pixel array", "pixels"};

std::int32_t signed32(std::span<const std::uint8_t> b, std::size_t at) {
    return app::ByteReader(b, at).i32();
}

std::optional<std::string> checkRejection(const std::string& error) {
    constexpr std::string_view prefix = "bitmap ";
    const auto colon = error.find(": ");
    if (!error.starts_with(prefix) || colon == std::string::npos || colon + 2 == error.size())
        return "rejection not of the form \"bitmap <field>: <reason>\": " + error;
    const std::string_view field = std::string_view(error).substr(prefix.size(), colon - prefix.size());
    if (std::find(kFields.begin(), kFields.end(), field) == kFields.end())
        return "rejection names no header field: " + error;
    return std::nullopt;
}

// Compares all that the decoder reads: the headers but for the resolution fields, and each
// row's pixels but not the padding that rounds the row up to four bytes.
bool sameReadBytes(std::span<const std::uint8_t> a, std::span<const std::uint8_t> b, int width) {
    if (a.size() != b.size() || a.size() < kPixelOffset) return false;
    if (!std::equal(a.begin(), a.begin() + kResolutionFrom, b.begin()) ||
        !std::equal(a.begin() + kResolutionTo, a.begin() + kPixelOffset, b.begin() + kResolutionTo))
        return false;
    const std::size_t pixels = static_cast<std::size_t>(width) * 3, stride = (pixels + 3) & ~std::size_t{3};
    for (std::size_t row = kPixelOffset; row < a.size(); row += stride)
        if (!std::equal(a.begin() + row, a.begin() + row + pixels, b.begin() + row)) return false;
    return true;
}

} // namespace

std::optional<std::string> checkBitmapInput(std::span<const std::uint8_t> input) {
    const auto decoded = app::decodeBitmap(input);
    if (!decoded) return checkRejection(decoded.error());
    if (input.size() < kPixelOffset) return std::string("accepted a file shorter than its headers");
    if (decoded->width != signed32(input, 18) || decoded->height != signed32(input, 22) ||
        decoded->pixels.size() != static_cast<std::size_t>(decoded->width) * decoded->height)
        return "picture of " + std::to_string(decoded->width) + " x " + std::to_string(decoded->height) +
               " with " + std::to_string(decoded->pixels.size()) + " pixels disagrees with the header";
    if (!sameReadBytes(app::encodeBitmap(*decoded, app::kPixelsPerMetre96Dpi), input, decoded->width))
        return std::string("encoding what was decoded gives other bytes");
    return std::nullopt;
}

} // namespace bitmap_fuzz
