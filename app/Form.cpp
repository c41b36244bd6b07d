#include "Form.h"

namespace app {

void Form::setBackColor(Colour colour) {
    if (colour == backColor_) return;
    backColor_ = colour;
    invalidateAll();
}

Control& Form::add(std::unique_ptr<Control> control, Control* container) {
    control->attachTo(*this);
    Control& added =
        container ? container->add(std::move(control)) : *controls_.emplace_back(std::move(control));
    all_.push_back(&added);
    // A new control shows on the next repaint like any other change.
    invalidate(added.shownArea());
    return added;
}

Control* Form::find(std::string_view name) const {
    for (Control* c : all_)
        if (c->name() == name) return c;
    return nullptr;
}

} // namespace app
