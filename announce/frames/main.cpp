// ostrevel-frames: plays Form1 headless on a virtual clock and writes the client area as shown
// after chosen timer events, event 0 being the first view.
#include "EventList.h"
#include "announce/Form1Program.h"
#include "app/Bitmap.h"

#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <new>
#include <optional>
#include <string>
#include <string_view>

namespace {

namespace fs = std::filesystem;

// Frames a run writes at the most: about 1.8 GB of frames at the window's size.
constexpr std::size_t kMaxFrames = 10'000;

constexpr const char* kUsage = "usage: ostrevel-frames --out DIR --events LIST (LIST like 0,5,100-110)";

int usage(const std::string& problem) {
    std::fprintf(stderr, "ostrevel-frames: %s; %s\n", problem.c_str(), kUsage);
    return 2;
}

int fail(const std::string& problem) {
    std::fprintf(stderr, "ostrevel-frames: %s\n", problem.c_str());
    return 1;
}

std::string frameName(std::int64_t event) {
    char name[32];
    std::snprintf(name, sizeof name, "event-%04lld.bmp", static_cast<long long>(event));
    return name;
}

// The room left for us on the file system that holds dir, or on the one its nearest existing
// parent is on while dir does not exist yet.
std::expected<std::uint64_t, std::string> freeBytes(const fs::path& dir) {
    fs::path at = fs::absolute(dir);
    std::error_code ec;
    while (!fs::exists(at, ec) && at.has_parent_path() && at.parent_path() != at)
        at = at.parent_path();
    struct statvfs stats {};
    if (::statvfs(at.c_str(), &stats) != 0)
        return std::unexpected("cannot tell the free space of " + at.string() + ": " + std::strerror(errno));
    return static_cast<std::uint64_t>(stats.f_bavail) * stats.f_frsize;
}

// Writes all of bytes to fd; false with errno set on failure.
bool writeAll(int fd, const std::vector<std::uint8_t>& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            if (n == 0) errno = EIO;
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// A frame is written under a temporary name in its folder and renamed into place, so that every
// event-NNNN.bmp is whole: a failed write leaves nothing behind.
std::expected<void, std::string> writeFrame(const fs::path& dir, std::int64_t event,
                                            const app::Canvas& canvas) {
    const fs::path path = dir / frameName(event);
    std::vector<std::uint8_t> bytes;
    try {
        bytes = app::encodeBitmap(app::Picture{canvas.width, canvas.height, canvas.pixels},
                                  app::kPixelsPerMetre96Dpi);
    } catch (const std::bad_alloc&) {
        return std::unexpected("out of memory encoding " + path.string());
    }
    std::string temporary = (dir / ("." + frameName(event) + ".XXXXXX")).string();
    const int fd = ::mkstemp(temporary.data());
    if (fd < 0) return std::unexpected("cannot write " + path.string() + ": " + std::strerror(errno));
    // mkstemp makes the file private; a frame gets the permissions of any new file.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    bool written = writeAll(fd, bytes) && ::fchmod(fd, 0666 & ~mask) == 0;
    int error = errno;
    if (::close(fd) != 0 && written) {
        written = false;
        error = errno;
    }
    if (written && ::rename(temporary.c_str(), path.c_str()) != 0) {
        written = false;
        error = errno;
    }
    if (written) return {};
    ::unlink(temporary.c_str());
    return std::unexpected("cannot write " + path.string() + ": " + std::strerror(error));
}

int play(const fs::path& outDir, const std::vector<std::int64_t>& events, const char*& stage) {
    stage = "loading Form1";
    auto program =
        announce::startForm1Program({.videoDriver = "offscreen", .virtualClock = true}, "ostrevel-frames");
    if (!program) return fail(program.error());
    app::Runtime& runtime = *(*program)->runtime;

    // Nothing is written unless every frame has room.
    const std::uint64_t frameBytes =
        app::bitmapFileSize(runtime.form()->clientWidth(), runtime.form()->clientHeight());
    const std::uint64_t needed = frameBytes * events.size();
    const auto available = freeBytes(outDir);
    if (!available) return fail(available.error());
    if (needed > *available)
        return fail(std::to_string(events.size()) + " frames need " + std::to_string(needed) +
                    " bytes, but " + outDir.string() + " has only " + std::to_string(*available) +
                    " bytes free");
    std::error_code ec;
    fs::create_directories(outDir, ec);
    if (ec || !fs::is_directory(outDir)) return fail("cannot create the output folder " + outDir.string());

    stage = "playing Form1";
    if (auto shown = runtime.show(); !shown) return fail(shown.error());
    std::size_t written = 0;
    for (const std::int64_t event : events) {
        while (static_cast<std::int64_t>(runtime.timerEvents()) < event)
            if (auto status = runtime.pump()) {
                // A failing program has said why; one that stops has nothing more on its clock.
                if (*status == 0)
                    fail("event " + std::to_string(event) +
                         " never comes: nothing more is due on the clock (" + std::to_string(written) +
                         " frames written)");
                return 1;
            }
        if (auto done = writeFrame(outDir, event, (*program)->backend->snapshot()); !done)
            return fail(done.error() + " (" + std::to_string(written) + " of " +
                        std::to_string(events.size()) + " frames written)");
        ++written;
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    // Past a file-size limit a write then fails and the frame is cleaned up, instead of the
    // signal ending the tool with half a file on disk.
    std::signal(SIGXFSZ, SIG_IGN);

    std::optional<fs::path> outDir;
    std::optional<std::string> eventList;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if ((arg == "--out" || arg == "--events") && i + 1 < argc) {
            if (arg == "--out")
                outDir = argv[++i];
            else
                eventList = argv[++i];
        } else if (arg == "--out" || arg == "--events") {
            return usage(std::string(arg) + " needs a value");
        } else {
            return usage("unknown argument \"" + std::string(arg) + "\"");
        }
    }
    if (!outDir) return usage("--out is missing");
    if (!eventList) return usage("--events is missing");
    const char* stage = "reading the event list";
    try {
        auto events = frames::parseEventList(*eventList, kMaxFrames);
        if (!events) return usage(events.error());
        return play(*outDir, *events, stage);
    } catch (const std::bad_alloc&) {
        return fail(std::string("out of memory ") + stage);
    }
}
