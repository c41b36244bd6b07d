// The real program in a real X server (DISPLAY, e.g. a private Xvfb without a window manager):
// its window's caption, size and hints, what it shows against the headless frames, input that
// changes nothing, and how it ends.
#include <algorithm>
#include "Process.h"
#include "app/Bitmap.h"
#include "app/Canvas.h"
#include "tests/desktop/PngRead.h"

#include <gtest/gtest.h>

// Xlib's macros (None, Bool, Status) come after every other header.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

namespace {

using namespace std::chrono_literals;
using app::Canvas;
using testing_support::exitCode;
using testing_support::Process;

constexpr int kWidth = 156, kHeight = 393;
constexpr int kLastFrameEvent = 260;

class RealWindow : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(std::getenv("DISPLAY"), nullptr) << "these tests need DISPLAY (scripts/with-xvfb.sh)";
        display_ = XOpenDisplay(nullptr);
        ASSERT_NE(display_, nullptr) << "cannot open display " << std::getenv("DISPLAY");
    }
    void TearDown() override {
        if (display_) XCloseDisplay(display_);
    }

    // The top-level window whose _NET_WM_PID is pid, once it is mapped.
    ::Window findWindow(pid_t pid, Process& process) {
        const Atom pidAtom = XInternAtom(display_, "_NET_WM_PID", False);
        const auto end = std::chrono::steady_clock::now() + 10s;
        while (std::chrono::steady_clock::now() < end && process.running()) {
            ::Window root = 0, parent = 0, *children = nullptr;
            unsigned count = 0;
            XQueryTree(display_, DefaultRootWindow(display_), &root, &parent, &children, &count);
            ::Window found = 0;
            for (unsigned i = 0; i < count && !found; ++i) {
                Atom type = 0;
                int format = 0;
                unsigned long items = 0, after = 0;
                unsigned char* data = nullptr;
                if (XGetWindowProperty(display_, children[i], pidAtom, 0, 1, False, XA_CARDINAL, &type, &format, &items,
                                       &after, &data) == Success &&
                    data && items == 1 && static_cast<pid_t>(*reinterpret_cast<unsigned long*>(data)) == pid) {
                    XWindowAttributes attributes;
                    if (XGetWindowAttributes(display_, children[i], &attributes) && attributes.map_state == IsViewable)
                        found = children[i];
                }
                if (data) XFree(data);
            }
            if (children) XFree(children);
            if (found) return found;
            std::this_thread::sleep_for(20ms);
        }
        return 0;
    }

    Canvas screenshot(::Window window) {
        XImage* image = XGetImage(display_, window, 0, 0, kWidth, kHeight, AllPlanes, ZPixmap);
        Canvas canvas(kWidth, kHeight);
        if (!image) return {};
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) {
                const unsigned long p = XGetPixel(image, x, y);
                const auto channel = [&](unsigned long mask) {
                    int shift = 0;
                    while (mask && !(mask & 1)) {
                        mask >>= 1;
                        ++shift;
                    }
                    return static_cast<std::uint32_t>((p >> shift) & 0xFF);
                };
                canvas.at(x, y) = channel(image->red_mask) << 16 | channel(image->green_mask) << 8 |
                                  channel(image->blue_mask);
            }
        XDestroyImage(image);
        return canvas;
    }

    void sendProtocolDelete(::Window window) {
        XEvent e{};
        e.xclient.type = ClientMessage;
        e.xclient.window = window;
        e.xclient.message_type = XInternAtom(display_, "WM_PROTOCOLS", False);
        e.xclient.format = 32;
        e.xclient.data.l[0] = static_cast<long>(XInternAtom(display_, "WM_DELETE_WINDOW", False));
        e.xclient.data.l[1] = CurrentTime;
        XSendEvent(display_, window, False, NoEventMask, &e);
        XFlush(display_);
    }

    void sendClickAndKey(::Window window) {
        XEvent e{};
        for (int type : {ButtonPress, ButtonRelease}) {
            e = {};
            e.xbutton.type = type;
            e.xbutton.window = window;
            e.xbutton.root = DefaultRootWindow(display_);
            e.xbutton.x = 75;
            e.xbutton.y = 300;
            e.xbutton.button = Button1;
            e.xbutton.same_screen = True;
            XSendEvent(display_, window, True, type == ButtonPress ? ButtonPressMask : ButtonReleaseMask, &e);
        }
        for (int type : {KeyPress, KeyRelease}) {
            e = {};
            e.xkey.type = type;
            e.xkey.window = window;
            e.xkey.root = DefaultRootWindow(display_);
            e.xkey.keycode = XKeysymToKeycode(display_, XK_space);
            e.xkey.same_screen = True;
            XSendEvent(display_, window, True, type == KeyPress ? KeyPressMask : KeyReleaseMask, &e);
        }
        XFlush(display_);
    }

    // The headless frames of events 0 to kLastFrameEvent, one per run of equal frames.
    static std::vector<std::pair<int, Canvas>> headlessFrames() {
        const std::filesystem::path dir = std::filesystem::path(testing::TempDir()) / "real-window-frames";
        std::filesystem::remove_all(dir);
        Process tool({OSTREVEL_FRAMES_EXE, "--out", dir.string(), "--events", "0-" + std::to_string(kLastFrameEvent)});
        const auto status = tool.wait(60s);
        EXPECT_TRUE(status && exitCode(*status) == 0) << tool.stderrText();
        std::vector<std::pair<int, Canvas>> frames;
        for (int event = 0; event <= kLastFrameEvent; ++event) {
            char name[32];
            std::snprintf(name, sizeof name, "event-%04d.bmp", event);
            std::ifstream in(dir / name, std::ios::binary);
            const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
            auto picture = app::decodeBitmap(bytes);
            if (!picture) {
                ADD_FAILURE() << name << ": " << picture.error();
                return {};
            }
            Canvas canvas(picture->width, picture->height);
            canvas.pixels = picture->pixels;
            if (frames.empty() || !(frames.back().second == canvas)) frames.emplace_back(event, std::move(canvas));
        }
        return frames;
    }

    Display* display_ = nullptr;
};

TEST_F(RealWindow, PlaysTheHeadlessFramesInOrderIgnoresInputAndClosesWithStatus0) {
    const auto frames = headlessFrames();
    ASSERT_GE(frames.size(), 2u);

    Process program({OSTREVEL_EXE});
    const ::Window window = findWindow(program.pid(), program);
    ASSERT_NE(window, 0u) << "no window appeared; stderr: " << program.stderrText();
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
        ASSERT_EQ(XGetWindowProperty(display_, window, motif, 0, 5, False, AnyPropertyType, &type, &format, &items,
                                     &after, &data),
                  Success);
        ASSERT_NE(data, nullptr) << "no _MOTIF_WM_HINTS";
        ASSERT_EQ(items, 5u);
        const auto* v = reinterpret_cast<unsigned long*>(data);
        EXPECT_EQ(v[0] & 3u, 3u) << "functions and decorations are given";
        EXPECT_EQ(v[1] & (2u | 8u | 16u), 0u) << "no resize, minimise or maximise function";
        EXPECT_NE(v[1] & 32u, 0u) << "close stays";
        EXPECT_EQ(v[2] & (4u | 32u | 64u), 0u) << "no resize handles, minimise or maximise button";
        XFree(data);
    }

    // Screenshots through the first 14 seconds: each one some headless frame, never going back.
    std::size_t at = 0;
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
        std::size_t match = at;
        while (match < searchEnd && !(frames[match].second == shot)) ++match;
        if (match == searchEnd) match = frames.size();
        if (match == frames.size()) {
            ASSERT_FALSE(painted) << "screenshot " << screenshots << " matches no frame from event "
                                  << frames[at].first << " on";
            // Until the first paint lands the server shows the window's background: white.
            const bool white = shot.width > 0 && std::all_of(shot.pixels.begin(), shot.pixels.end(),
                                                             [](std::uint32_t p) { return p == 0xFFFFFF; });
            EXPECT_TRUE(white) << "screenshot " << screenshots << " before the first paint is not white";
            ASSERT_LT(std::chrono::steady_clock::now() - shownAt, 2s) << "the first view never appeared";
        } else {
            painted = true;
            at = match;
        }
        ++screenshots;
        std::this_thread::sleep_for(40ms);
    }
    EXPECT_EQ(at, frames.size() - 1) << "the last screenshot shows event " << frames[at].first;
    EXPECT_GT(screenshots, 100);

    // Input changes nothing.
    sendClickAndKey(window);
    std::this_thread::sleep_for(300ms);
    EXPECT_TRUE(program.running());
    EXPECT_TRUE(screenshot(window) == frames.back().second);

    // The window manager's delete request ends it at once with status 0.
    sendProtocolDelete(window);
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
    ASSERT_EQ(XGetWindowProperty(display_, window, iconAtom, 0, 1L << 20, False, XA_CARDINAL, &type, &format, &items,
                                 &after, &data),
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
    for (std::size_t at = 0; at + 2 <= words.size();) {
        app::IconImage image{static_cast<int>(words[at]), static_cast<int>(words[at + 1]), {}};
        at += 2;
        const std::size_t count = static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height);
        ASSERT_LE(count, words.size() - at) << "an image of " << image.width << " x " << image.height << " is cut";
        for (std::size_t i = 0; i < count; ++i) image.pixels.push_back(static_cast<std::uint32_t>(words[at + i]));
        at += count;
        images.push_back(std::move(image));
    }
    const int sizes[] = {16, 32, 48};
    ASSERT_EQ(images.size(), std::size(sizes));
    for (std::size_t i = 0; i < images.size(); ++i) {
        SCOPED_TRACE(sizes[i]);
        const auto built = testing_support::readPng(std::filesystem::path(OSTREVEL_ICON_DIR) /
                                                    ("ostrevel-" + std::to_string(sizes[i]) + ".png"));
        ASSERT_TRUE(built) << built.error();
        EXPECT_TRUE(images[i] == *built) << "the window's icon differs from the built one";
    }
}

TEST_F(RealWindow, InterruptAndTerminateEndItCleanly) {
    for (int signal : {SIGINT, SIGTERM}) {
        Process program({OSTREVEL_EXE});
        ASSERT_NE(findWindow(program.pid(), program), 0u) << program.stderrText();
        kill(program.pid(), signal);
        const auto status = program.wait(1s);
        ASSERT_TRUE(status) << "still running a second after signal " << signal;
        EXPECT_EQ(exitCode(*status), 0) << "signal " << signal << ": " << program.stderrText();
    }
}

} // namespace
