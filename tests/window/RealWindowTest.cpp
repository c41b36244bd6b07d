// The real program in a real X server (DISPLAY, e.g. a private Xvfb without a window manager):
// its window's caption, size and hints, what it shows against the headless frames, input that
// changes nothing, and how it ends.
#include "RealWindowFixture.h"
#include "app/IconImage.h"
#include "tests/support/PngRead.h"

#include <algorithm>
#include <csignal>
#include <thread>

// Xlib's macros (None, Bool, Status) come after every other header.
#include <X11/Xatom.h>
#include <X11/Xutil.h>

namespace {

using namespace std::chrono_literals;
using app::Canvas;
using testing_support::exitCode;
using testing_support::Process;
using testing_support::RealWindow;

// Each screenshot is matched against the headless frames from the last match onward, so the window
// may skip frames but never show an earlier one again.
TEST_F(RealWindow, PlaysTheHeadlessFramesInOrderIgnoresInputAndClosesWithStatus0) {
    // Each pair is an event number and the canvas shown from that event on; at least two are
    // needed for the order check to mean anything.
    const auto frames = headlessFrames();
    ASSERT_GE(frames.size(), 2u);

    Process program({OSTREVEL_EXE});
    const ::Window window = findWindow(program.pid(), program);
    ASSERT_NE(window, 0u) << "no window appeared; stderr: " << program.stderrText();
    // The 14 s playback window and the 2 s limit for the first paint are both measured from when
    // the window was found.
    const auto shownAt = std::chrono::steady_clock::now();

    // Caption, client size and the fixed-frame hints.
    char* name = nullptr;
    ASSERT_TRUE(XFetchName(display_, window, &name));
    EXPECT_STREQ(name, "Ostrevel");
    XFree(name);
    XWindowAttributes attributes;
    ASSERT_TRUE(XGetWindowAttributes(display_, window, &attributes));
    EXPECT_EQ(attributes.width, kWidth);
    EXPECT_EQ(attributes.height, kHeight);
    XSizeHints hints{};
    long supplied = 0;
    ASSERT_TRUE(XGetWMNormalHints(display_, window, &hints, &supplied));
    // Equal minimum and maximum sizes are how the client asks a window manager for a fixed size.
    EXPECT_TRUE((hints.flags & PMinSize) && (hints.flags & PMaxSize));
    EXPECT_EQ(hints.min_width, kWidth);
    EXPECT_EQ(hints.max_width, kWidth);
    EXPECT_EQ(hints.min_height, kHeight);
    EXPECT_EQ(hints.max_height, kHeight);
    EXPECT_FALSE(hints.flags & (USPosition | PPosition)) << "the window system chooses the place";
    {
        const Atom motif = XInternAtom(display_, "_MOTIF_WM_HINTS", False);
        Atom type = 0;
        int format = 0;
        unsigned long items = 0, after = 0;
        unsigned char* data = nullptr;
        // Five longs are read: the flags, functions, decorations, input mode and status words;
        // bits 1 and 2 of flags say the functions and decorations words are valid.
        ASSERT_EQ(XGetWindowProperty(display_, window, motif, 0, 5, False, AnyPropertyType, &type, &format,
                                     &items, &after, &data),
                  Success);
        ASSERT_NE(data, nullptr) << "no _MOTIF_WM_HINTS";
        ASSERT_EQ(items, 5u);
        // Xlib hands format-32 items over as longs, so each of the five is read as an unsigned
        // long.
        const auto* v = reinterpret_cast<unsigned long*>(data);
        EXPECT_EQ(v[0] & 3u, 3u) << "functions and decorations are given";
        EXPECT_EQ(v[1] & (2u | 8u | 16u), 0u) << "no resize, minimise or maximise function";
        EXPECT_NE(v[1] & 32u, 0u) << "close stays";
        EXPECT_EQ(v[2] & (4u | 32u | 64u), 0u) << "no resize handles, minimise or maximise button";
        XFree(data);
    }

    // Screenshots through the first 14 seconds: each one some headless frame, never going back.
    std::size_t at = 0;
    // Until the first screenshot matches a frame, unmatched screenshots are allowed if they are
    // white; after that, any unmatched screenshot fails the test.
    bool painted = false;
    int screenshots = 0;
    while (std::chrono::steady_clock::now() - shownAt < 14s) {
        const Canvas shot = screenshot(window);
        // Before the first paint only the frames of the first seconds count: an unpainted window
        // can be black like the flash at event 208.
        const std::size_t searchEnd =
            painted ? frames.size()
                    : static_cast<std::size_t>(std::find_if(frames.begin(), frames.end(),
                                                            [](const auto& f) { return f.first > 67; }) -
                                               frames.begin());
        // The search starts at the last matched frame, not at 0, so going backwards counts as no
        // match: after matching event 100, a screenshot equal to event 50's frame fails.
        std::size_t match = at;
        while (match < searchEnd && !(frames[match].second == shot))
            ++match;
        // A match beyond searchEnd is ignored because searchEnd stops before the late frames while
        // nothing has been painted.
        if (match == searchEnd) match = frames.size();
        if (match == frames.size()) {
            ASSERT_FALSE(painted) << "screenshot " << screenshots << " matches no frame from event "
                                  << frames[at].first << " on";
            // Until the first paint lands the server shows the window's background: white.
            const bool white = shot.width > 0 && std::all_of(shot.pixels.begin(), shot.pixels.end(),
                                                             [](std::uint32_t p) { return p == 0xFFFFFF; });
            EXPECT_TRUE(white) << "screenshot " << screenshots << " before the first paint is not white";
            // A white window is tolerated for at most 2 s after the window was found.
            ASSERT_LT(std::chrono::steady_clock::now() - shownAt, 2s) << "the first view never appeared";
        } else {
            painted = true;
            at = match;
        }
        ++screenshots;
        // At 40 ms plus the capture time per round, 14 s gives well over the 100 screenshots
        // required below.
        std::this_thread::sleep_for(40ms);
    }
    // By the end of 14 s the playback must have reached the last run of equal frames.
    EXPECT_EQ(at, frames.size() - 1) << "the last screenshot shows event " << frames[at].first;
    EXPECT_GT(screenshots, 100);

    // Input changes nothing.
    sendClickAndKey(window);
    std::this_thread::sleep_for(300ms);
    EXPECT_TRUE(program.running());
    // After the click and key, the window must still show the final frame.
    EXPECT_TRUE(screenshot(window) == frames.back().second);

    // The window manager's delete request ends it at once with status 0.
    sendProtocolDelete(window);
    // The status is empty while the process is still running after 1 s, which the next assertion
    // relies on.
    const auto status = program.wait(1s);
    ASSERT_TRUE(status) << "still running a second after WM_DELETE_WINDOW";
    EXPECT_EQ(exitCode(*status), 0) << program.stderrText();
    EXPECT_EQ(program.stderrText(), "");
}

TEST_F(RealWindow, CarriesTheBuiltIconAtEverySize) {
    Process program({OSTREVEL_EXE});
    const ::Window window = findWindow(program.pid(), program);
    ASSERT_NE(window, 0u) << "no window appeared; stderr: " << program.stderrText();

    const Atom iconAtom = XInternAtom(display_, "_NET_WM_ICON", False);
    Atom type = 0;
    int format = 0;
    unsigned long items = 0, after = 0;
    unsigned char* data = nullptr;
    // Up to 1 << 20 longs are asked for, so after == 0 confirms the whole property came in one
    // read.
    ASSERT_EQ(XGetWindowProperty(display_, window, iconAtom, 0, 1L << 20, False, XA_CARDINAL, &type, &format,
                                 &items, &after, &data),
              Success);
    ASSERT_NE(data, nullptr) << "no _NET_WM_ICON";
    // Xlib hands 32-bit items over in longs.
    const std::vector<unsigned long> words(reinterpret_cast<unsigned long*>(data),
                                           reinterpret_cast<unsigned long*>(data) + items);
    XFree(data);
    EXPECT_EQ(type, XA_CARDINAL);
    EXPECT_EQ(format, 32);
    EXPECT_EQ(after, 0u);

    std::vector<app::IconImage> images;
    // The property is a run of images, each a width, a height and then width × height pixels; one
    // or zero words left at the end start no image.
    for (std::size_t at = 0; at + 2 <= words.size();) {
        app::IconImage image{static_cast<int>(words[at]), static_cast<int>(words[at + 1]), {}};
        at += 2;
        const std::size_t count =
            static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height);
        // A declared size larger than the words left would read past the end, so it stops the
        // test.
        ASSERT_LE(count, words.size() - at)
            << "an image of " << image.width << " x " << image.height << " is cut";
        for (std::size_t i = 0; i < count; ++i)
            image.pixels.push_back(static_cast<std::uint32_t>(words[at + i]));
        at += count;
        images.push_back(std::move(image));
    }
    const int sizes[] = {16, 32, 48};
    // Images must come smallest first: 16, 32 and 48, matching the built PNG files in that order.
    ASSERT_EQ(images.size(), std::size(sizes));
    for (std::size_t i = 0; i < images.size(); ++i) {
        SCOPED_TRACE(sizes[i]);
        const auto built = testing_support::readPng(std::filesystem::path(OSTREVEL_ICON_DIR) /
                                                    ("ostrevel-" + std::to_string(sizes[i]) + ".png"));
        ASSERT_TRUE(built) << built.error();
        EXPECT_TRUE(images[i] == *built) << "the window's icon differs from the built one";
    }
}

// Each signal gets a fresh process, and each must end with status 0 within a second.
TEST_F(RealWindow, InterruptAndTerminateEndItCleanly) {
    for (int signal : {SIGINT, SIGTERM}) {
        Process program({OSTREVEL_EXE});
        ASSERT_NE(findWindow(program.pid(), program), 0u) << program.stderrText();
        // The signal is sent only once the window exists.
        kill(program.pid(), signal);
        const auto status = program.wait(1s);
        ASSERT_TRUE(status) << "still running a second after signal " << signal;
        EXPECT_EQ(exitCode(*status), 0) << "signal " << signal << ": " << program.stderrText();
    }
}

} // namespace
