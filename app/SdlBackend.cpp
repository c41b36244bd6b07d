#include "SdlBackend.h"

#include "DisplayProbe.h"
#include "X11FrameHints.h"

#include <SDL.h>
#include <sys/stat.h>

#include <climits>
#include <cstdlib>
#include <string>
#include <thread>

namespace app {
namespace {

BackendEvent classify(const SDL_Event& e) {
    if (e.type == SDL_QUIT) return BackendEvent::close;
    if (e.type == SDL_WINDOWEVENT) {
        switch (e.window.event) {
        case SDL_WINDOWEVENT_CLOSE:
            return BackendEvent::close;
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            return BackendEvent::expose;
        default:
            break;
        }
    }
    // Clicks, keys and everything else change nothing.
    return BackendEvent::timeout;
}

// SDL's video start-up does two things this window has no use for, and no SDL hint turns either
// off: it connects to the D-Bus session bus (for screensaver inhibition and input methods), and
// it opens X's input method, which parses the locale's whole compose table (thousands of key
// sequences). Keys change nothing here, and the screensaver may run. Where the user has not
// chosen otherwise, the environment makes both cheap; it is this process's own, set before any
// library reads it.
void avoidUnusedStartUpWork() {
    // With no session bus address and no bus at the usual place, libdbus would fork to
    // autolaunch a bus daemon; an address no transport accepts fails at once instead.
    if (!std::getenv("DBUS_SESSION_BUS_ADDRESS")) {
        const char* runtimeDir = std::getenv("XDG_RUNTIME_DIR");
        struct stat bus {};
        if (!runtimeDir || ::stat((std::string(runtimeDir) + "/bus").c_str(), &bus) != 0)
            ::setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 0);
    }
    // An empty compose table: the input method still opens, with nothing to parse.
    ::setenv("XCOMPOSEFILE", "/dev/null", 0);
}

// Sets the video driver SDL is to start. A driver the caller names is used whatever the
// environment says, so a headless run never opens a window. Otherwise the user's SDL_VIDEODRIVER
// stands. Where X is the driver, the display is tried first, so that a failure is told in one line
// with its cause: SDL itself says only "not available", after X's library and every other driver
// it goes on to try have written lines of their own.
std::expected<void, std::string> chooseVideoDriver(const SdlBackend::Options& options) {
    if (!options.videoDriver.empty()) {
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, options.videoDriver.c_str(), SDL_HINT_OVERRIDE);
        return {};
    }
    const char* chosen = SDL_getenv("SDL_VIDEODRIVER");
    const char* display = SDL_getenv("DISPLAY");
    const char* wayland = SDL_getenv("WAYLAND_DISPLAY");
    // Without a display SDL would fall back to a driver that shows nothing.
    if (!chosen && !display && !wayland)
        return std::unexpected("cannot open the display: DISPLAY is not set");
    const bool x11 = chosen ? SDL_strcasecmp(chosen, "x11") == 0 : display != nullptr;
    if (!x11) return {};
    if (!display) return std::unexpected("cannot open the display: DISPLAY is not set");
    auto probed = probeX11Display(display);
    if (probed && !chosen) SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
    // As SDL would of itself: where X fails and Wayland is there, Wayland.
    if (!probed && !chosen && wayland) {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "wayland");
        return {};
    }
    return probed;
}

} // namespace

std::expected<std::unique_ptr<SdlBackend>, std::string> SdlBackend::start(const Options& options) {
    // A software window surface: on X11 SDL would otherwise back it with OpenGL, which costs
    // memory and start-up time for nothing at this size.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    // An announcement does not keep the screen awake (SDL would inhibit the screensaver and
    // reset X's screensaver timer every 30 s).
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    avoidUnusedStartUpWork();
    if (auto chosen = chooseVideoDriver(options); !chosen) return std::unexpected(chosen.error());
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        std::string error = std::string("cannot open the display: ") + SDL_GetError();
        SDL_Quit();
        return std::unexpected(error);
    }
    const std::string driver = SDL_GetCurrentVideoDriver();
    if (options.videoDriver.empty() && (driver == "offscreen" || driver == "dummy")) {
        SDL_Quit();
        return std::unexpected("cannot open the display: only SDL's " + driver + " driver is available");
    }
    return std::unique_ptr<SdlBackend>(new SdlBackend(options));
}

SdlBackend::~SdlBackend() {
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    SDL_Quit();
}

Nanoseconds SdlBackend::now() {
    if (options_.virtualClock) return virtualNow_;
    return std::chrono::duration_cast<Nanoseconds>(std::chrono::steady_clock::now().time_since_epoch());
}

std::expected<void, std::string> SdlBackend::open(const WindowOptions& options) {
    // Hidden until the hints are set, so the window manager sees the fixed frame from the start.
    window_ = SDL_CreateWindow(options.caption.c_str(), SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED,
                               options.clientWidth, options.clientHeight, SDL_WINDOW_HIDDEN);
    if (!window_) return std::unexpected(std::string("cannot create the window: ") + SDL_GetError());
    if (auto error = applyFixedFrameHints(window_, options.clientWidth, options.clientHeight,
                                          options.minButton, options.maxButton);
        !error.empty()) {
        SDL_DestroyWindow(window_);
        window_ = nullptr;
        return std::unexpected(error);
    }
    width_ = options.clientWidth;
    height_ = options.clientHeight;
    applyBackground(window_, options.background);
    applyIcon(window_, icon_);
    SDL_ShowWindow(window_);
    if (!SDL_GetWindowSurface(window_)) {
        std::string error = std::string("cannot get the window's surface: ") + SDL_GetError();
        SDL_DestroyWindow(window_);
        window_ = nullptr;
        return std::unexpected(error);
    }
    return {};
}

BackendEvent SdlBackend::handle(const SDL_Event& e) {
    // The size is fixed, but with no window manager to enforce the hints another client can
    // still resize the window: it is set back at once, and until then the server shows the
    // window's background, never anything else, beyond the client area.
    if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED && window_ &&
        (e.window.data1 != width_ || e.window.data2 != height_))
        restoreSize(window_, width_, height_);
    return classify(e);
}

BackendEvent SdlBackend::wait(Nanoseconds deadline) {
    SDL_Event e;
    if (options_.virtualClock) {
        if (SDL_PollEvent(&e)) return handle(e);
        // Nothing can ever happen without a deadline: end rather than wait forever.
        if (deadline == kForever) return BackendEvent::close;
        virtualNow_ = std::max(virtualNow_, deadline);
        return BackendEvent::timeout;
    }
    if (deadline == kForever) return SDL_WaitEvent(&e) ? handle(e) : BackendEvent::timeout;
    const Nanoseconds left = deadline - now();
    if (left <= Nanoseconds::zero()) return SDL_PollEvent(&e) ? handle(e) : BackendEvent::timeout;
    // SDL waits in whole milliseconds on a millisecond clock, so it may wake up to a millisecond
    // early or late. Wait for events through the whole milliseconds (rounded down), then sleep
    // out the last fraction on the precise clock: the timer fires within a few microseconds of
    // its due time, and an event arriving in that fraction waits less than a millisecond.
    const std::int64_t wholeMs = left.count() / 1'000'000;
    if (wholeMs > 0)
        return SDL_WaitEventTimeout(&e, static_cast<int>(std::min<std::int64_t>(wholeMs, INT_MAX)))
                   ? handle(e)
                   : BackendEvent::timeout;
    std::this_thread::sleep_for(left);
    return SDL_PollEvent(&e) ? handle(e) : BackendEvent::timeout;
}

void SdlBackend::present(const Canvas& canvas, const Rect& area) {
    if (!window_) return;
    SDL_Surface* surface = SDL_GetWindowSurface(window_);
    if (!surface) return;
    const Rect r =
        intersect(area, intersect({0, 0, canvas.width, canvas.height}, {0, 0, surface->w, surface->h}));
    if (r.empty()) return;
    if (SDL_MUSTLOCK(surface)) SDL_LockSurface(surface);
    const int bpp = surface->format->BytesPerPixel;
    SDL_ConvertPixels(
        static_cast<int>(r.w), static_cast<int>(r.h), SDL_PIXELFORMAT_RGB888,
        &canvas.pixels[static_cast<std::size_t>(r.y) * canvas.width + static_cast<std::size_t>(r.x)],
        canvas.width * 4, surface->format->format,
        static_cast<Uint8*>(surface->pixels) + r.y * surface->pitch + r.x * bpp, surface->pitch);
    if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
    const SDL_Rect rect{static_cast<int>(r.x), static_cast<int>(r.y), static_cast<int>(r.w),
                        static_cast<int>(r.h)};
    SDL_UpdateWindowSurfaceRects(window_, &rect, 1);
}

void SdlBackend::setBackground(std::uint32_t colour) {
    if (window_) applyBackground(window_, colour);
}

void SdlBackend::showError(const std::string& caption, const std::string& message) {
    // Headless drivers have nowhere to show a box; the line on standard error says it all.
    if (options_.virtualClock || !window_) return;
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, caption.c_str(), message.c_str(), window_);
}

void SdlBackend::setIcon(std::vector<IconImage> images) {
    icon_ = std::move(images);
    if (window_) applyIcon(window_, icon_);
}

Canvas SdlBackend::snapshot() const {
    if (!window_) return {};
    SDL_Surface* surface = SDL_GetWindowSurface(window_);
    if (!surface) return {};
    Canvas canvas(surface->w, surface->h);
    if (SDL_MUSTLOCK(surface)) SDL_LockSurface(surface);
    SDL_ConvertPixels(surface->w, surface->h, surface->format->format, surface->pixels, surface->pitch,
                      SDL_PIXELFORMAT_RGB888, canvas.pixels.data(), canvas.width * 4);
    if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
    for (auto& p : canvas.pixels)
        p &= 0x00FFFFFFu;
    return canvas;
}

} // namespace app
