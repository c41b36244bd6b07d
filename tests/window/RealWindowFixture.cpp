/*
 * Holds an Xlib connection to the display named by DISPLAY, opened in SetUp and closed in
 * TearDown. findWindow, screenshot and the send helpers all use that connection, so they need
 * SetUp to have succeeded. findWindow locates a launched process's viewable top-level window
 * through _NET_WM_PID. screenshot turns that window's pixels into a Canvas of 0xRRGGBB values, and
 * the send helpers deliver synthetic close, click and key events. headlessFrames renders frames
 * with the frame tool and keeps only those that differ from the frame before.
 */
#include "RealWindowFixture.h"

#include "app/Bitmap.h"
#include "tests/support/ScratchFolder.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

namespace testing_support {

using namespace std::chrono_literals;
using app::Canvas;

void RealWindow::SetUp() {
    // An assertion failure in SetUp stops the test before its body runs; XOpenDisplay(nullptr)
    // then reads DISPLAY itself.
    ASSERT_NE(std::getenv("DISPLAY"), nullptr) << "these tests need DISPLAY (scripts/with-xvfb.sh)";
    display_ = XOpenDisplay(nullptr);
    ASSERT_NE(display_, nullptr) << "cannot open display " << std::getenv("DISPLAY");
}

void RealWindow::TearDown() {
    // display_ stays null when opening failed.
    if (display_) XCloseDisplay(display_);
}

::Window RealWindow::findWindow(pid_t pid, Process& process) {
    // The property holds a process id as one CARDINAL item, and Xlib hands back 32-bit property
    // data as longs, hence the unsigned long read below.
    const Atom pidAtom = XInternAtom(display_, "_NET_WM_PID", False);
    const auto end = std::chrono::steady_clock::now() + 10s;
    // Returns 0 after 10 s, or as soon as the process is seen to have ended.
    while (std::chrono::steady_clock::now() < end && process.running()) {
        ::Window root = 0, parent = 0, *children = nullptr;
        unsigned count = 0;
        // Only direct children of the root window are examined.
        XQueryTree(display_, DefaultRootWindow(display_), &root, &parent, &children, &count);
        ::Window found = 0;
        for (unsigned i = 0; i < count && !found; ++i) {
            Atom type = 0;
            int format = 0;
            unsigned long items = 0, after = 0;
            unsigned char* data = nullptr;
            if (XGetWindowProperty(display_, children[i], pidAtom, 0, 1, False, XA_CARDINAL, &type, &format,
                                   &items, &after, &data) == Success &&
                data && items == 1 && static_cast<pid_t>(*reinterpret_cast<unsigned long*>(data)) == pid) {
                XWindowAttributes attributes;
                // Only mapped, viewable windows count, so a matching window not yet mapped is
                // tried again on the next pass.
                if (XGetWindowAttributes(display_, children[i], &attributes) &&
                    attributes.map_state == IsViewable)
                    found = children[i];
            }
            // Each property buffer and the children list are freed whether or not they matched.
            if (data) XFree(data);
        }
        if (children) XFree(children);
        if (found) return found;
        std::this_thread::sleep_for(20ms);
    }
    return 0;
}

Canvas RealWindow::screenshot(::Window window, int width, int height) {
    XImage* image = XGetImage(display_, window, 0, 0, static_cast<unsigned>(width),
                              static_cast<unsigned>(height), AllPlanes, ZPixmap);
    Canvas canvas(width, height);
    if (!image) return {};
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const unsigned long p = XGetPixel(image, x, y);
            // Shifts the mask down to its lowest set bit and keeps 8 bits; e.g. red_mask 0xFF0000
            // gives shift 16, so p = 0x123456 yields 0x12.
            const auto channel = [&](unsigned long mask) {
                int shift = 0;
                while (mask && !(mask & 1)) {
                    mask >>= 1;
                    ++shift;
                }
                return static_cast<std::uint32_t>((p >> shift) & 0xFF);
            };
            // Packs the channels as 0xRRGGBB.
            canvas.at(x, y) =
                channel(image->red_mask) << 16 | channel(image->green_mask) << 8 | channel(image->blue_mask);
        }
    XDestroyImage(image);
    return canvas;
}

void RealWindow::sendProtocolDelete(::Window window) {
    // Builds the WM_PROTOCOLS/WM_DELETE_WINDOW client message, the ICCCM form of a close request.
    XEvent e{};
    e.xclient.type = ClientMessage;
    e.xclient.window = window;
    e.xclient.message_type = XInternAtom(display_, "WM_PROTOCOLS", False);
    e.xclient.format = 32;
    e.xclient.data.l[0] = static_cast<long>(XInternAtom(display_, "WM_DELETE_WINDOW", False));
    e.xclient.data.l[1] = CurrentTime;
    // With an empty event mask and no propagation, X delivers the event to the client that created
    // the window.
    XSendEvent(display_, window, False, NoEventMask, &e);
    // Flushed here because nothing later waits for a reply that would push the request out.
    XFlush(display_);
}

void RealWindow::sendClickAndKey(::Window window) {
    XEvent e{};
    for (int type : {ButtonPress, ButtonRelease}) {
        // Reset before each event so that no field carries over from the previous one.
        e = {};
        e.xbutton.type = type;
        e.xbutton.window = window;
        e.xbutton.root = DefaultRootWindow(display_);
        e.xbutton.x = 75;
        e.xbutton.y = 300;
        e.xbutton.button = Button1;
        e.xbutton.same_screen = True;
        // With propagation on and the matching mask, the event goes to clients selecting it on the
        // window, or on to its ancestors if none do.
        XSendEvent(display_, window, True, type == ButtonPress ? ButtonPressMask : ButtonReleaseMask, &e);
    }
    for (int type : {KeyPress, KeyRelease}) {
        e = {};
        e.xkey.type = type;
        e.xkey.window = window;
        e.xkey.root = DefaultRootWindow(display_);
        // The keycode comes from the server's current keyboard mapping rather than a fixed number.
        e.xkey.keycode = XKeysymToKeycode(display_, XK_space);
        e.xkey.same_screen = True;
        XSendEvent(display_, window, True, type == KeyPress ? KeyPressMask : KeyReleaseMask, &e);
    }
    XFlush(display_);
}

std::vector<std::pair<int, Canvas>> RealWindow::headlessFrames() {
    const ScratchFolder scratch("real-window-frames");
    const std::filesystem::path dir = scratch / "frames";
    // No env is given, so the tool inherits this test's DISPLAY and other variables unchanged.
    Process tool(
        {OSTREVEL_FRAMES_EXE, "--out", dir.string(), "--events", "0-" + std::to_string(kLastFrameEvent)});
    const auto status = tool.wait(60s);
    // EXPECT rather than ASSERT, so the function still returns a value; frames the tool did not
    // write then fail in decoding below.
    EXPECT_TRUE(status && exitCode(*status) == 0) << tool.stderrText();
    std::vector<std::pair<int, Canvas>> frames;
    for (int event = 0; event <= kLastFrameEvent; ++event) {
        char name[32];
        std::snprintf(name, sizeof name, "event-%04d.bmp", event);
        std::ifstream in(dir / name, std::ios::binary);
        const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in),
                                              std::istreambuf_iterator<char>()};
        auto picture = app::decodeBitmap(bytes);
        if (!picture) {
            ADD_FAILURE() << name << ": " << picture.error();
            // The first undecodable frame makes the whole result empty rather than partial.
            return {};
        }
        Canvas canvas(picture->width, picture->height);
        canvas.pixels = picture->pixels;
        // An event is kept only when its picture differs from the last kept one; e.g. with events
        // 0 to 2 identical and 3 different, the list holds events 0 and 3.
        if (frames.empty() || !(frames.back().second == canvas))
            frames.emplace_back(event, std::move(canvas));
    }
    return frames;
}

} // namespace testing_support
