/*
 * Turns a line-based logo description and a lettering pixel map into a picture. Paper fills the
 * picture and the disc gets a one-pixel outline. Craters inside the disc get one-pixel elliptical
 * rings. The disc's free pixels go to the shading bands in order of how far across their row they
 * lie, and the lettering is painted over all. A shared drawn mask sets precedence: ink claims its
 * pixels first, then the outline, then each crater in source order, and the bands get what is
 * left.
 */
#include "TitleLogo.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <system_error>
#include <tuple>
#include <type_traits>
#include <vector>

namespace pictures {
namespace {

// Edges are inclusive: a box 10 10 14 12 covers 5 columns and 3 rows.
struct Box {
    int left = 0, top = 0, right = 0, bottom = 0;
};

struct Crater {
    Box box;
    std::uint32_t ring = 0;
};

struct Band {
    std::uint32_t colour = 0;
    std::optional<int> pixels; // empty: whatever the earlier bands leave
};

// A width of 0 or an empty paper means that no size or paper line was read; parseSource checks
// both at the end.
struct LogoSource {
    int width = 0, height = 0;
    std::optional<std::uint32_t> paper;
    bool hasDisc = false;
    double centreX = 0, centreY = 0, radius = 0;
    std::uint32_t outline = 0;
    std::vector<Crater> craters;
    std::vector<Band> bands;
};

class SourceError {
public:
    SourceError(const std::string& name, int line) : prefix_(name + ":" + std::to_string(line) + ": ") {}
    [[noreturn]] void fail(const std::string& what) const { throw std::runtime_error(prefix_ + what); }

private:
    std::string prefix_;
};

// Returns views into line, separated by runs of spaces and tabs. The views live only as long as
// the text they point into.
std::vector<std::string_view> splitWords(std::string_view line) {
    std::vector<std::string_view> words;
    std::size_t at = 0;
    while (true) {
        at = line.find_first_not_of(" \t", at);
        if (at == std::string_view::npos) break;
        const std::size_t end = std::min(line.find_first_of(" \t", at), line.size());
        words.push_back(line.substr(at, end - at));
        at = end;
    }
    return words;
}

// The whole word must be consumed, so "12px" fails, and from_chars also refuses a leading '+'.
// Colours are parsed in base 16.
template <typename Number>
Number parseNumber(std::string_view word, const SourceError& error, int base = 10) {
    Number value{};
    const char* end = word.data() + word.size();
    std::from_chars_result result{};
    if constexpr (std::is_floating_point_v<Number>)
        result = std::from_chars(word.data(), end, value);
    else
        result = std::from_chars(word.data(), end, value, base);
    if (word.empty() || result.ec != std::errc() || result.ptr != end)
        error.fail("'" + std::string(word) + "' is not a number");
    return value;
}

// The length is checked first because the hex parse alone would also accept "FF" or "FFFFFFF".
std::uint32_t parseColour(std::string_view word, const SourceError& error) {
    if (word.size() != 6) error.fail("colour '" + std::string(word) + "' is not six hex digits RRGGBB");
    return parseNumber<std::uint32_t>(word, error, 16);
}

// Words must match shape both in count and in each literal. On a mismatch the message spells out
// the shape with N for each value, such as "expected 'size N N'".
void expectWords(const std::vector<std::string_view>& words, std::initializer_list<std::string_view> shape,
                 const SourceError& error) {
    // shape holds literal keywords and "*" for a value.
    bool ok = words.size() == shape.size();
    for (std::size_t i = 0; ok && i < words.size(); ++i) {
        const std::string_view want = shape.begin()[i];
        ok = want == "*" || want == words[i];
    }
    if (!ok) {
        std::string usage;
        for (std::string_view want : shape)
            usage += (usage.empty() ? "" : " ") + std::string(want == "*" ? "N" : want);
        error.fail("expected '" + usage + "'");
    }
}

LogoSource parseSource(std::string_view text, const std::string& name) {
    LogoSource source;
    int lineNumber = 0;
    std::size_t at = 0;
    // Splits on '\n' and strips a trailing '\r', so CRLF sources read the same. lineNumber counts
    // blank and comment lines too.
    while (at < text.size()) {
        const std::size_t end = std::min(text.find('\n', at), text.size());
        std::string_view line = text.substr(at, end - at);
        at = end + 1;
        ++lineNumber;
        const SourceError error(name, lineNumber);
        if (const std::size_t comment = line.find('#'); comment != std::string_view::npos)
            line = line.substr(0, comment);
        while (!line.empty() && (line.back() == ' ' || line.back() == '\t' || line.back() == '\r'))
            line.remove_suffix(1);

        const std::vector<std::string_view> words = splitWords(line);
        if (words.empty()) continue;
        const std::string_view keyword = words[0];
        if (keyword == "size") {
            expectWords(words, {"size", "*", "*"}, error);
            source.width = parseNumber<int>(words[1], error);
            source.height = parseNumber<int>(words[2], error);
            if (source.width <= 0 || source.height <= 0 || source.width > 4096 || source.height > 4096)
                error.fail("size must be between 1 and 4096 each way");
        } else if (keyword == "paper") {
            expectWords(words, {"paper", "*"}, error);
            source.paper = parseColour(words[1], error);
        } else if (keyword == "disc") {
            expectWords(words, {"disc", "centre", "*", "*", "radius", "*", "outline", "*"}, error);
            source.hasDisc = true;
            source.centreX = parseNumber<double>(words[2], error);
            source.centreY = parseNumber<double>(words[3], error);
            source.radius = parseNumber<double>(words[5], error);
            source.outline = parseColour(words[7], error);
            // Written as a negation so that a radius parsed as NaN is refused along with zero and
            // negative values.
            if (!(source.radius > 0)) error.fail("the disc's radius must be positive");
        } else if (keyword == "crater") {
            expectWords(words, {"crater", "box", "*", "*", "*", "*", "ring", "*"}, error);
            const Box box{parseNumber<int>(words[2], error), parseNumber<int>(words[3], error),
                          parseNumber<int>(words[4], error), parseNumber<int>(words[5], error)};
            // The box is checked against the size read so far, so size must come before any crater
            // line. With no size yet, the width is 0 and every crater is refused.
            if (box.left < 0 || box.top < 0 || box.right < box.left || box.bottom < box.top ||
                box.right >= source.width || box.bottom >= source.height)
                error.fail("crater box must be left top right bottom inside the picture");
            source.craters.push_back({box, parseColour(words[7], error)});
        } else if (keyword == "band") {
            expectWords(words, {"band", "*", "pixels", "*"}, error);
            // A band that takes the rest must be the last one.
            if (!source.bands.empty() && !source.bands.back().pixels)
                error.fail("only the last band may take the rest");
            Band band{parseColour(words[1], error), std::nullopt};
            if (words[3] != "rest") {
                band.pixels = parseNumber<int>(words[3], error);
                if (*band.pixels < 0) error.fail("a band cannot take fewer than 0 pixels");
            }
            source.bands.push_back(band);
        } else {
            error.fail("unknown keyword '" + std::string(keyword) + "'");
        }
    }
    const SourceError atEnd(name, lineNumber);
    // A size line can never leave the width at 0, so 0 here means none was given. These
    // end-of-source errors cite the last line.
    if (source.width == 0) atEnd.fail("no 'size'");
    if (!source.paper) atEnd.fail("no 'paper' colour");
    if (!source.hasDisc) atEnd.fail("no 'disc'");
    if (source.bands.empty()) atEnd.fail("no shading 'band'");
    return source;
}

// Pixels of a shape with a 4-neighbour outside it: a ring one pixel wide that has no gaps
// when followed diagonally.
template <typename Inside> bool onEdge(int x, int y, const Inside& inside) {
    // inside is also asked about neighbours beyond the shape's range, so it must answer false
    // there rather than index out of bounds.
    return inside(x, y) && (!inside(x - 1, y) || !inside(x + 1, y) || !inside(x, y - 1) || !inside(x, y + 1));
}

} // namespace

app::Picture composeTitleLogo(std::string_view text, const std::string& sourceName, const PixelMap& lettering,
                              const std::string& letteringName) {
    const LogoSource source = parseSource(text, sourceName);
    const int width = source.width;
    const int height = source.height;
    auto index = [width](int x, int y) { return static_cast<std::size_t>(y) * width + x; };
    // The map must lie wholly inside the logo. A 50-wide map at left 160 in a 200-wide logo fails,
    // because 50 > 40.
    if (lettering.left < 0 || lettering.top < 0 || lettering.width > width - lettering.left ||
        lettering.height > height - lettering.top)
        throw std::runtime_error(letteringName + ":" + std::to_string(lettering.atLine) + ": the map, " +
                                 std::to_string(lettering.width) + " x " + std::to_string(lettering.height) +
                                 " at " + std::to_string(lettering.left) + " " +
                                 std::to_string(lettering.top) + ", reaches outside the " +
                                 std::to_string(width) + " x " + std::to_string(height) + " logo");

    app::Picture logo{width, height,
                      std::vector<std::uint32_t>(static_cast<std::size_t>(width) * height, *source.paper)};

    const double radiusSquared = source.radius * source.radius;
    // Pixels outside the picture count as outside the disc. A disc cut off by the picture's border
    // therefore gets its outline along that border.
    auto inDisc = [&](int x, int y) {
        const double dx = x - source.centreX;
        const double dy = y - source.centreY;
        return x >= 0 && y >= 0 && x < width && y < height && dx * dx + dy * dy <= radiusSquared;
    };

    // Whatever is not outline, ring or ink is shaded: those pixels are the bands' to share.
    std::vector<bool> drawn(logo.pixels.size(), false);
    // Empty outside the map's rectangle and on its '.' pixels, so only inked pixels claim space.
    auto ink = [&](int x, int y) -> std::optional<std::uint32_t> {
        const int lx = x - lettering.left, ly = y - lettering.top;
        if (lx < 0 || ly < 0 || lx >= lettering.width || ly >= lettering.height) return std::nullopt;
        return lettering.at(lx, ly);
    };
    // Marking ink first keeps the outline, rings and bands off the lettering. The ink itself is
    // painted last.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (ink(x, y)) drawn[index(x, y)] = true;

    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (onEdge(x, y, inDisc) && !drawn[index(x, y)]) {
                logo.pixels[index(x, y)] = source.outline;
                drawn[index(x, y)] = true;
            }

    // Rings go only inside the disc and only on unclaimed pixels, so the outline and earlier
    // craters win where they overlap.
    for (const Crater& crater : source.craters) {
        const Box& b = crater.box;
        // Integer form of ((x - cx) / a)^2 + ((y - cy) / b)^2 <= 1 for the ellipse fitting the box.
        const std::int64_t w = b.right - b.left + 1;
        const std::int64_t h = b.bottom - b.top + 1;
        auto inEllipse = [&](int x, int y) {
            if (x < b.left || x > b.right || y < b.top || y > b.bottom) return false;
            const std::int64_t dx = 2 * x - b.left - b.right;
            const std::int64_t dy = 2 * y - b.top - b.bottom;
            return dx * dx * h * h + dy * dy * w * w <= w * w * h * h;
        };
        for (int y = b.top; y <= b.bottom; ++y)
            for (int x = b.left; x <= b.right; ++x)
                if (inDisc(x, y) && onEdge(x, y, inEllipse) && !drawn[index(x, y)]) {
                    logo.pixels[index(x, y)] = crater.ring;
                    drawn[index(x, y)] = true;
                }
    }

    // Each free pixel's place across its row of the disc, as the fraction
    // (2 (x - left) + 1) / (2 rowWidth), kept exact as a numerator and denominator.
    struct Place {
        // A pixel's centre as a fraction of its row: in a row of 4 disc pixels starting at column
        // 10, column 10 gives 1/8 and column 13 gives 7/8.
        std::int64_t numerator, denominator;
        int y, x;
    };
    std::vector<Place> places;
    for (int y = 0; y < height; ++y) {
        // A row with no disc pixel keeps left above right and adds no place. The span includes
        // claimed pixels, so rowWidth is the disc's full width in that row.
        int left = width, right = -1;
        for (int x = 0; x < width; ++x)
            if (inDisc(x, y)) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
        for (int x = left; x <= right; ++x)
            if (inDisc(x, y) && !drawn[index(x, y)])
                places.push_back({2 * (x - left) + 1, 2 * (right - left + 1), y, x});
    }
    // Fractions are compared exactly by cross-multiplying. Equal places, such as 1/8 and 2/16,
    // fall back to row and then column, so the order is fully determined.
    std::sort(places.begin(), places.end(), [](const Place& a, const Place& b) {
        const std::int64_t lhs = a.numerator * b.denominator;
        const std::int64_t rhs = b.numerator * a.denominator;
        return std::tie(lhs, a.y, a.x) < std::tie(rhs, b.y, b.x);
    });

    std::size_t next = 0;
    // Bands take consecutive runs of this order, so the first band gets the leftmost share of
    // every row. With 100 free pixels and bands of 30 and rest, the 30 lying furthest left in
    // their rows take the first colour.
    for (const Band& band : source.bands) {
        const std::size_t remaining = places.size() - next;
        const std::size_t take = band.pixels ? static_cast<std::size_t>(*band.pixels) : remaining;
        if (take > remaining)
            throw std::runtime_error(sourceName + ": the shading bands ask for more pixels than the moon's " +
                                     std::to_string(places.size()) + " free ones");
        for (std::size_t i = next; i < next + take; ++i)
            logo.pixels[index(places[i].x, places[i].y)] = band.colour;
        next += take;
    }
    // Fixed counts must add up to exactly the number of free pixels unless the last band takes the
    // rest.
    if (next != places.size())
        throw std::runtime_error(sourceName + ": the shading bands take " + std::to_string(next) +
                                 " of the moon's " + std::to_string(places.size()) +
                                 " free pixels; end with 'pixels rest'");

    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (const auto colour = ink(x, y)) logo.pixels[index(x, y)] = *colour;
    return logo;
}

} // namespace pictures
