#pragma once

#include "app/IconImage.h"

#include <expected>
#include <string>
#include <vector>

namespace announce {

// The application icon as built into the executable, every size of it, smallest first. Defined by
// the library ostrevel_embedded_icon, which the build writes from the icon's pixel maps; a program
// that links it hands the result to its window through app::SdlBackend::setIcon.
std::expected<std::vector<app::IconImage>, std::string> embeddedIcon();

} // namespace announce
