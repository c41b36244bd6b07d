#pragma once

#include "app/LayoutDescription.h"
#include "app/ProgramDescription.h"

#include <cstdint>
#include <expected>
#include <string>
#include <vector>

namespace layout_writer {

// Writes a window's description as a stored layout stream: header, window total size, the
// records depth first with their child lists, and the end-of-window marker. Fails with a message
// when the description cannot be written as it stands (an id out of order, an opcode not listed
// for its kind or out of order, a value of the wrong encoding, a length beyond its field).
std::expected<std::vector<std::uint8_t>, std::string>
writeLayout(const app::layout::WindowDescription& window);

// The window table entry for a written stream. streamOffset is where the stream's first byte
// lies relative to the entry's first byte (see app::readWindow).
app::WindowTableEntry windowTableEntry(const app::layout::WindowDescription& window,
                                       std::uint32_t streamLength, std::int32_t streamOffset);

} // namespace layout_writer
