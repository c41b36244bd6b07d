#pragma once

#include "app/Picture.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace pictures {

// A picture as the step writes it: to NAME.bmp, its header giving this resolution.
struct NamedPicture {
    std::string name;
    app::Picture picture;
    std::int32_t pixelsPerMetre = 0;
};

// Compose pictures from their sources in assetsDir. Each throws std::runtime_error with a clear
// message when a source is malformed.
// guy's own picture, one for each frame box, and Picture1's, which is made from b2's.
std::vector<NamedPicture> characterPictures(const std::filesystem::path& assetsDir);
// The title logo.
NamedPicture titlePicture(const std::filesystem::path& assetsDir);

} // namespace pictures
