/*
 * Looks up Form1's controls by name once (guy, title, each frame box in assets::kFrameBoxes, then
 * label) through one table of slots to fill; the first name findAs does not find ends attach with
 * an error naming it.
 */
#include "LoadedForm1.h"

#include <utility>
#include <vector>

namespace announce {

std::expected<std::shared_ptr<LoadedForm1>, std::string>
LoadedForm1::attach(std::shared_ptr<app::Form> form) {
    // Built with new because the constructor is private to attach.
    std::shared_ptr<LoadedForm1> loaded(new LoadedForm1(std::move(form)));
    const app::Form& f = *loaded->form_;
    std::vector<std::pair<app::PictureBox**, const char*>> boxes{{&loaded->guy_, "guy"},
                                                                 {&loaded->title_, "title"}};
    for (const assets::FrameBox& frame : assets::kFrameBoxes)
        boxes.emplace_back(&loaded->frames_[assets::frameIndex(frame.frame)], frame.name);
    for (auto& [slot, name] : boxes) {
        *slot = f.findAs<app::PictureBox>(name, app::Control::Kind::pictureBox);
        if (!*slot) return std::unexpected(f.name() + " has no picture box " + name);
    }
    loaded->label_ = f.findAs<app::Label>("label", app::Control::Kind::label);
    if (!loaded->label_) return std::unexpected(f.name() + " has no label label");
    return loaded;
}

} // namespace announce
