#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace app {

inline constexpr int kTwipsPerPixel = 15;

// A pixel rectangle; empty when either side is not positive. Coordinates are 64-bit so that a
// control far off screen never overflows on the way to being clipped away.
struct Rect {
    std::int64_t x = 0, y = 0, w = 0, h = 0;

    bool empty() const { return w <= 0 || h <= 0; }
    std::int64_t right() const { return x + w; }
    std::int64_t bottom() const { return y + h; }
    bool operator==(const Rect&) const = default;
};

inline Rect intersect(const Rect& a, const Rect& b) {
    const std::int64_t l = std::max(a.x, b.x), t = std::max(a.y, b.y);
    const std::int64_t r = std::min(a.right(), b.right()), d = std::min(a.bottom(), b.bottom());
    if (r <= l || d <= t) return {};
    return {l, t, r - l, d - t};
}

// The smallest rectangle holding both; an empty side does not count.
inline Rect unite(const Rect& a, const Rect& b) {
    if (a.empty()) return b;
    if (b.empty()) return a;
    const std::int64_t l = std::min(a.x, b.x), t = std::min(a.y, b.y);
    const std::int64_t r = std::max(a.right(), b.right()), d = std::max(a.bottom(), b.bottom());
    return {l, t, r - l, d - t};
}

// Twips to the nearest pixel, halves rounded up. A position may be any float: infinities and
// NaN land far outside every window, and huge values are clamped so that later sums stay small.
inline std::int64_t twipsToPixels(double twips) {
    constexpr double kFar = 1e9;
    if (std::isnan(twips)) return static_cast<std::int64_t>(kFar);
    const double px = std::floor(twips / kTwipsPerPixel + 0.5);
    return static_cast<std::int64_t>(std::clamp(px, -kFar, kFar));
}

} // namespace app
