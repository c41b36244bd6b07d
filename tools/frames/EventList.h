#pragma once

#include <cstdint>
#include <expected>
#include <string>
#include <string_view>
#include <vector>

namespace frames {

// "0,5,100-110": event numbers and inclusive ranges, ascending without repeats in the result.
std::expected<std::vector<std::int64_t>, std::string> parseEventList(std::string_view list);

} // namespace frames
