#pragma once

#include "app/IconImage.h"
#include "tools/pictures/PixelMap.h"

#include <filesystem>

namespace icon {

// Lays the pixel map on a clear square of `size` pixels; the map's '.' pixels stay clear.
// Throws std::runtime_error naming the source file and line when the map does not fit the square
// or asks for what an icon cannot do.
app::IconImage composeIcon(const pictures::PixelMap& map, int size, const std::filesystem::path& source);

} // namespace icon
