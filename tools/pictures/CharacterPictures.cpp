// Composes the character's thirteen pictures from the pixel maps in assets/character.
// Every frame is built from the same pieces on the same pixels, so a swap of frames
// changes only what the new pose changes.
#include "PictureSets.h"
#include "PixelMap.h"

#include "app/Bitmap.h"

#include <fstream>
#include <stdexcept>

namespace pictures {
namespace {

constexpr int kWidth = 162;
constexpr int kHeight = 152;
constexpr std::uint32_t kWhite = 0xFFFFFF;

app::Picture blank() {
    return {kWidth, kHeight, std::vector<std::uint32_t>(static_cast<std::size_t>(kWidth) * kHeight, kWhite)};
}

std::uint32_t& pixel(app::Picture& picture, int x, int y) {
    if (x < 0 || y < 0 || x >= picture.width || y >= picture.height)
        throw std::runtime_error("a pixel map reaches outside the picture, at " + std::to_string(x) + ", " +
                                 std::to_string(y));
    return picture.pixels[static_cast<std::size_t>(y) * picture.width + x];
}

enum class Where { Over, OnWhiteOnly };

void draw(app::Picture& picture, const PixelMap& map, Where where = Where::Over) {
    for (int y = 0; y < map.height; ++y)
        for (int x = 0; x < map.width; ++x)
            if (const auto& colour = map.at(x, y)) {
                std::uint32_t& p = pixel(picture, map.left + x, map.top + y);
                if (where == Where::Over || p == kWhite) p = *colour;
            }
}

// A pair of wings lies behind the character: it only fills what is still white.
void drawWings(app::Picture& picture, const PixelMap& wing) {
    if (!wing.mirrorAxisTwice) throw std::runtime_error("a wing map needs a \"mirror:\" line");
    draw(picture, wing, Where::OnWhiteOnly);
    draw(picture, wing.mirrored(*wing.mirrorAxisTwice), Where::OnWhiteOnly);
}

// The hanging feet take the place of everything in their rectangle.
void replaceWith(app::Picture& picture, const PixelMap& map) {
    for (int y = 0; y < map.height; ++y)
        for (int x = 0; x < map.width; ++x) pixel(picture, map.left + x, map.top + y) = map.at(x, y).value_or(kWhite);
}

struct Pieces {
    PixelMap head, eyesOpen, eyesClosed;
    PixelMap standing, walking, walkingOtherFootShading, armsSpread;
    PixelMap wingsFolded, wingsSpread, wingsRaised;
    PixelMap feetHanging;
};

Pieces loadPieces(const std::filesystem::path& dir) {
    const Palette palette = Palette::load(dir / "palette.txt");
    const auto map = [&](const char* name) { return PixelMap::load(dir / name, palette); };
    return {map("head.txt"),          map("eyes-open.txt"),     map("eyes-closed.txt"),
            map("body-standing.txt"), map("body-walking.txt"),  map("body-walking-other-foot-shading.txt"),
            map("body-arms-spread.txt"), map("wings-folded.txt"), map("wings-spread.txt"),
            map("wings-raised.txt"),  map("feet-hanging.txt")};
}

// The head is drawn over the body, so a body redrawn higher tucks in under the chin.
app::Picture figure(const Pieces& pieces, const PixelMap& body, const PixelMap& eyes) {
    app::Picture picture = blank();
    draw(picture, body);
    draw(picture, pieces.head);
    draw(picture, eyes);
    return picture;
}

app::Picture withWings(app::Picture picture, const PixelMap& wing) {
    drawWings(picture, wing);
    return picture;
}

app::Picture withFeetHanging(app::Picture picture, const Pieces& pieces) {
    replaceWith(picture, pieces.feetHanging);
    return picture;
}

app::Picture withEyes(app::Picture picture, const PixelMap& eyes) {
    draw(picture, eyes);
    return picture;
}

void write(const app::Picture& picture, const std::filesystem::path& file) {
    const auto bytes = app::encodeBitmap(picture, app::kPixelsPerMetre96Dpi);
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out) throw std::runtime_error(file.string() + ": cannot be written");
}

} // namespace

void writeCharacterPictures(const std::filesystem::path& assetsDir, const std::filesystem::path& outDir) {
    const Pieces pieces = loadPieces(assetsDir / "character");

    // The other foot's step is the same step seen in a mirror, re-shaded so that the
    // light still falls from the viewer's right.
    PixelMap otherStep = pieces.walking.mirrored(150);
    const app::Picture g1 = figure(pieces, pieces.standing, pieces.eyesOpen);
    const app::Picture g11 = figure(pieces, pieces.walking, pieces.eyesOpen);
    app::Picture g12 = figure(pieces, otherStep, pieces.eyesOpen);
    draw(g12, pieces.walkingOtherFootShading);
    const app::Picture b = figure(pieces, pieces.standing, pieces.eyesClosed);
    const app::Picture b1 = figure(pieces, pieces.armsSpread, pieces.eyesClosed);
    const app::Picture b2 = withWings(b1, pieces.wingsFolded);
    const app::Picture b3 = withWings(b1, pieces.wingsSpread);
    const app::Picture b4 = withWings(b1, pieces.wingsRaised);
    const app::Picture w1 = withFeetHanging(b3, pieces);
    const app::Picture w2 = withFeetHanging(b4, pieces);
    const app::Picture w3 = withEyes(w1, pieces.eyesOpen);
    const app::Picture w4 = withEyes(w2, pieces.eyesOpen);

    const std::pair<const char*, const app::Picture*> files[] = {
        {"g1", &g1}, {"guy", &g1}, {"g11", &g11}, {"g12", &g12}, {"b", &b},   {"b1", &b1}, {"b2", &b2},
        {"b3", &b3}, {"b4", &b4},  {"w1", &w1},   {"w2", &w2},   {"w3", &w3}, {"w4", &w4}};
    for (const auto& [name, picture] : files) write(*picture, outDir / (std::string(name) + ".bmp"));
}

} // namespace pictures
