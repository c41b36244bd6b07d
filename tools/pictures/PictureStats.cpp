// Developer tool: prints the figures of the character pictures in a folder (figure boxes,
// pixel and colour counts, pixels changed between frames), to check a drawing quickly.
//   ostrevel-picture-stats DIR
#include "app/Bitmap.h"
#include "assets/FrameBoxes.h"
#include "tools/common/BuildFiles.h"

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <map>
#include <set>
#include <string>

namespace {

constexpr std::uint32_t kWhite = 0xFFFFFF;

// Starts inverted, so the first add sets all four edges. A box that gets no pixel prints left and
// top far above right and bottom.
struct Box {
    int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;
    void add(int x, int y) {
        left = std::min(left, x), top = std::min(top, y), right = std::max(right, x),
        bottom = std::max(bottom, y);
    }
};

// Reads DIR/NAME.bmp and decodes it. A failure to read or decode prints its message and ends the
// process with status 1 instead of throwing.
app::Picture load(const std::string& dir, const std::string& name) {
    std::vector<std::uint8_t> bytes;
    try {
        bytes = build_files::readFile(dir + "/" + name + ".bmp");
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        std::exit(1);
    }
    auto picture = app::decodeBitmap(bytes);
    if (!picture) {
        std::fprintf(stderr, "%s: %s\n", name.c_str(), picture.error().c_str());
        std::exit(1);
    }
    return *picture;
}

// Counts the pixels that differ between pictures a and b and bounds them, walking a's width and
// height. A pair with no changes prints 0 with the inverted, empty box.
void printDiff(const std::map<std::string, app::Picture>& all, const std::string& a, const std::string& b) {
    const auto& p = all.at(a);
    const auto& q = all.at(b);
    Box box;
    int n = 0;
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x)
            if (p.at(x, y) != q.at(x, y)) ++n, box.add(x, y);
    std::printf("  %-4s -> %-4s %5d changed  cols %d-%d rows %d-%d\n", a.c_str(), b.c_str(), n, box.left,
                box.right, box.top, box.bottom);
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: ostrevel-picture-stats DIR\n");
        return 2;
    }
    std::map<std::string, app::Picture> all;
    for (const assets::FrameBox& frame : assets::kFrameBoxes)
        all.emplace(frame.name, load(argv[1], frame.name));

    std::printf("picture  figure box (cols; rows)  pixels  colours\n");
    for (const assets::FrameBox& frame : assets::kFrameBoxes) {
        const char* name = frame.name;
        const auto& p = all.at(name);
        Box box;
        int n = 0;
        // White is in the set from the start, so the colour count always includes the background.
        // A frame drawn in black and one grey reports 3.
        std::set<std::uint32_t> colours{kWhite};
        // Only non-white pixels feed the count and the box, so the box is the figure's extent on
        // its white ground.
        for (int y = 0; y < p.height; ++y)
            for (int x = 0; x < p.width; ++x)
                if (p.at(x, y) != kWhite) ++n, box.add(x, y), colours.insert(p.at(x, y));
        std::printf("  %-4s   %3d-%3d; %3d-%3d        %5d   %2zu\n", name, box.left, box.right, box.top,
                    box.bottom, n, colours.size());
    }
    std::printf("changes\n");
    const std::pair<const char*, const char*> pairs[] = {
        {"g1", "g11"}, {"g1", "g12"}, {"g1", "b"},  {"b", "b1"},  {"b1", "b2"}, {"b2", "b3"}, {"b3", "b4"},
        {"b4", "w1"},  {"w1", "w2"},  {"w1", "w4"}, {"w4", "w3"}, {"b3", "w1"}, {"b4", "w2"}};
    for (const auto& [a, b] : pairs)
        printDiff(all, a, b);

    // Below the chin g12 should be g11 mirrored about column 75, re-shaded.
    const auto& g11 = all.at("g11");
    const auto& g12 = all.at("g12");
    int silhouette = 0, shade = 0;
    // From row 76 down, column x of g12 is compared with column 150 - x of g11, the same
    // reflection as mirrored(150). A pixel that is white in one picture and not the other counts
    // as a silhouette difference; two differing non-white pixels count as a shade difference.
    for (int y = 76; y < g11.height; ++y)
        for (int x = 0; x <= 150; ++x) {
            const auto a = g11.at(150 - x, y), b = g12.at(x, y);
            if ((a == kWhite) != (b == kWhite))
                ++silhouette;
            else if (a != b)
                ++shade;
        }
    std::printf("g12 vs mirrored g11 below the chin: %d silhouette, %d shade differences\n", silhouette,
                shade);
    return 0;
}
