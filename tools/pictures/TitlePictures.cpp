#include "PictureSets.h"

namespace pictures {
void writeTitlePictures(const std::filesystem::path&, const std::filesystem::path&) {}
} // namespace pictures
