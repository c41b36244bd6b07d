// ostrevel: opens Form1 and plays the announcement until the window is closed.
#include "Form1Program.h"

#include <cstdio>

int main() {
    auto program = announce::startForm1Program({}, "ostrevel");
    if (!program) {
        std::fprintf(stderr, "ostrevel: %s\n", program.error().c_str());
        return 1;
    }
    return (*program)->runtime->run();
}
