#pragma once

#include <cstddef>
#include <cstdint>
#include <expected>
#include <string>
#include <string_view>
#include <vector>

namespace frames {

// The highest event number a list may name (about 17 hours of the timer).
inline constexpr std::int64_t kMaxEvent = 1'000'000;

// "0,5,100-110": event numbers and inclusive ranges, ascending without repeats in the result.
// A list of more than maxEvents distinct events is refused.
std::expected<std::vector<std::int64_t>, std::string> parseEventList(std::string_view list,
                                                                     std::size_t maxEvents);

} // namespace frames
