#pragma once

#include "app/Picture.h"

#include <string>
#include <string_view>

namespace pictures {

// Composes the title logo from its text source (assets/title/logo.txt): a shaded moon with
// craters and a pixel map of lettering over it. Throws std::runtime_error naming the source
// and line of the first thing that is wrong.
app::Picture composeTitleLogo(std::string_view source, const std::string& sourceName);

} // namespace pictures
