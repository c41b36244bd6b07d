// ostrevel: opens Form1 and plays the announcement until the window is closed.
#include "Form1Program.h"
#include "app/EmbeddedIcon.h"

#include <cstdio>

int main() {
    auto icon = app::embeddedIcon();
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
    return (*program)->runtime->run();
}
