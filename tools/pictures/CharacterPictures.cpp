#include "PictureSets.h"

namespace pictures {
void writeCharacterPictures(const std::filesystem::path&, const std::filesystem::path&) {}
} // namespace pictures
