// The window keeps its size when another client changes it, as one can where no window manager
// enforces the fixed size: the size is set back at once, and meanwhile nothing shows beyond the
// client area but BackColor.
#include "RealWindowFixture.h"

#include <algorithm>
#include <csignal>
#include <thread>

namespace {

using namespace std::chrono_literals;
using app::Canvas;
using testing_support::exitCode;
using testing_support::Process;
using testing_support::RealWindow;

constexpr std::uint32_t kWhite = 0xFFFFFF;

class WindowSize : public RealWindow {
protected:
    std::pair<int, int> sizeOf(::Window window) {
        XWindowAttributes attributes{};
        XGetWindowAttributes(display_, window, &attributes);
        return {attributes.width, attributes.height};
    }
};

TEST_F(WindowSize, AnotherClientsResizeIsSetBackAndOnlyBackColorShowsBeyondTheClientArea) {
    const auto frames = headlessFrames();
    ASSERT_GE(frames.size(), 2u);
    const auto isFrame = [&](const Canvas& shot) {
        return std::any_of(frames.begin(), frames.end(), [&](const auto& f) { return f.second == shot; });
    };

    Process program({OSTREVEL_EXE});
    const ::Window window = findWindow(program.pid(), program);
    ASSERT_NE(window, 0u) << "no window appeared; stderr: " << program.stderrText();
    const auto shownAt = std::chrono::steady_clock::now();

    // A screenshot needs the whole window on the screen: the larger sizes stay within it.
    int x = 0, y = 0;
    ::Window child = 0;
    XTranslateCoordinates(display_, window, DefaultRootWindow(display_), 0, 0, &x, &y, &child);
    const int roomRight = DisplayWidth(display_, DefaultScreen(display_)) - x;
    const int roomBelow = DisplayHeight(display_, DefaultScreen(display_)) - y;
    ASSERT_GT(roomRight, kWidth + 20);
    ASSERT_GT(roomBelow, kHeight + 20);

    struct Case {
        const char* what;
        int width, height;
    };
    const Case cases[] = {
        {"larger", std::min(kWidth + 200, roomRight), std::min(kHeight + 100, roomBelow)},
        {"wider only", std::min(kWidth + 200, roomRight), kHeight},
        {"smaller", 60, 40},
    };
    for (const Case& c : cases) {
        // Stopped, the program cannot answer: what shows is what the server shows of the window.
        ASSERT_EQ(::kill(program.pid(), SIGSTOP), 0);
        XResizeWindow(display_, window, static_cast<unsigned>(c.width), static_cast<unsigned>(c.height));
        XSync(display_, False);
        ASSERT_EQ(sizeOf(window), std::make_pair(c.width, c.height)) << c.what << ": the resize did not land";
        const Canvas shot = screenshot(window, c.width, c.height);
        ASSERT_EQ(shot.width, c.width) << c.what;
        int other = 0;
        for (int row = 0; row < c.height; ++row)
            for (int column = 0; column < c.width; ++column)
                if ((column >= kWidth || row >= kHeight) && shot.at(column, row) != kWhite) ++other;
        EXPECT_EQ(other, 0) << c.what << ": pixels beyond the client area that are not BackColor";
        ASSERT_EQ(::kill(program.pid(), SIGCONT), 0);

        // Set back within a short time, showing a frame of the announcement again.
        const auto end = std::chrono::steady_clock::now() + 1s;
        bool restored = false;
        while (!restored && std::chrono::steady_clock::now() < end) {
            std::this_thread::sleep_for(10ms);
            restored = sizeOf(window) == std::make_pair(kWidth, kHeight) && isFrame(screenshot(window));
        }
        EXPECT_TRUE(restored) << c.what << ": after a second the window is " << sizeOf(window).first << " x "
                              << sizeOf(window).second;
    }
    // BackColor stays white until the finale; the cases above must have ended well before it.
    ASSERT_LT(std::chrono::steady_clock::now() - shownAt, 10s);

    EXPECT_TRUE(program.running());
    sendProtocolDelete(window);
    const auto status = program.wait(1s);
    ASSERT_TRUE(status);
    EXPECT_EQ(exitCode(*status), 0) << program.stderrText();
    EXPECT_EQ(program.stderrText(), "");
}

} // namespace
