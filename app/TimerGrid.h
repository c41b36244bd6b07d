#pragma once

#include <algorithm>
#include <chrono>
#include <cstdint>

namespace app {

using Nanoseconds = std::chrono::nanoseconds;

// When a periodic timer's events are due: on the grid start + n x interval, never "now +
// interval", so waking late does not shift later events. An event that comes more than a whole
// interval late fires once; the grid points it overran are dropped, not caught up.
class TimerGrid {
public:
    TimerGrid(Nanoseconds start, Nanoseconds interval) : start_(start), interval_(interval), due_(start + interval) {}

    Nanoseconds due() const { return due_; }
    // The grid index of the next due point (1 for the first event).
    std::int64_t dueIndex() const { return (due_ - start_) / interval_; }

    // Call once when the clock has reached due(): one event fires, and the next due point is the
    // first grid point after now.
    void fired(Nanoseconds now) {
        const std::int64_t passed = now < start_ ? 0 : (now - start_) / interval_;
        due_ = start_ + interval_ * std::max(passed + 1, dueIndex() + 1);
    }

private:
    Nanoseconds start_;
    Nanoseconds interval_;
    Nanoseconds due_;
};

} // namespace app
