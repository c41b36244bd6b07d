#include "X11FrameHints.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <optional>
#include <vector>

namespace app {
namespace {

// The Motif window manager hints, as window managers read them.
constexpr unsigned long kHintsFunctions = 1ul << 0, kHintsDecorations = 1ul << 1;
constexpr unsigned long kFuncMove = 1ul << 2, kFuncMinimize = 1ul << 3, kFuncMaximize = 1ul << 4,
                        kFuncClose = 1ul << 5;
constexpr unsigned long kDecorBorder = 1ul << 1, kDecorTitle = 1ul << 3, kDecorMenu = 1ul << 4,
                        kDecorMinimize = 1ul << 5, kDecorMaximize = 1ul << 6;

// An 8-bit channel scaled into a visual's colour mask.
unsigned long inMask(std::uint32_t channel, unsigned long mask) {
    if (!mask) return 0;
    int shift = 0;
    while (!(mask >> shift & 1))
        ++shift;
    const unsigned long max = mask >> shift;
    return (channel * max + 127) / 255 << shift & mask;
}

// The X connection and window behind an SDL window; empty on another window system.
struct X11Window {
    Display* display = nullptr;
    ::Window window = 0;
};
std::optional<X11Window> x11Of(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return std::nullopt;
    return X11Window{info.info.x11.display, info.info.x11.window};
}

} // namespace

std::string applyFixedFrameHints(SDL_Window* window, int width, int height, bool minButton, bool maxButton) {
    const auto x11 = x11Of(window);
    if (!x11) return {};
    const auto [display, xwindow] = *x11;

    XSizeHints* size = XAllocSizeHints();
    if (!size) return "cannot allocate the window's size hints";
    size->flags = PMinSize | PMaxSize | PBaseSize;
    size->min_width = size->max_width = size->base_width = width;
    size->min_height = size->max_height = size->base_height = height;
    XSetWMNormalHints(display, xwindow, size);
    XFree(size);

    unsigned long motif[5] = {kHintsFunctions | kHintsDecorations,
                              kFuncMove | kFuncClose | (minButton ? kFuncMinimize : 0) |
                                  (maxButton ? kFuncMaximize : 0),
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
    const auto x11 = x11Of(window);
    if (!x11) return;
    const auto [display, xwindow] = *x11;
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display, xwindow, &attributes)) return;
    const std::uint32_t red = colour & 0xFF, green = colour >> 8 & 0xFF, blue = colour >> 16 & 0xFF;
    unsigned long pixel = 0;
    const int visualClass = attributes.visual->c_class;
    if (visualClass == TrueColor || visualClass == DirectColor) {
        // The pixel is the channels in the visual's masks. SDL fills a DirectColor window's
        // colour map with identity ramps and allocates every cell, so a colour cannot be
        // allocated there, and need not be.
        const Visual& v = *attributes.visual;
        pixel = inMask(red, v.red_mask) | inMask(green, v.green_mask) | inMask(blue, v.blue_mask);
    } else {
        XColor c{};
        c.red = static_cast<unsigned short>(red * 257);
        c.green = static_cast<unsigned short>(green * 257);
        c.blue = static_cast<unsigned short>(blue * 257);
        c.flags = DoRed | DoGreen | DoBlue;
        // Without a colour cell the window keeps the background it had.
        if (!XAllocColor(display, attributes.colormap, &c)) return;
        pixel = c.pixel;
    }
    XSetWindowBackground(display, xwindow, pixel);
    XFlush(display);
}

void restoreSize(SDL_Window* window, int width, int height) {
    const auto x11 = x11Of(window);
    if (!x11) return;
    // Straight to the server: SDL's own resize of a fixed-size window also moves and raises it,
    // and waits up to 100 ms for the window manager's answer, which would hold up the timer.
    XResizeWindow(x11->display, x11->window, static_cast<unsigned>(width), static_cast<unsigned>(height));
    XFlush(x11->display);
}

void applyIcon(SDL_Window* window, std::span<const IconImage> images) {
    if (images.empty()) return;
    const auto x11 = x11Of(window);
    if (!x11) return;
    // Xlib takes the property's 32-bit items in longs, whatever the size of a long.
    std::vector<unsigned long> items;
    for (const IconImage& image : images) {
        items.push_back(static_cast<unsigned long>(image.width));
        items.push_back(static_cast<unsigned long>(image.height));
        items.insert(items.end(), image.pixels.begin(), image.pixels.end());
    }
    const Atom iconAtom = XInternAtom(x11->display, "_NET_WM_ICON", False);
    XChangeProperty(x11->display, x11->window, iconAtom, XA_CARDINAL, 32, PropModeReplace,
                    reinterpret_cast<unsigned char*>(items.data()), static_cast<int>(items.size()));
}

} // namespace app
