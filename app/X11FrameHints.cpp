#include "X11FrameHints.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <vector>

namespace app {
namespace {

// The Motif window manager hints, as window managers read them.
constexpr unsigned long kHintsFunctions = 1ul << 0, kHintsDecorations = 1ul << 1;
constexpr unsigned long kFuncMove = 1ul << 2, kFuncMinimize = 1ul << 3, kFuncMaximize = 1ul << 4,
                        kFuncClose = 1ul << 5;
constexpr unsigned long kDecorBorder = 1ul << 1, kDecorTitle = 1ul << 3, kDecorMenu = 1ul << 4,
                        kDecorMinimize = 1ul << 5, kDecorMaximize = 1ul << 6;

} // namespace

std::string applyFixedFrameHints(SDL_Window* window, int width, int height, bool minButton, bool maxButton) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return {};
    Display* display = info.info.x11.display;
    const ::Window xwindow = info.info.x11.window;

    XSizeHints* size = XAllocSizeHints();
    if (!size) return "cannot allocate the window's size hints";
    size->flags = PMinSize | PMaxSize | PBaseSize;
    size->min_width = size->max_width = size->base_width = width;
    size->min_height = size->max_height = size->base_height = height;
    XSetWMNormalHints(display, xwindow, size);
    XFree(size);

    unsigned long motif[5] = {kHintsFunctions | kHintsDecorations,
                              kFuncMove | kFuncClose | (minButton ? kFuncMinimize : 0) | (maxButton ? kFuncMaximize : 0),
                              kDecorBorder | kDecorTitle | kDecorMenu | (minButton ? kDecorMinimize : 0) |
                                  (maxButton ? kDecorMaximize : 0),
                              0, 0};
    const Atom motifAtom = XInternAtom(display, "_MOTIF_WM_HINTS", False);
    XChangeProperty(display, xwindow, motifAtom, motifAtom, 32, PropModeReplace,
                    reinterpret_cast<unsigned char*>(motif), 5);
    XFlush(display);
    return {};
}

void applyBackground(SDL_Window* window, std::uint32_t colour) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return;
    Display* display = info.info.x11.display;
    const ::Window xwindow = info.info.x11.window;
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display, xwindow, &attributes)) return;
    XColor c{};
    c.red = static_cast<unsigned short>((colour & 0xFF) * 257);
    c.green = static_cast<unsigned short>((colour >> 8 & 0xFF) * 257);
    c.blue = static_cast<unsigned short>((colour >> 16 & 0xFF) * 257);
    c.flags = DoRed | DoGreen | DoBlue;
    // Only cosmetic until the first paint: without a colour cell the window keeps no background.
    if (XAllocColor(display, attributes.colormap, &c)) XSetWindowBackground(display, xwindow, c.pixel);
}

void applyIcon(SDL_Window* window, std::span<const IconImage> images) {
    if (images.empty()) return;
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return;
    // Xlib takes the property's 32-bit items in longs, whatever the size of a long.
    std::vector<unsigned long> items;
    for (const IconImage& image : images) {
        items.push_back(static_cast<unsigned long>(image.width));
        items.push_back(static_cast<unsigned long>(image.height));
        items.insert(items.end(), image.pixels.begin(), image.pixels.end());
    }
    Display* display = info.info.x11.display;
    const Atom iconAtom = XInternAtom(display, "_NET_WM_ICON", False);
    XChangeProperty(display, info.info.x11.window, iconAtom, XA_CARDINAL, 32, PropModeReplace,
                    reinterpret_cast<unsigned char*>(items.data()), static_cast<int>(items.size()));
}

} // namespace app
