/*
 * Paints a form into a canvas for one dirty area. The area is first cut to the client rectangle
 * and the canvas, then filled with the form's background, and then each control is drawn in order,
 * so later ones cover earlier ones. A picture box paints its background, border and picture, then
 * its own children, clipped to its client area. A label paints an optional background and blends
 * its text's coverage with the fore colour. Every helper writes only inside the rectangle it is
 * given, so all clipping is done before a pixel is touched.
 */
#include "Compositor.h"

#include "Colour.h"
#include "Label.h"
#include "PictureBox.h"

namespace app {
namespace {

// Does no clipping: r must already lie inside the canvas, which every caller ensures by
// intersecting with the clip first.
void fill(Canvas& canvas, const Rect& r, std::uint32_t rgb) {
    for (auto y = r.y; y < r.bottom(); ++y)
        std::fill_n(&canvas.at(static_cast<int>(r.x), static_cast<int>(y)), r.w, rgb);
}

// The picture's top-left pixel goes to (x, y); only what lies inside clip is drawn.
void blit(Canvas& canvas, const Picture& picture, std::int64_t x, std::int64_t y, const Rect& clip) {
    // Example: a picture placed at x = -3, with the clip starting at 0, gives r.x = 0, so copying
    // starts at source column 3.
    const Rect r = intersect(clip, {x, y, picture.width, picture.height});
    for (auto row = r.y; row < r.bottom(); ++row) {
        const std::uint32_t* src = &picture.pixels[static_cast<std::size_t>(row - y) * picture.width +
                                                   static_cast<std::size_t>(r.x - x)];
        std::copy_n(src, r.w, &canvas.at(static_cast<int>(r.x), static_cast<int>(row)));
    }
}

void frame(Canvas& canvas, const Rect& bounds, const Rect& clip, std::uint32_t rgb) {
    // Each one-pixel edge of bounds is clipped on its own, so a partly hidden box shows only the
    // visible parts of its border.
    fill(canvas, intersect(clip, {bounds.x, bounds.y, bounds.w, 1}), rgb);
    fill(canvas, intersect(clip, {bounds.x, bounds.bottom() - 1, bounds.w, 1}), rgb);
    fill(canvas, intersect(clip, {bounds.x, bounds.y, 1, bounds.h}), rgb);
    fill(canvas, intersect(clip, {bounds.right() - 1, bounds.y, 1, bounds.h}), rgb);
}

std::uint32_t blend(std::uint32_t under, std::uint32_t over, unsigned coverage) {
    std::uint32_t out = 0;
    for (int shift = 0; shift <= 16; shift += 8) {
        const unsigned d = under >> shift & 0xFFu, s = over >> shift & 0xFFu;
        // A rounded linear mix per channel: under 0, over 255 and coverage 128 give (32640 + 127)
        // / 255 = 128. Only bits 0 to 23 are produced, so the top byte stays zero.
        out |= ((d * (255 - coverage) + s * coverage + 127) / 255) << shift;
    }
    return out;
}

std::int64_t floorHalf(std::int64_t v) {
    // Halves rounding down, not toward zero: 3 gives 1 and -3 gives -2. So centred text that is
    // wider than its label by an odd amount is shifted left by the extra pixel.
    return v >= 0 ? v / 2 : -((-v + 1) / 2);
}

void drawLabel(Canvas& canvas, const Label& label, const Rect& clip) {
    const Rect bounds = label.boundsInWindow();
    const Rect r = intersect(bounds, clip);
    if (r.empty()) return;
    if (!label.transparent()) fill(canvas, r, colourToRgb(label.backColor()));
    const TextImage& text = label.text();
    if (text.width <= 0 || text.height <= 0) return;
    std::int64_t x = bounds.x;
    if (label.alignment() == Label::Alignment::centre) x += floorHalf(bounds.w - text.width);
    if (label.alignment() == Label::Alignment::right) x += bounds.w - text.width;
    const Rect t = intersect(r, {x, bounds.y, text.width, text.height});
    const std::uint32_t ink = colourToRgb(label.foreColor());
    for (auto row = t.y; row < t.bottom(); ++row)
        for (auto col = t.x; col < t.right(); ++col) {
            // Coverage rows and columns count from the text's own origin (x, bounds.y), while t
            // holds only the pixels inside both the label and the clip.
            const unsigned c = text.coverage[static_cast<std::size_t>(row - bounds.y) * text.width +
                                             static_cast<std::size_t>(col - x)];
            if (c == 0) continue;
            std::uint32_t& px = canvas.at(static_cast<int>(col), static_cast<int>(row));
            px = blend(px, ink, c);
        }
}

// Declared ahead because picture boxes draw their children through it, and it in turn draws
// picture boxes.
void drawControl(Canvas& canvas, const Control& control, const Rect& clip);

void drawPictureBox(Canvas& canvas, const PictureBox& box, const Rect& clip) {
    const Rect bounds = box.boundsInWindow();
    if (intersect(bounds, clip).empty()) return;
    const Rect client = box.clientInWindow();
    const Rect inside = intersect(client, clip);
    const PictureRef& picture = box.picture();
    // A picture that covers the whole client area leaves no background to paint.
    const bool covered = picture && picture->width >= client.w && picture->height >= client.h;
    if (!covered) fill(canvas, inside, colourToRgb(box.backColor()));
    // The border is drawn over the bounds, not the client area, and is clipped only by the outer
    // clip.
    if (box.borderStyle() != 0) frame(canvas, bounds, clip, 0x000000);
    if (picture) blit(canvas, *picture, client.x, client.y, inside);
    for (const auto& child : box.children())
        drawControl(canvas, *child, inside);
}

void drawControl(Canvas& canvas, const Control& control, const Rect& clip) {
    if (!control.visible() || !control.draws() || clip.empty()) return;
    switch (control.kind()) {
    case Control::Kind::pictureBox:
        drawPictureBox(canvas, static_cast<const PictureBox&>(control), clip);
        break;
    case Control::Kind::label:
        drawLabel(canvas, static_cast<const Label&>(control), clip);
        break;
    case Control::Kind::timer:
        break;
    }
}

} // namespace

void Compositor::compose(const Form& form, Canvas& canvas, const Rect& area) {
    // Cutting by the canvas too keeps every later write inside the pixel vector.
    const Rect clip = intersect(area, intersect(form.clientRect(), {0, 0, canvas.width, canvas.height}));
    if (clip.empty()) return;
    fill(canvas, clip, colourToRgb(form.backColor()));
    for (const auto& control : form.controls())
        drawControl(canvas, *control, clip);
}

} // namespace app
