#pragma once

#include "PixelMap.h"
#include "app/Picture.h"

#include <string>
#include <string_view>

namespace pictures {

// Composes the title logo: a shaded moon with craters from its text source (assets/title/logo.txt)
// and the lettering over it, a pixel map that must lie inside the logo. Throws
// std::runtime_error naming the source and line of the first thing that is wrong.
app::Picture composeTitleLogo(std::string_view source, const std::string& sourceName,
                              const PixelMap& lettering, const std::string& letteringName);

} // namespace pictures
