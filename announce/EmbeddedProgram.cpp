#include "EmbeddedProgram.h"

#include <cstdint>

// The table from the generated assembly; the stream follows it in the same section, which ends
// at ostrevel_layout_end.
extern "C" const app::WindowTableEntry ostrevel_window_table[];
extern "C" const std::uint8_t ostrevel_layout_end[];

namespace announce {

const app::ProgramDescription& embeddedProgram() {
    static const app::ProgramDescription program{
        1,
        ostrevel_window_table,
        {reinterpret_cast<const std::uint8_t*>(ostrevel_window_table),
         reinterpret_cast<std::uintptr_t>(ostrevel_layout_end) -
             reinterpret_cast<std::uintptr_t>(ostrevel_window_table)}};
    return program;
}

} // namespace announce
