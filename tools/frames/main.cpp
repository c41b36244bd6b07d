// ostrevel-frames: plays Form1 headless on a virtual clock and writes the client area as shown
// after chosen timer events, event 0 being the first view.
#include "EventList.h"
#include "announce/Form1Program.h"
#include "app/Bitmap.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>

namespace {

constexpr const char* kUsage = "usage: ostrevel-frames --out DIR --events LIST   (LIST like 0,5,100-110)";

// Every command-line problem prints the message and the usage line, then exits with status 2.
int usage(const std::string& problem) {
    std::fprintf(stderr, "ostrevel-frames: %s\n%s\n", problem.c_str(), kUsage);
    return 2;
}

std::expected<void, std::string> writeFrame(const std::filesystem::path& dir, std::int64_t event, const app::Canvas& canvas) {
    char name[32];
    // The event is zero-padded to four digits: event 5 becomes event-0005.bmp, while events above
    // 9999 get more digits.
    std::snprintf(name, sizeof name, "event-%04lld.bmp", static_cast<long long>(event));
    const app::Picture picture{canvas.width, canvas.height, canvas.pixels};
    const auto bytes = app::encodeBitmap(picture, app::kPixelsPerMetre96Dpi);
    const auto path = dir / name;
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out) return std::unexpected("cannot write " + path.string());
    return {};
}

} // namespace

int main(int argc, char** argv) {
    std::optional<std::filesystem::path> outDir;
    std::optional<std::string> eventList;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        // A flag takes the next argument as its value; a repeated flag keeps the last value.
        if ((arg == "--out" || arg == "--events") && i + 1 < argc) {
            if (arg == "--out") outDir = argv[++i];
            else eventList = argv[++i];
        } else if (arg == "--out" || arg == "--events") {
            return usage(std::string(arg) + " needs a value");
        } else {
            return usage("unknown argument \"" + std::string(arg) + "\"");
        }
    }
    if (!outDir) return usage("--out is missing");
    if (!eventList) return usage("--events is missing");
    auto events = frames::parseEventList(*eventList);
    if (!events) return usage(events.error());
    std::error_code ec;
    std::filesystem::create_directories(*outDir, ec);
    // The error_code overload keeps a failure from throwing, and is_directory also rejects an
    // existing file at that path.
    if (ec || !std::filesystem::is_directory(*outDir))
        return usage("cannot create the output folder " + outDir->string());

    auto program =
        announce::startForm1Program({.videoDriver = "offscreen", .virtualClock = true}, "ostrevel-frames");
    if (!program) {
        std::fprintf(stderr, "ostrevel-frames: %s\n", program.error().c_str());
        return 1;
    }
    app::Runtime& runtime = *(*program)->runtime;
    // After show, the timer-event count is 0, which is the first view that event 0 names.
    if (auto shown = runtime.show(); !shown) {
        std::fprintf(stderr, "ostrevel-frames: %s\n", shown.error().c_str());
        return 1;
    }
    for (const std::int64_t event : *events) {
        // Events are ascending, so each wait continues pumping from where the previous one
        // stopped; pump returns a status only when the program ends.
        while (static_cast<std::int64_t>(runtime.timerEvents()) < event)
            if (auto status = runtime.pump()) {
                std::fprintf(stderr, "ostrevel-frames: the program ended with status %d before event %lld\n", *status,
                             static_cast<long long>(event));
                return 1;
            }
        // The snapshot is taken once the count reaches the event, before any further pump.
        if (auto written = writeFrame(*outDir, event, (*program)->backend->snapshot()); !written) {
            std::fprintf(stderr, "ostrevel-frames: %s\n", written.error().c_str());
            return 1;
        }
    }
    return 0;
}
