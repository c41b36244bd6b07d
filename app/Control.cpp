/*
 * Implements the setters, which skip equal values and otherwise run the assignment through
 * change() so that the area shown before and after is marked dirty. It also implements the tree
 * links and the coordinate conversions that this area depends on.
 */
#include "Control.h"

#include "Form.h"

namespace app {

void Control::setLeft(float left) {
    if (left == left_) return;
    change([&] { left_ = left; });
}

void Control::setTop(float top) {
    // A NaN never equals itself; storing it again would only mark an empty area.
    if (top == top_) return;
    change([&] { top_ = top; });
}

void Control::setSize(int width, int height) {
    if (width == width_ && height == height_) return;
    change([&] {
        width_ = width;
        height_ = height;
    });
}

void Control::setVisible(bool visible) {
    if (visible == visible_) return;
    change([&] { visible_ = visible; });
}

Control& Control::add(std::unique_ptr<Control> child) {
    // Only the child's own links are set here; attachTo is what carries a form down a whole
    // subtree.
    child->parent_ = this;
    child->form_ = form_;
    children_.push_back(std::move(child));
    return *children_.back();
}

void Control::attachTo(Form& form) {
    form_ = &form;
    for (auto& child : children_)
        child->attachTo(form);
}

Rect Control::containerClient() const {
    if (parent_) return parent_->clientInWindow();
    if (form_) return form_->clientRect();
    return {};
}

Rect Control::boundsInWindow() const {
    const Rect container = containerClient();
    return {container.x + twipsToPixels(left_), container.y + twipsToPixels(top_), twipsToPixels(width_),
            twipsToPixels(height_)};
}

Rect Control::shownArea() const {
    if (!draws()) return {};
    Rect area = boundsInWindow();
    // Walks up to the top container, returning empty at the first hidden control and clipping by
    // each container's client area; the top level clips by the form's client rectangle.
    for (const Control* c = this; c; c = c->parent_) {
        if (!c->visible_) return {};
        area = intersect(area,
                         c->parent_ ? c->parent_->clientInWindow() : (form_ ? form_->clientRect() : Rect{}));
    }
    return area;
}

void Control::invalidate(const Rect& area) const {
    if (form_ && !area.empty()) form_->invalidate(area);
}

} // namespace app
