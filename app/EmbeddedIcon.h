#pragma once

#include "IconImage.h"

#include <expected>
#include <string>
#include <vector>

namespace app {

// The application icon as built into the executable, every size of it, smallest first. Defined by
// the library ostrevel_embedded_icon, which the build writes from the icon's pixel maps; a program
// that links it hands the result to its window through SdlBackend::setIcon.
std::expected<std::vector<IconImage>, std::string> embeddedIcon();

} // namespace app
