#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace pictures {

// The named colours of the character's pixel maps, one character per colour.
// '.' is never a colour: in a map it marks a pixel that the map leaves alone.
class Palette {
public:
    static Palette load(const std::filesystem::path& file);

    std::optional<std::uint32_t> colour(char key) const;
    const std::map<char, std::uint32_t>& colours() const { return colours_; }

private:
    std::map<char, std::uint32_t> colours_;
};

// A rectangle of pixels that a composition places on the picture at (left, top).
// Text form, one file per map (assets/README.md describes every text source):
//   # comment            from '#' to the end of the line
//   at: LEFT TOP         where the first character of the first row lands
//   mirror: AXIS         optional: the column (75 or 75.5) that mirrors it to the other side
//   K..HHh.              rows of palette keys, '.' for pixels it leaves alone
struct PixelMap {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    // Twice the mirror column, so that 75.5 stays an integer; nullopt when none is given.
    std::optional<int> mirrorAxisTwice;
    std::vector<std::optional<std::uint32_t>> pixels;
    // The source lines of the "at:" and "mirror:" settings (0 when absent), for messages about them.
    int atLine = 0;
    int mirrorLine = 0;

    static PixelMap load(const std::filesystem::path& file, const Palette& palette);

    const std::optional<std::uint32_t>& at(int x, int y) const {
        return pixels[static_cast<std::size_t>(y) * width + x];
    }
    // The same pixels reflected about the column axisTwice / 2, in picture coordinates.
    PixelMap mirrored(int axisTwice) const;
};

} // namespace pictures
