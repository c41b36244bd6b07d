#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace layout_fuzz {

// Reads any bytes as a stored layout and checks what must hold whatever they are: a rejection
// names a reason and an offset inside the input; an acceptance has every picture decoded and
// writes back to the same bytes (but for the header's zero bytes, which a reader passes over).
// Returns what went wrong, if anything.
std::optional<std::string> checkLayoutInput(std::span<const std::uint8_t> input);

} // namespace layout_fuzz
