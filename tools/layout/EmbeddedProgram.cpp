#include "app/EmbeddedProgram.h"

// The table from the generated assembly; the stream follows it in the same section.
extern "C" const app::WindowTableEntry ostrevel_window_table[];

namespace app {

const ProgramDescription& embeddedProgram() {
    static const ProgramDescription program{1, ostrevel_window_table};
    return program;
}

} // namespace app
