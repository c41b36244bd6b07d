#pragma once

#include "app/IconImage.h"

#include <expected>
#include <filesystem>
#include <string>

namespace testing_support {

// Reads a PNG file through libpng as 0xAARRGGBB pixels, whatever its own pixel format.
std::expected<app::IconImage, std::string> readPng(const std::filesystem::path& file);

} // namespace testing_support
