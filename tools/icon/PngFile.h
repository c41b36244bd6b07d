#pragma once

#include "app/IconImage.h"

#include <filesystem>

namespace icon {

// Writes the image as an 8-bit RGBA PNG, the form desktops read icons in. Throws
// std::runtime_error naming the file when it cannot be written.
void writePng(const app::IconImage& image, const std::filesystem::path& file);

} // namespace icon
