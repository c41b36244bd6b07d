#pragma once

#include <filesystem>

namespace pictures {

// Compose the pictures from their sources in assetsDir and write them as NAME.bmp into outDir.
// Each throws std::runtime_error with a clear message when a source is malformed.
void writeCharacterPictures(const std::filesystem::path& assetsDir, const std::filesystem::path& outDir);
// Runs after writeCharacterPictures: Picture1's own picture is derived from the written b2.bmp.
void writeTitlePictures(const std::filesystem::path& assetsDir, const std::filesystem::path& outDir);

} // namespace pictures
