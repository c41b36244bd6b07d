#pragma once

#include <algorithm>
#include <chrono>
#include <cstdint>

namespace app {

using Nanoseconds = std::chrono::nanoseconds;

// When a periodic timer's events are due: on the grid start + n x interval, never "now +
// interval", so waking late does not shift later events. An event that comes more than a whole
// interval late fires once; the grid points it overran are dropped, not caught up. A grid point
// beyond the clock's range (some 292 years on) is never due.
class TimerGrid {
public:
    static constexpr Nanoseconds kNever = Nanoseconds::max();

    // interval must be positive.
    TimerGrid(Nanoseconds start, Nanoseconds interval) : start_(start), interval_(interval), due_(point(1)) {}

    Nanoseconds due() const { return due_; }

    // Call once when the clock has reached due(): one event fires, and the next due point is the
    // first grid point after now.
    void fired(Nanoseconds now) {
        const Wide passed = now > start_ ? (Wide{now.count()} - start_.count()) / interval_.count() : 0;
        index_ = std::max(passed, index_) + 1;
        due_ = point(index_);
    }

private:
    // Grid arithmetic is 128 bits wide, so no start, interval or event count can overflow it.
    __extension__ using Wide = __int128;

    // start + n x interval, or kNever where that lies past the clock's range.
    Nanoseconds point(Wide n) const {
        const Wide at = start_.count() + n * interval_.count();
        return at >= kNever.count() ? kNever : Nanoseconds(static_cast<std::int64_t>(at));
    }

    Nanoseconds start_;
    Nanoseconds interval_;
    Wide index_ = 1; // the grid index of the next due point
    Nanoseconds due_;
};

} // namespace app
