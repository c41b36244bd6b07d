#pragma once

#include <expected>
#include <string>

namespace app {

// Connects to the X display `name` once and hangs up, to learn before the window system starts
// whether a window can be opened there. The error is one line naming the display and the cause:
// not a display name, no X server answering, or the server's own reason for refusing. Nothing is
// written to standard error on the way.
std::expected<void, std::string> probeX11Display(const std::string& name);

} // namespace app
