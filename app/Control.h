#pragma once

#include "Geometry.h"

#include <memory>
#include <string>
#include <vector>

namespace app {

class Form;

// A control of a window: its place in twips relative to its container's client area, its size,
// whether it is shown, and the controls it contains. Setters compare, assign and mark what
// changed on screen dirty in the form; they never paint.
class Control {
public:
    enum class Kind { pictureBox, label, timer };

    Control(Kind kind, std::string name) : kind_(kind), name_(std::move(name)) {}
    virtual ~Control() = default;
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;

    Kind kind() const { return kind_; }
    const std::string& name() const { return name_; }

    // Twips. Left and Top are kept exactly as written; sizes are whole twips.
    float left() const { return left_; }
    float top() const { return top_; }
    int width() const { return width_; }
    int height() const { return height_; }
    bool visible() const { return visible_; }

    void setLeft(float left);
    void setTop(float top);
    void setSize(int width, int height);
    void setVisible(bool visible);

    Control* parent() const { return parent_; }
    const std::vector<std::unique_ptr<Control>>& children() const { return children_; }
    Control& add(std::unique_ptr<Control> child);
    // Makes the control and everything inside it report changes to this form.
    void attachTo(Form& form);

    // The control's rectangle in window client pixels, unclipped.
    Rect boundsInWindow() const;
    // Where the controls inside it are placed and clipped, in window client pixels.
    virtual Rect clientInWindow() const { return boundsInWindow(); }
    // Whether the control draws anything at all (a timer never does).
    virtual bool draws() const { return true; }
    // What of it is on screen: clipped by every container, empty when it or any container is hidden.
    Rect shownArea() const;

protected:
    // Marks the union of what the control covered before and after an assignment.
    template <class Assign> void change(Assign&& assign) {
        const Rect before = shownArea();
        assign();
        invalidate(unite(before, shownArea()));
    }
    void invalidate(const Rect& area) const;

private:
    Rect containerClient() const;

    Kind kind_;
    std::string name_;
    float left_ = 0, top_ = 0;
    int width_ = 0, height_ = 0;
    bool visible_ = true;
    Control* parent_ = nullptr;
    Form* form_ = nullptr;
    std::vector<std::unique_ptr<Control>> children_;
};

} // namespace app
