#include "Bitmap.h"

namespace app {

std::vector<std::uint8_t> encodeBitmap(const Picture&, std::int32_t) { return {}; }

std::expected<Picture, std::string> decodeBitmap(std::span<const std::uint8_t>) {
    return std::unexpected(std::string("bitmap decoding is not built yet"));
}

} // namespace app
