/*
 * Reads the character's two text sources and reflects maps about a column: a palette of
 * one-character keys, and pixel maps drawn with those keys. Both loaders clean each line with the
 * same helper. They count every line of the file, so each error names its file and line, and they
 * throw std::runtime_error at the first fault. A map looks up its keys in a palette that is
 * already loaded, so it holds finished colours rather than keys.
 */
#include "PixelMap.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace pictures {
namespace {

[[noreturn]] void fail(const std::filesystem::path& file, int line, const std::string& what) {
    throw std::runtime_error(file.string() + ":" + std::to_string(line) + ": " + what);
}

std::ifstream open(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in) throw std::runtime_error(file.string() + ": cannot be read");
    return in;
}

// The line without its comment and the blanks around what is left.
std::string content(const std::string& line) {
    // Cuts from the first '#', then trims spaces, tabs and carriage returns: "  K..H  # hair"
    // gives "K..H". A blank or comment-only line gives "", which both loaders skip. Because of the
    // cut, '#' can never appear as a key.
    const std::string s = line.substr(0, line.find('#'));
    const auto first = s.find_first_not_of(" \t\r");
    if (first == std::string::npos) return {};
    const auto last = s.find_last_not_of(" \t\r");
    return s.substr(first, last - first + 1);
}

} // namespace

Palette Palette::load(const std::filesystem::path& file) {
    auto in = open(file);
    Palette palette;
    std::string raw;
    for (int line = 1; std::getline(in, raw); ++line) {
        const std::string text = content(raw);
        if (text.empty()) continue;
        // "K 000000 what it is for": the key, the colour as RRGGBB, then free text.
        std::istringstream fields(text);
        std::string key, hex;
        // Only the first two fields are read, so any text after the colour is ignored. A line with
        // a single field leaves hex empty, which then fails the six-digit check.
        fields >> key >> hex;
        if (key.size() != 1 || key == "." || key == "#")
            fail(file, line, "a key is one character other than '.' and '#'");
        if (hex.size() != 6 || hex.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos)
            fail(file, line, "colour \"" + hex + "\" is not six hex digits RRGGBB");
        // Six hex digits always fit in 32 bits. emplace reports a repeated key instead of
        // overwriting it.
        if (!palette.colours_.emplace(key[0], static_cast<std::uint32_t>(std::stoul(hex, nullptr, 16)))
                 .second)
            fail(file, line, "key '" + key + "' is given twice");
    }
    if (palette.colours_.empty()) throw std::runtime_error(file.string() + ": no colours");
    return palette;
}

std::optional<std::uint32_t> Palette::colour(char key) const {
    const auto found = colours_.find(key);
    if (found == colours_.end()) return std::nullopt;
    return found->second;
}

PixelMap PixelMap::load(const std::filesystem::path& file, const Palette& palette) {
    auto in = open(file);
    PixelMap map;
    bool placed = false;
    std::vector<std::string> rows;
    std::vector<int> rowLines;
    std::string raw;
    for (int line = 1; std::getline(in, raw); ++line) {
        const std::string text = content(raw);
        if (text.empty()) continue;
        // Any line containing a colon is a setting, not a row. A repeated "at:" or "mirror:"
        // replaces the earlier value and the line recorded for it.
        if (const auto colon = text.find(':'); colon != std::string::npos) {
            const std::string name = text.substr(0, colon);
            std::istringstream value(text.substr(colon + 1));
            if (name == "at") {
                if (!(value >> map.left >> map.top)) fail(file, line, "\"at:\" wants two numbers, LEFT TOP");
                placed = true;
                map.atLine = line;
            } else if (name == "mirror") {
                double axis = 0;
                // The axis must be a whole or half column. 75.5 doubles to 151 and passes; 75.25
                // doubles to 150.5, truncates to 150 and is refused.
                if (!(value >> axis) || axis * 2 != static_cast<int>(axis * 2))
                    fail(file, line, "\"mirror:\" wants a column or a half column, such as 75 or 75.5");
                map.mirrorAxisTwice = static_cast<int>(axis * 2);
                map.mirrorLine = line;
            } else {
                fail(file, line, "unknown setting \"" + name + "\"");
            }
            continue;
        }
        // Rows are compared after trimming, so indentation does not shift pixels, but every row
        // must match the first row's width.
        if (!rows.empty() && text.size() != rows.front().size())
            fail(file, line,
                 "row is " + std::to_string(text.size()) + " wide, the first row " +
                     std::to_string(rows.front().size()));
        rows.push_back(text);
        rowLines.push_back(line);
    }
    if (!placed) throw std::runtime_error(file.string() + ": no \"at: LEFT TOP\" line");
    if (rows.empty()) throw std::runtime_error(file.string() + ": no rows of pixels");
    map.width = static_cast<int>(rows.front().size());
    map.height = static_cast<int>(rows.size());
    map.pixels.reserve(static_cast<std::size_t>(map.width) * map.height);
    for (std::size_t y = 0; y < rows.size(); ++y) {
        for (std::size_t x = 0; x < rows[y].size(); ++x) {
            const char key = rows[y][x];
            // '.' becomes an empty optional. A missing key is reported at that row's own source
            // line through rowLines.
            if (key == '.') {
                map.pixels.emplace_back();
                continue;
            }
            const auto colour = palette.colour(key);
            if (!colour) fail(file, rowLines[y], "'" + std::string(1, key) + "' is not in the palette");
            map.pixels.emplace_back(*colour);
        }
    }
    return map;
}

PixelMap PixelMap::mirrored(int axisTwice) const {
    PixelMap out = *this;
    // Column c maps to axisTwice - c, so the rightmost column sets the new left. A map at left 10
    // and width 5 covers 10 to 14; with axisTwice 150 it lands on 136 to 140, and each row is
    // reversed. Top, height and the recorded lines are kept.
    out.left = axisTwice - (left + width - 1);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            out.pixels[static_cast<std::size_t>(y) * width + x] = at(width - 1 - x, y);
    return out;
}

} // namespace pictures
