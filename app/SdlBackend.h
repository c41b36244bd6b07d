#pragma once

#include "Backend.h"
#include "IconImage.h"

#include <expected>
#include <memory>
#include <string>
#include <vector>

struct SDL_Window;
union SDL_Event;

namespace app {

// The window system through SDL2: a window with a software surface. With a virtual clock the
// wait never sleeps: time jumps to the deadline, so a headless run plays as fast as it can.
class SdlBackend : public Backend {
public:
    struct Options {
        // SDL's video driver to use ("offscreen" for headless runs); empty for SDL's choice.
        std::string videoDriver;
        bool virtualClock = false;
    };

    // Starts SDL's video; fails when there is no display to open.
    static std::expected<std::unique_ptr<SdlBackend>, std::string> start(const Options& options);
    ~SdlBackend() override;
    SdlBackend(const SdlBackend&) = delete;
    SdlBackend& operator=(const SdlBackend&) = delete;

    Nanoseconds now() override;
    std::expected<void, std::string> open(const WindowOptions& options) override;
    BackendEvent wait(Nanoseconds deadline) override;
    void present(const Canvas& canvas, const Rect& area) override;
    void setBackground(std::uint32_t colour) override;
    void showError(const std::string& caption, const std::string& message) override;

    // The window's client area as its surface holds it now.
    Canvas snapshot() const;

    // The window's icon, every size of it: it goes on the window as it opens, or at once when it
    // is already open. A window without one gets the window system's default.
    void setIcon(std::vector<IconImage> images);

private:
    explicit SdlBackend(const Options& options) : options_(options) {}
    BackendEvent handle(const SDL_Event& e);

    Options options_;
    SDL_Window* window_ = nullptr;
    std::vector<IconImage> icon_;
    int width_ = 0, height_ = 0; // the client size it keeps
    Nanoseconds virtualNow_{0};
};

} // namespace app
