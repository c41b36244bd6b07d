#pragma once

#include "app/LayoutDescription.h"

#include <expected>
#include <string>

namespace announce {

// Form1's description as read from the stored layout built into the executable, every picture
// decoded. A stream that breaks its format fails with the byte offset and what was wrong.
std::expected<app::layout::WindowDescription, std::string> loadForm1Description();

} // namespace announce
