#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace bitmap_fuzz {

// Decodes any bytes as a bitmap file and checks what must hold whatever they are: a rejection
// names a header field ("bitmap <field>: <reason>"); an acceptance gives a picture of the size
// its header states, which encodes back to the same bytes in everything the decoder reads.
// Returns what went wrong, if anything.
std::optional<std::string> checkBitmapInput(std::span<const std::uint8_t> input);

} // namespace bitmap_fuzz
