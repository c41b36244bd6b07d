#include "EmbeddedIcon.h"

#include <cstdint>

// The packed icon and its length from the generated assembly.
extern "C" const std::uint8_t ostrevel_icon_packed[];
extern "C" const std::uint32_t ostrevel_icon_packed_size;

namespace announce {

std::expected<std::vector<app::IconImage>, std::string> embeddedIcon() {
    auto images = app::unpackIcon({ostrevel_icon_packed, ostrevel_icon_packed_size});
    if (!images) return std::unexpected("the built-in icon is malformed: " + images.error());
    return images;
}

} // namespace announce
