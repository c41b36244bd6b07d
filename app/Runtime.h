#pragma once

#include "Backend.h"
#include "Canvas.h"
#include "Font.h"
#include "Form.h"
#include "LayoutDescription.h"
#include "TimerGrid.h"

#include <cstdint>
#include <expected>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace app {

class Timer;

// Opens a font for a label's font request.
using FontProvider =
    std::function<std::expected<std::shared_ptr<const Font>, std::string>(const FontRequest& request)>;

// The forms layer at run time: loads a window from its description, shows it, and runs the
// message loop, which delivers timer events on a fixed grid, repaints what changed and ends the
// program when the window closes or a run-time error leaves an event handler.
class Runtime {
public:
    // Start-up: builds the window and its controls. Nothing is shown yet, so a failure leaves no
    // window behind. Every label's font is requested from fonts as the window shows.
    static std::expected<std::unique_ptr<Runtime>, std::string>
    load(Backend& backend, const layout::WindowDescription& description, const FontProvider& fonts,
         std::string programName);

    const std::shared_ptr<Form>& form() const { return form_; }

    // The handler of a timer's timer event; the timer must exist in the window.
    bool onTimer(std::string_view timerName, std::function<void()> handler);

    // Shows the window with its first view and starts its timers.
    std::expected<void, std::string> show();
    // Handles the next event or due timer; returns the exit status once the program must end.
    std::optional<int> pump();
    // Shows the window if needed and runs the message loop to the end; returns the exit status.
    int run();

    // Called as each timer event fires, before its handler, with the grid point it was due at and
    // the clock's reading then. A seam for measuring the timer; unset, it costs one test an event.
    using TimerProbe = std::function<void(std::string_view timer, Nanoseconds due, Nanoseconds fired)>;
    void setTimerProbe(TimerProbe probe) { timerProbe_ = std::move(probe); }

    // Timer events delivered so far.
    std::uint64_t timerEvents() const { return timerEvents_; }

private:
    struct RunningTimer {
        Timer* timer;
        std::function<void()> handler;
        std::optional<TimerGrid> grid;
    };

    Runtime(Backend& backend, std::shared_ptr<Form> form, std::string programName);
    void repaint(bool everything);
    std::expected<void, std::string> openFonts();
    int fail(const std::string& message);

    Backend& backend_;
    std::shared_ptr<Form> form_;
    std::string programName_;
    FontProvider fonts_;
    std::vector<RunningTimer> timers_;
    TimerProbe timerProbe_;
    Canvas canvas_;
    bool shown_ = false;
    std::uint32_t background_ = 0; // the window system's background, 0x00BBGGRR
    std::uint64_t timerEvents_ = 0;
};

} // namespace app
