#pragma once

#include "announce/Form1.h"
#include "tests/support/RecordingForm1.h"

#include <memory>
#include <string>

namespace testing_support {

// What one event left behind, as the window would show it and as the counters hold it.
struct AfterEvent {
    int event = 0;
    std::string shown; // frame whose picture guy was given during the event, "" if none
    std::string guyFrame;
    float top = 0;
    std::int16_t walkStep = 0, tick = 0, flightLoops = 0, textTick = 0;
    std::u16string caption;
    bool guyVisible = true, labelVisible = true, titleVisible = false;
    app::Colour backColor = 0;
};

// A Form1 on a recording window, loaded as the default instance like the start-up window.
class Timeline {
public:
    Timeline() : window(std::make_shared<RecordingForm1>()), form(std::make_shared<announce::Form1>(window)) {
        announce::Form1DefaultInstance::get().clear();
        announce::Form1DefaultInstance::get().load(form);
    }
    ~Timeline() { announce::Form1DefaultInstance::get().clear(); }

    AfterEvent step() {
        const std::size_t first = window->calls.size();
        form->timer1Timer();
        AfterEvent a;
        a.event = ++events;
        for (std::size_t i = first; i + 1 < window->calls.size(); ++i)
            if (window->calls[i].operation == "Picture get" &&
                window->calls[i + 1] == Call{"guy", "Picture set"})
                a.shown = window->calls[i].object;
        a.guyFrame = window->guyFrame();
        a.top = window->guy_->top;
        a.walkStep = form->walkStep;
        a.tick = form->tick;
        a.flightLoops = form->flightLoops;
        a.textTick = form->textTick;
        a.caption = window->label_->caption;
        a.guyVisible = window->guy_->visible;
        a.labelVisible = window->label_->visible;
        a.titleVisible = window->title_->visible;
        a.backColor = window->backColor;
        return a;
    }
    AfterEvent runTo(int event) {
        AfterEvent a;
        while (events < event)
            a = step();
        return a;
    }

    std::shared_ptr<RecordingForm1> window;
    std::shared_ptr<announce::Form1> form;
    int events = 0;
};

} // namespace testing_support
