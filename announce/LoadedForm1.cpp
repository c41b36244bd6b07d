#include "LoadedForm1.h"

#include <utility>

namespace announce {

std::expected<std::shared_ptr<LoadedForm1>, std::string> LoadedForm1::attach(std::shared_ptr<app::Form> form) {
    std::shared_ptr<LoadedForm1> loaded(new LoadedForm1(std::move(form)));
    const app::Form& f = *loaded->form_;
    std::pair<app::PictureBox**, const char*> boxes[] = {
        {&loaded->guy_, "guy"}, {&loaded->title_, "title"}, {&loaded->g1_, "g1"}, {&loaded->g11_, "g11"},
        {&loaded->g12_, "g12"}, {&loaded->b_, "b"},         {&loaded->b1_, "b1"}, {&loaded->b2_, "b2"},
        {&loaded->b3_, "b3"},   {&loaded->b4_, "b4"},       {&loaded->w1_, "w1"}, {&loaded->w2_, "w2"},
        {&loaded->w3_, "w3"},   {&loaded->w4_, "w4"},
    };
    for (auto& [slot, name] : boxes) {
        *slot = f.findAs<app::PictureBox>(name, app::Control::Kind::pictureBox);
        if (!*slot) return std::unexpected(f.name() + " has no picture box " + name);
    }
    loaded->label_ = f.findAs<app::Label>("label", app::Control::Kind::label);
    if (!loaded->label_) return std::unexpected(f.name() + " has no label label");
    return loaded;
}

} // namespace announce
