#pragma once

#include "Form1Window.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace announce {

// The announcement window: its four counters and the handler of Timer1's timer event.
class Form1 {
public:
    explicit Form1(std::shared_ptr<Form1Window> window) : window_(std::move(window)) {}

    // Counts the event, then tests each step of the timeline once, in order, against the
    // counters as they stand. A failed property call, a counter overflow or a floating-point
    // error in a move throws app::RuntimeError and skips the rest of the event; what earlier
    // steps stored stays stored.
    void timer1Timer();

    Form1Window& window() { return *window_; }

    std::int16_t walkStep = 0;
    std::int16_t tick = 0;
    std::int16_t flightLoops = 0;
    std::int16_t textTick = 0;

private:
    using Box = Form1Window::Box;

    void showFrame(assets::Frame frame);
    void moveGuy(float by);

    std::shared_ptr<Form1Window> window_;
};

// The global reference that the name Form1 stands for. The forms layer loads the start-up window
// into it; when it is empty, the creator it was given makes a Form1 first.
class Form1DefaultInstance {
public:
    using Creator = std::function<std::shared_ptr<Form1>()>;

    static Form1DefaultInstance& get();

    void load(std::shared_ptr<Form1> form) { form_ = std::move(form); }
    void setCreator(Creator creator) { creator_ = std::move(creator); }
    void clear() {
        form_.reset();
        creator_ = nullptr;
    }
    // The instance, created first if it is empty.
    Form1& instance();
    bool empty() const { return form_ == nullptr; }

private:
    std::shared_ptr<Form1> form_;
    Creator creator_;
};

} // namespace announce
