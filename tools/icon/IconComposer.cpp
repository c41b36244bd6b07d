/*
 * Builds a square ARGB icon from a parsed pixel map. The map is placed at its left and top offset,
 * and each coloured pixel is made opaque; pixels the map leaves empty, and everything outside the
 * map, stay 0, fully clear. Bad input is reported through fail as a std::runtime_error naming the
 * source file and line.
 */
#include "IconComposer.h"

#include <stdexcept>
#include <string>

namespace icon {
namespace {

constexpr std::uint32_t kOpaque = 0xFF000000u;

[[noreturn]] void fail(const std::filesystem::path& file, int line, const std::string& what) {
    throw std::runtime_error(file.string() + ":" + std::to_string(line) + ": " + what);
}

} // namespace

app::IconImage composeIcon(const pictures::PixelMap& map, int size, const std::filesystem::path& source) {
    if (map.mirrorLine != 0) fail(source, map.mirrorLine, "an icon is drawn whole; it takes no \"mirror:\"");
    // The tests subtract rather than add: with size 16, a left of 4 and a width of 13, 13 > 12
    // fails.
    if (map.left < 0 || map.top < 0 || map.width > size - map.left || map.height > size - map.top)
        fail(source, map.atLine,
             "the map, " + std::to_string(map.width) + " x " + std::to_string(map.height) + " at " +
                 std::to_string(map.left) + " " + std::to_string(map.top) + ", reaches outside the " +
                 std::to_string(size) + " x " + std::to_string(size) + " icon");
    app::IconImage image{size, size, std::vector<std::uint32_t>(static_cast<std::size_t>(size) * size, 0)};
    for (int y = 0; y < map.height; ++y)
        for (int x = 0; x < map.width; ++x)
            if (const auto& colour = map.at(x, y))
                image.pixels[static_cast<std::size_t>(map.top + y) * size + map.left + x] = kOpaque | *colour;
    return image;
}

} // namespace icon
