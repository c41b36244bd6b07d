#pragma once

#include "app/ProgramDescription.h"

namespace announce {

// The program's description as built into the executable: one window, Form1, whose table entry
// locates the stored layout stream embedded beside it. Defined by the library
// ostrevel_embedded_layout, which the build writes from Form1's design and the built pictures;
// link it and call app::readWindow(embeddedProgram(), 0) to get Form1's description.
const app::ProgramDescription& embeddedProgram();

} // namespace announce
