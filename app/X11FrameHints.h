#pragma once

#include "IconImage.h"

#include <cstdint>
#include <span>
#include <string>

struct SDL_Window;

namespace app {

// On X11, gives the SDL window a fixed size (normal hints with min = max and no position, so the
// window manager places it) and Motif hints without resize, minimise or maximise. Returns an
// empty string on another window system; otherwise an error text or "".
std::string applyFixedFrameHints(SDL_Window* window, int width, int height, bool minButton, bool maxButton);

// On X11, gives the window a background of the colour (0x00BBGGRR): the server clears the window
// to it when it is mapped, instead of leaving it black until the first paint, and wherever the
// window grows beyond what has been painted.
void applyBackground(SDL_Window* window, std::uint32_t colour);

// On X11, gives the window its icon at every size at once (_NET_WM_ICON), so that each task bar,
// switcher and title bar picks the size it shows best; SDL's own call would set only one.
void applyIcon(SDL_Window* window, std::span<const IconImage> images);

// On X11, sets the window's size back to the given client size.
void restoreSize(SDL_Window* window, int width, int height);

} // namespace app
