/*
 * Builds a Form from a layout description. buildForm checks the window record's client area,
 * converts it from twips to pixels, and applies the caption, colour and button flags. addAll then
 * walks the record tree depth first, asking makeControl for each control and adding it to the
 * form, inside its container when it has one. Each control is added before its children, so the
 * container exists when they arrive. Any failure returns at once as one message, prefixed with the
 * dotted path of record names that leads to the failing record.
 */
#include "FormBuilder.h"

#include "Bitmap.h"
#include "Label.h"
#include "PictureBox.h"
#include "Timer.h"

namespace app {
namespace {

using namespace layout;

// Joins the place and the problem into the single error string returned by every failure here;
// where "W.P" and what "bad" give "W.P: bad".
std::unexpected<std::string> fail(const std::string& where, const std::string& what) {
    return std::unexpected(where + ": " + what);
}

void place(Control& control, const ControlRect& rect) {
    control.setLeft(rect.left);
    control.setTop(rect.top);
    control.setSize(rect.width, rect.height);
}

// Stream sizes are in ten-thousandths of a point, so 120000 becomes 12.0 points; each style bit
// becomes its own flag.
FontRequest fontRequestOf(const FontValue& font) {
    return {.face = font.face,
            .points = static_cast<double>(font.size) / kFontSizeUnitsPerPoint,
            .weight = font.weight,
            .italic = (font.style & font_style::italic) != 0,
            .underline = (font.style & font_style::underline) != 0,
            .strikeout = (font.style & font_style::strikeout) != 0};
}

// A picture the reader already decoded is used as is. With neither a picture nor a file, the
// result is an empty PictureRef, which is not an error. Otherwise the BMP bytes are decoded here,
// and a decoding failure passes up its message.
std::expected<PictureRef, std::string> pictureOf(const PictureValue& value) {
    if (value.picture) return value.picture;
    if (value.file.empty()) return PictureRef{};
    auto decoded = decodeBitmap(value.file);
    if (!decoded) return std::unexpected(decoded.error());
    return std::make_shared<const Picture>(std::move(*decoded));
}

// A property is applied only when the record holds that opcode with the expected type; otherwise
// the control keeps its default.
std::expected<std::unique_ptr<Control>, std::string> makeControl(const Record& r, const std::string& where) {
    switch (r.kind) {
    case RecordKind::pictureBox: {
        auto box = std::make_unique<PictureBox>(r.name);
        if (auto rect = r.get<ControlRect>(picture_op::rect)) place(*box, *rect);
        if (auto border = r.get<std::uint8_t>(picture_op::borderStyle)) box->setBorderStyle(*border);
        if (auto visible = r.get<bool>(picture_op::visible)) box->setVisible(*visible);
        if (auto value = r.get<PictureValue>(picture_op::picture)) {
            auto picture = pictureOf(*value);
            if (!picture) return fail(where, "picture: " + picture.error());
            box->setPicture(std::move(*picture));
        }
        if (auto autoSize = r.get<bool>(picture_op::autoSize)) box->setAutoSize(*autoSize);
        return box;
    }
    case RecordKind::label: {
        auto label = std::make_unique<Label>(r.name);
        if (auto rect = r.get<ControlRect>(label_op::rect)) place(*label, *rect);
        if (auto alignment = r.get<std::uint8_t>(label_op::alignment)) {
            // Only 0, 1 and 2 have an Alignment enumerator, so anything larger is refused before
            // the cast.
            if (*alignment > 2)
                return fail(where, "alignment " + std::to_string(*alignment) + " is not 0, 1 or 2");
            label->setAlignment(static_cast<Label::Alignment>(*alignment));
        }
        // A missing backStyle counts as 1, which is opaque; only 0 makes the label transparent.
        label->setTransparent(r.get<std::uint8_t>(label_op::backStyle).value_or(1) == 0);
        // The label gets only the font request here, not an opened Font.
        if (auto font = r.get<FontValue>(label_op::font)) label->setFontRequest(fontRequestOf(*font));
        return label;
    }
    case RecordKind::timer: {
        auto timer = std::make_unique<Timer>(r.name);
        if (auto left = r.get<std::int32_t>(timer_op::left)) timer->setLeft(static_cast<float>(*left));
        if (auto top = r.get<std::int32_t>(timer_op::top)) timer->setTop(static_cast<float>(*top));
        // A missing interval counts as 0; a negative one is refused.
        const auto interval = r.get<std::int32_t>(timer_op::interval).value_or(0);
        if (interval < 0) return fail(where, "interval " + std::to_string(interval) + " is negative");
        timer->setInterval(interval);
        return timer;
    }
    // A window record falls out of the switch into the error below, as does any kind value outside
    // the enum.
    case RecordKind::window:
        break;
    }
    return fail(where, "a window cannot sit inside a window");
}

std::expected<void, std::string> addAll(Form& form, const std::vector<Record>& records, Control* container,
                                        const std::string& path) {
    for (const Record& r : records) {
        const std::string where = path + "." + r.name;
        auto control = makeControl(r, where);
        if (!control) return std::unexpected(control.error());
        // The control is added before its children are examined, so `added` can serve as their
        // container. If a later record fails, the controls already added go away with the form
        // that buildForm drops.
        Control& added = form.add(std::move(*control), container);
        if (!r.children.empty()) {
            // This check runs after the add, so children under a label or a timer fail the whole
            // build.
            if (r.kind != RecordKind::pictureBox) return fail(where, "only a picture box can hold controls");
            if (auto done = addAll(form, r.children, &added, where); !done) return done;
        }
    }
    return {};
}

} // namespace

std::expected<std::shared_ptr<Form>, std::string> buildForm(const WindowDescription& description) {
    const Record& w = description.window;
    if (w.kind != RecordKind::window) return fail(w.name, "the description's top record is not a window");
    const auto client = w.get<ClientRect>(window_op::clientRect);
    if (!client || client->width <= 0 || client->height <= 0)
        return fail(w.name, "no client area of positive size");
    // For example, 4800 twips gives 320 pixels. 7 twips rounds to 0 and is refused below, and so
    // is any side above 16384 pixels.
    const auto widthPx = twipsToPixels(client->width), heightPx = twipsToPixels(client->height);
    if (widthPx <= 0 || heightPx <= 0 || widthPx > 16384 || heightPx > 16384)
        return fail(w.name, "client area out of range");

    auto form = std::make_shared<Form>(w.name, static_cast<int>(widthPx), static_cast<int>(heightPx));
    // A window without a caption shows its name.
    form->setCaption(w.get<std::string>(window_op::caption).value_or(w.name));
    if (auto colour = w.get<Colour>(window_op::backColor)) form->setBackColor(*colour);
    if (auto max = w.get<bool>(window_op::maxButton)) form->maxButton = *max;
    if (auto min = w.get<bool>(window_op::minButton)) form->minButton = *min;

    if (auto done = addAll(*form, w.children, nullptr, w.name); !done) return std::unexpected(done.error());
    // This marks the whole client area for the first repaint, whether or not a background colour
    // was set.
    form->invalidateAll();
    return form;
}

} // namespace app
