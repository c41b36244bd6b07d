// ostrevel: opens Form1 and plays the announcement until the window is closed.
#include "Form1Description.h"
#include "Form1Program.h"

#include <cstdio>

int main() {
    auto description = announce::loadForm1Description();
    if (!description) {
        std::fprintf(stderr, "ostrevel: %s\n", description.error().c_str());
        return 1;
    }
    auto program = announce::startForm1Program(std::move(*description), {}, "ostrevel");
    if (!program) {
        std::fprintf(stderr, "ostrevel: %s\n", program.error().c_str());
        return 1;
    }
    return (*program)->runtime->run();
}
