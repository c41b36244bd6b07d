// Composes the character's pictures from the pixel maps in assets/character. Every frame is
// built from the same pieces on the same pixels, so a swap of frames changes only what the new
// pose changes.
#include "PictureSets.h"

#include "ChannelReduction.h"
#include "PixelMap.h"
#include "app/Bitmap.h"
#include "assets/FrameBoxes.h"

#include <stdexcept>
#include <utility>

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
        for (int x = 0; x < map.width; ++x)
            pixel(picture, map.left + x, map.top + y) = map.at(x, y).value_or(kWhite);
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
    return {map("head.txt"),
            map("eyes-open.txt"),
            map("eyes-closed.txt"),
            map("body-standing.txt"),
            map("body-walking.txt"),
            map("body-walking-other-foot-shading.txt"),
            map("body-arms-spread.txt"),
            map("wings-folded.txt"),
            map("wings-spread.txt"),
            map("wings-raised.txt"),
            map("feet-hanging.txt")};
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

// The picture of each frame box, built from the pieces.
app::Picture framePicture(assets::Frame frame, const Pieces& pieces) {
    using enum assets::Frame;
    switch (frame) {
    case g1:
        return figure(pieces, pieces.standing, pieces.eyesOpen);
    case g11:
        return figure(pieces, pieces.walking, pieces.eyesOpen);
    case g12: {
        // The other foot's step is the same step seen in a mirror, re-shaded so that the
        // light still falls from the viewer's right.
        app::Picture picture = figure(pieces, pieces.walking.mirrored(150), pieces.eyesOpen);
        draw(picture, pieces.walkingOtherFootShading);
        return picture;
    }
    case b:
        return figure(pieces, pieces.standing, pieces.eyesClosed);
    case b1:
        return figure(pieces, pieces.armsSpread, pieces.eyesClosed);
    case b2:
        return withWings(framePicture(b1, pieces), pieces.wingsFolded);
    case b3:
        return withWings(framePicture(b1, pieces), pieces.wingsSpread);
    case b4:
        return withWings(framePicture(b1, pieces), pieces.wingsRaised);
    case w1:
        return withFeetHanging(framePicture(b3, pieces), pieces);
    case w2:
        return withFeetHanging(framePicture(b4, pieces), pieces);
    case w3:
        return withEyes(framePicture(w1, pieces), pieces.eyesOpen);
    case w4:
        return withEyes(framePicture(w2, pieces), pieces.eyesOpen);
    }
    std::unreachable();
}

} // namespace

std::vector<NamedPicture> characterPictures(const std::filesystem::path& assetsDir) {
    const Pieces pieces = loadPieces(assetsDir / "character");
    std::vector<NamedPicture> out;
    for (const assets::FrameBox& box : assets::kFrameBoxes)
        out.push_back({box.name, framePicture(box.frame, pieces), app::kPixelsPerMetre96Dpi});
    // guy starts standing, with a picture of its own.
    out.push_back({"guy", framePicture(assets::Frame::g1, pieces), app::kPixelsPerMetre96Dpi});
    // Picture1, the frame boxes' container, holds b2's drawing with every channel reduced to 16
    // levels; no one sees it.
    out.push_back({"Picture1", reducedPicture(framePicture(assets::Frame::b2, pieces)), 0});
    return out;
}

} // namespace pictures
