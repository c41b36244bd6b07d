#pragma once

#include "Control.h"

namespace app {

// A periodic timer; it has a place in the layout but draws nothing.
class Timer : public Control {
public:
    Timer(std::string name, int id) : Control(Kind::timer, std::move(name), id) {}

    int interval() const { return interval_; }
    bool enabled() const { return enabled_; }
    void setInterval(int milliseconds) { interval_ = milliseconds; }
    void setEnabled(bool enabled) { enabled_ = enabled; }

    bool draws() const override { return false; }

private:
    int interval_ = 0;
    bool enabled_ = true;
};

} // namespace app
