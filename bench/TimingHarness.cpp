// timing_harness: measurements that need a real X display and a real clock.
//
//   timing_harness timer [--events N]
//     Runs Form1 on the SDL backend against $DISPLAY and records, for each of the first N (250)
//     timer events, when it fired against the grid point it was due at. Prints mean, median and
//     max lateness and the drift at event N: how far event N fired from start + N x interval.
//
//   timing_harness first-frame --reference FILE.bmp [--tolerance T] -- COMMAND [ARGS...]
//     Exec to first frame, measured from outside: the clock is read just before COMMAND is
//     spawned; the harness then polls the X server (every 0.25 ms) for a viewable top-level window
//     of the reference's size whose pixels (XGetImage) equal the reference, each channel within T.
//     Works the same for any program, so ostrevel and another player compare fairly.
#include "announce/Form1Program.h"
#include "app/Bitmap.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <numeric>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

double toMs(app::Nanoseconds ns) {
    return std::chrono::duration<double, std::milli>(ns).count();
}

int timer(int events) {
    auto program = announce::startForm1Program({}, "timing_harness");
    if (!program) {
        std::fprintf(stderr, "timing_harness: %s\n", program.error().c_str());
        return 1;
    }
    app::Runtime& runtime = *(*program)->runtime;
    std::vector<app::Nanoseconds> due, fired;
    due.reserve(static_cast<std::size_t>(events));
    fired.reserve(static_cast<std::size_t>(events));
    runtime.setTimerProbe([&](std::string_view, app::Nanoseconds d, app::Nanoseconds f) {
        due.push_back(d);
        fired.push_back(f);
    });
    if (auto shown = runtime.show(); !shown) {
        std::fprintf(stderr, "timing_harness: %s\n", shown.error().c_str());
        return 1;
    }
    while (static_cast<int>(fired.size()) < events)
        if (auto status = runtime.pump()) {
            std::fprintf(stderr, "timing_harness: the program ended after %zu events\n", fired.size());
            return 1;
        }

    const app::Nanoseconds interval = std::chrono::milliseconds(60);
    const app::Nanoseconds start = due.front() - interval;
    std::vector<double> late;
    int skipped = 0;
    for (std::size_t i = 0; i < fired.size(); ++i) {
        late.push_back(toMs(fired[i] - due[i]));
        if (due[i] != start + interval * static_cast<std::int64_t>(i + 1)) ++skipped;
    }
    std::vector<double> sorted = late;
    std::sort(sorted.begin(), sorted.end());
    const double mean = std::accumulate(late.begin(), late.end(), 0.0) / static_cast<double>(late.size());
    const double drift = toMs(fired.back() - (start + interval * static_cast<std::int64_t>(events)));
    std::printf("timer events %d  lateness ms: mean %.3f  median %.3f  p99 %.3f  max %.3f  drift at event %d "
                "%.3f ms  events off the grid %d\n",
                events, mean, sorted[sorted.size() / 2], sorted[sorted.size() * 99 / 100], sorted.back(),
                events, drift, skipped);
    return 0;
}

std::vector<std::uint8_t> readFile(const char* path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

bool matches(XImage* image, const app::Picture& reference, int tolerance) {
    for (int y = 0; y < reference.height; ++y)
        for (int x = 0; x < reference.width; ++x) {
            const unsigned long got = XGetPixel(image, x, y);
            const std::uint32_t want = reference.at(x, y);
            for (int shift = 0; shift <= 16; shift += 8) {
                const int a = static_cast<int>(got >> shift & 0xFF),
                          b = static_cast<int>(want >> shift & 0xFF);
                if (std::abs(a - b) > tolerance) return false;
            }
        }
    return true;
}

// A viewable child of the root window, the reference's size, showing the reference.
bool firstFrameShown(Display* display, const app::Picture& reference, int tolerance) {
    Window root = 0, parent = 0, *children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count)) return false;
    bool found = false;
    for (unsigned i = count; i-- > 0 && !found;) {
        XWindowAttributes a;
        if (!XGetWindowAttributes(display, children[i], &a) || a.map_state != IsViewable) continue;
        if (a.width != reference.width || a.height != reference.height) continue;
        XImage* image = XGetImage(display, children[i], 0, 0, static_cast<unsigned>(a.width),
                                  static_cast<unsigned>(a.height), AllPlanes, ZPixmap);
        if (!image) continue;
        found = matches(image, reference, tolerance);
        XDestroyImage(image);
    }
    if (children) XFree(children);
    return found;
}

int ignoreXErrors(Display*, XErrorEvent*) {
    return 0;
} // windows may vanish between calls

int firstFrame(const char* referencePath, int tolerance, char** command) {
    const auto file = readFile(referencePath);
    auto reference = app::decodeBitmap(file);
    if (!reference) {
        std::fprintf(stderr, "timing_harness: %s: %s\n", referencePath, reference.error().c_str());
        return 1;
    }
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "timing_harness: cannot open the display\n");
        return 1;
    }
    XSetErrorHandler(ignoreXErrors);
    pid_t pid = 0;
    const auto start = Clock::now();
    if (posix_spawnp(&pid, command[0], nullptr, nullptr, command, environ) != 0) {
        std::fprintf(stderr, "timing_harness: cannot run %s\n", command[0]);
        return 1;
    }
    int status = 0;
    bool shown = false;
    while (!shown && Clock::now() - start < std::chrono::seconds(5)) {
        if (waitpid(pid, &status, WNOHANG) == pid) {
            std::fprintf(stderr, "timing_harness: %s ended before its first frame\n", command[0]);
            return 1;
        }
        shown = firstFrameShown(display, *reference, tolerance);
        if (!shown) std::this_thread::sleep_for(std::chrono::microseconds(250));
    }
    const auto elapsed = Clock::now() - start;
    kill(pid, SIGTERM);
    waitpid(pid, &status, 0);
    XCloseDisplay(display);
    if (!shown) {
        std::fprintf(stderr, "timing_harness: no first frame from %s within 5 s\n", command[0]);
        return 1;
    }
    std::printf("first frame %s ms %.2f\n", command[0], toMs(elapsed));
    return 0;
}

int usage() {
    std::fprintf(stderr,
                 "usage: timing_harness timer [--events N]\n"
                 "       timing_harness first-frame --reference FILE.bmp [--tolerance T] -- COMMAND...\n");
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) return usage();
    const std::string_view mode = argv[1];
    if (mode == "timer") {
        int events = 250;
        if (argc == 4 && std::string_view(argv[2]) == "--events")
            events = std::atoi(argv[3]);
        else if (argc != 2)
            return usage();
        return events > 0 ? timer(events) : usage();
    }
    if (mode == "first-frame") {
        const char* reference = nullptr;
        int tolerance = 0;
        int i = 2;
        for (; i < argc && std::string_view(argv[i]) != "--"; ++i) {
            const std::string_view arg = argv[i];
            if (arg == "--reference" && i + 1 < argc)
                reference = argv[++i];
            else if (arg == "--tolerance" && i + 1 < argc)
                tolerance = std::atoi(argv[++i]);
            else
                return usage();
        }
        if (!reference || i + 1 >= argc) return usage();
        return firstFrame(reference, tolerance, argv + i + 1);
    }
    return usage();
}
