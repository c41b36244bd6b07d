// ostrevel: opens Form1 and plays the announcement until the window is closed.
#include "EmbeddedIcon.h"
#include "Form1Program.h"

#include <cstdio>
#include <new>

int main() {
    const char* stage = "starting";
    try {
        auto icon = announce::embeddedIcon();
        if (!icon) {
            std::fprintf(stderr, "ostrevel: %s\n", icon.error().c_str());
            return 1;
        }
        auto program = announce::startForm1Program({}, "ostrevel");
        if (!program) {
            std::fprintf(stderr, "ostrevel: %s\n", program.error().c_str());
            return 1;
        }
        (*program)->backend->setIcon(std::move(*icon));
        stage = "running";
        return (*program)->runtime->run();
    } catch (const std::bad_alloc&) {
        // The window, if any, has gone with the unwinding.
        std::fprintf(stderr, "ostrevel: out of memory while %s\n", stage);
        return 1;
    }
}
