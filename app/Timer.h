#pragma once

#include "Control.h"

namespace app {

// A periodic timer; it has a place in the layout but draws nothing. Every timer with an interval
// runs from the moment its window shows until the window closes.
class Timer : public Control {
public:
    explicit Timer(std::string name) : Control(Kind::timer, std::move(name)) {}

    int interval() const { return interval_; }
    void setInterval(int milliseconds) { interval_ = milliseconds; }

    bool draws() const override { return false; }

private:
    int interval_ = 0;
};

} // namespace app
