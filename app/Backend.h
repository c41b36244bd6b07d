#pragma once

#include "Canvas.h"
#include "Geometry.h"
#include "TimerGrid.h"

#include <cstdint>
#include <expected>
#include <string>

namespace app {

// What the runtime needs of the window system: one window with a fixed frame, a clock, a way to
// wait for events, and a way to show pixels. The real one is SDL's; tests use others.
struct WindowOptions {
    std::string caption;
    int clientWidth = 0;
    int clientHeight = 0;
    bool minButton = false;
    bool maxButton = false;
    std::uint32_t background = 0x00FFFFFF; // 0x00BBGGRR, what the window shows before its first paint
};

enum class BackendEvent {
    timeout, // the deadline came, or nothing of interest
    expose,  // the window's pixels must be shown again
    close,   // the user or the system asked the program to end
};

class Backend {
public:
    virtual ~Backend() = default;

    static constexpr Nanoseconds kForever = Nanoseconds::max();

    virtual Nanoseconds now() = 0;
    // Opens and shows the window, placed where the window system chooses.
    virtual std::expected<void, std::string> open(const WindowOptions& options) = 0;
    // Returns when an event arrives or the clock reaches the deadline, without busy waiting.
    virtual BackendEvent wait(Nanoseconds deadline) = 0;
    // Shows `area` of the client area's pixels in the window.
    virtual void present(const Canvas& canvas, const Rect& area) = 0;
    // The colour the window system shows where the window has no pixels of ours (0x00BBGGRR):
    // before the first paint, or where another client has made the window larger. Window
    // systems without such a colour ignore it.
    virtual void setBackground(std::uint32_t /*colour*/) {}
    // Shows a run-time error over the window where the window system can; returns when dismissed.
    virtual void showError(const std::string& caption, const std::string& message) = 0;
};

} // namespace app
