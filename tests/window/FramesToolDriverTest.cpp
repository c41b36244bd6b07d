// The frame tool renders offscreen whatever video driver the environment names: with a display
// it opens no window there, and without one it does not fail.
#include "tests/support/PrivateXServer.h"
#include "tests/support/Process.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

// Xlib's macros (None, Bool, Status) come after every other header.
#include <X11/Xlib.h>

namespace {

using namespace std::chrono_literals;
using testing_support::exitCode;
using testing_support::PrivateXServer;
using testing_support::Process;

constexpr int kEvents = 40;

void expectFramesWritten(const std::filesystem::path& dir) {
    for (int event = 0; event <= kEvents; ++event) {
        char name[32];
        std::snprintf(name, sizeof name, "event-%04d.bmp", event);
        EXPECT_TRUE(std::filesystem::is_regular_file(dir / name)) << name;
    }
}

TEST(FramesToolDriver, WithX11NamedAndADisplayNoWindowIsCreated) {
    PrivateXServer server;
    ASSERT_FALSE(server.display().empty()) << server.startError();
    Display* display = XOpenDisplay(server.display().c_str());
    ASSERT_NE(display, nullptr);
    // Every window made on the screen shows here as a CreateNotify on the root.
    XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
    XSync(display, False);

    const testing_support::ScratchFolder scratch("frames-x11-display");
    const std::filesystem::path dir = scratch / "frames";
    Process tool({OSTREVEL_FRAMES_EXE, "--out", dir.string(), "--events", "0-" + std::to_string(kEvents)},
                 {"DISPLAY=" + server.display(), "SDL_VIDEODRIVER=x11"});
    const auto status = tool.wait(30s);
    ASSERT_TRUE(status) << "still running";
    EXPECT_EQ(exitCode(*status), 0) << tool.stderrText();
    EXPECT_EQ(tool.stderrText(), "");
    expectFramesWritten(dir);

    XSync(display, False);
    int created = 0;
    while (XPending(display)) {
        XEvent e;
        XNextEvent(display, &e);
        created += e.type == CreateNotify;
    }
    EXPECT_EQ(created, 0) << "the tool made windows on the display";
    XCloseDisplay(display);
}

TEST(FramesToolDriver, WithX11NamedAndNoDisplayItStillRenders) {
    const testing_support::ScratchFolder scratch("frames-x11-no-display");
    const std::filesystem::path dir = scratch / "frames";
    Process tool({OSTREVEL_FRAMES_EXE, "--out", dir.string(), "--events", "0-" + std::to_string(kEvents)},
                 {"SDL_VIDEODRIVER=x11"}, {"DISPLAY", "WAYLAND_DISPLAY"});
    const auto status = tool.wait(30s);
    ASSERT_TRUE(status) << "still running";
    EXPECT_EQ(exitCode(*status), 0) << tool.stderrText();
    EXPECT_EQ(tool.stderrText(), "");
    expectFramesWritten(dir);
}

} // namespace
