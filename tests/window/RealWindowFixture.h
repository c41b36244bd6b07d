#pragma once

#include "app/Canvas.h"
#include "tests/support/Process.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

// Xlib's macros (None, Bool, Status) come after every other header.
#include <X11/Xlib.h>

namespace testing_support {

// Tests of the real program in a real X server (DISPLAY, e.g. a private Xvfb without a window
// manager), with a connection of their own to look at its window and act on it.
class RealWindow : public testing::Test {
protected:
    static constexpr int kWidth = 156, kHeight = 393;
    static constexpr int kLastFrameEvent = 260;

    void SetUp() override;
    void TearDown() override;

    // The top-level window whose _NET_WM_PID is pid, once it is mapped.
    ::Window findWindow(pid_t pid, Process& process);
    // The window's pixels (it must lie wholly on the screen), as 0x00RRGGBB.
    app::Canvas screenshot(::Window window, int width = kWidth, int height = kHeight);
    void sendProtocolDelete(::Window window);
    void sendClickAndKey(::Window window);

    // The headless frames of events 0 to kLastFrameEvent, one per run of equal frames.
    static std::vector<std::pair<int, app::Canvas>> headlessFrames();

    Display* display_ = nullptr;
};

} // namespace testing_support
