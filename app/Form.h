#pragma once

#include "Control.h"
#include "PropertyOps.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace app {

// A top-level window: its caption, client area, background and controls. It gathers the parts
// of its client area that changed until the runtime repaints them.
class Form : public WindowOps {
public:
    Form(std::string name, int clientWidthPx, int clientHeightPx)
        : name_(std::move(name)), width_(clientWidthPx), height_(clientHeightPx) {}
    Form(const Form&) = delete;
    Form& operator=(const Form&) = delete;

    const std::string& name() const { return name_; }
    int clientWidth() const { return width_; }
    int clientHeight() const { return height_; }
    Rect clientRect() const { return {0, 0, width_, height_}; }

    const std::string& caption() const { return caption_; }
    void setCaption(std::string caption) { caption_ = std::move(caption); }
    Colour backColor() const { return backColor_; }
    void setBackColor(Colour colour);

    // Fixed single border without maximise and minimise buttons is the only frame we make.
    bool maxButton = true;
    bool minButton = true;

    // Adds a control directly on the window, or inside a container already added.
    Control& add(std::unique_ptr<Control> control, Control* container = nullptr);
    const std::vector<std::unique_ptr<Control>>& controls() const { return controls_; }
    // Every control in creation order.
    const std::vector<Control*>& allControls() const { return all_; }
    Control* find(std::string_view name) const;
    template <class T> T* findAs(std::string_view name, Control::Kind kind) const {
        Control* c = find(name);
        return c && c->kind() == kind ? static_cast<T*>(c) : nullptr;
    }

    void invalidate(const Rect& area) { dirty_ = unite(dirty_, intersect(area, clientRect())); }
    void invalidateAll() { dirty_ = clientRect(); }
    // The changed area since the last call, clipped to the client area; empty if none.
    Rect takeDirty() { return std::exchange(dirty_, Rect{}); }

    Status letBackColor(Colour colour) override {
        setBackColor(colour);
        return kOk;
    }

private:
    std::string name_;
    int width_, height_;
    std::string caption_;
    Colour backColor_ = 0x00F0F0F0;
    std::vector<std::unique_ptr<Control>> controls_;
    std::vector<Control*> all_;
    Rect dirty_;
};

} // namespace app
