/*
 * Runs one window. load builds the form from a description and collects its timers, onTimer binds
 * handlers to them by name, and show opens the window, paints it, starts each timer's schedule and
 * then opens label fonts. run repeats pump until the window closes or a handler fails; each pump
 * waits for the earliest due timer or a window event, runs the handlers of due timers and repaints
 * what changed. The returned int is the exit status: 0 on close, 1 on failure.
 */
#include "Runtime.h"

#include "Compositor.h"
#include "FormBuilder.h"
#include "Label.h"
#include "RuntimeError.h"
#include "Timer.h"

#include <cstdio>
#include <new>

namespace app {

Runtime::Runtime(Backend& backend, std::shared_ptr<Form> form, std::string programName)
    : backend_(backend), form_(std::move(form)), programName_(std::move(programName)),
      canvas_(form_->clientWidth(), form_->clientHeight()) {}

std::expected<std::unique_ptr<Runtime>, std::string>
Runtime::load(Backend& backend, const layout::WindowDescription& description, const FontProvider& fonts,
              std::string programName) {
    auto form = buildForm(description);
    if (!form) return std::unexpected(form.error());
    std::unique_ptr<Runtime> runtime(new Runtime(backend, std::move(*form), std::move(programName)));
    runtime->fonts_ = fonts;
    // Timers are collected once, here; onTimer looks only among these and returns false for any
    // other name.
    for (Control* control : runtime->form_->allControls())
        if (control->kind() == Control::Kind::timer)
            runtime->timers_.push_back({static_cast<Timer*>(control), nullptr, std::nullopt});
    return runtime;
}

std::expected<void, std::string> Runtime::openFonts() {
    for (Control* control : form_->allControls()) {
        if (control->kind() != Control::Kind::label) continue;
        auto& label = static_cast<Label&>(*control);
        // Labels with no face or with a font already opened are skipped, so each label's font is
        // requested at most once.
        if (label.fontRequest().face.empty() || label.font()) continue;
        auto font = fonts_(label.fontRequest());
        if (!font) return std::unexpected(form_->name() + "." + label.name() + ": " + font.error());
        label.setFont(std::move(*font));
    }
    return {};
}

bool Runtime::onTimer(std::string_view timerName, std::function<void()> handler) {
    for (auto& t : timers_)
        if (t.timer->name() == timerName) {
            t.handler = std::move(handler);
            return true;
        }
    return false;
}

std::expected<void, std::string> Runtime::show() {
    const WindowOptions options{form_->caption(), form_->clientWidth(), form_->clientHeight(),
                                form_->minButton, form_->maxButton,     form_->backColor()};
    // On failure show returns before shown_ is set and before any timer starts.
    if (auto opened = backend_.open(options); !opened) return opened;
    background_ = options.background;
    shown_ = true;
    repaint(true);
    // The timers count from the first view, not from whenever the start-up work behind it ends.
    const Nanoseconds start = backend_.now();
    for (auto& t : timers_)
        if (t.timer->interval() > 0) t.grid.emplace(start, std::chrono::milliseconds(t.timer->interval()));
    // Captions are empty at load, so the first view needs no font: it is requested once the
    // window shows, which keeps the font set-up out of the time to the first frame.
    return openFonts();
}

void Runtime::repaint(bool everything) {
    // The window system's own background follows BackColor, for whatever it shows beyond our pixels.
    if (form_->backColor() != background_) {
        background_ = form_->backColor();
        backend_.setBackground(background_);
    }
    Rect dirty = form_->takeDirty();
    if (!dirty.empty()) Compositor::compose(*form_, canvas_, dirty);
    // everything presents the whole client area from canvas_, even when no part was recomposed.
    if (everything) dirty = form_->clientRect();
    if (!dirty.empty()) backend_.present(canvas_, dirty);
}

int Runtime::fail(const std::string& message) {
    const std::string line = programName_ + ": " + message;
    std::fprintf(stderr, "%s\n", line.c_str());
    std::fflush(stderr);
    backend_.showError(form_->caption(), message);
    return 1;
}

std::optional<int> Runtime::pump() {
    // With no running timer the wait has no deadline and returns only on an event.
    Nanoseconds deadline = Backend::kForever;
    for (const auto& t : timers_)
        if (t.grid) deadline = std::min(deadline, t.grid->due());

    const BackendEvent event = backend_.wait(deadline);
    if (event == BackendEvent::close) return 0;

    const Nanoseconds now = backend_.now();
    for (auto& t : timers_) {
        // A timer whose interval was 0 at show has no grid and never fires.
        if (!t.grid || now < t.grid->due()) continue;
        if (timerProbe_) timerProbe_(t.timer->name(), t.grid->due(), now);
        t.grid->fired(now);
        ++timerEvents_;
        if (!t.handler) continue;
        try {
            t.handler();
        } catch (const RuntimeError& e) {
            repaint(false);
            // A run-time error ends the loop with exit status 1, after whatever the handler had
            // changed has been painted.
            return fail(e.what());
        } catch (const std::bad_alloc&) {
            return fail(std::string("out of memory in the handler of ") + t.timer->name());
        } catch (const std::exception& e) {
            repaint(false);
            return fail(std::string("run-time error in the handler of ") + t.timer->name() + ": " + e.what());
        }
    }
    // Timer events present only the recomposed part; an expose presents everything.
    repaint(event == BackendEvent::expose);
    return std::nullopt;
}

int Runtime::run() {
    if (!shown_)
        if (auto shown = show(); !shown) {
            std::fprintf(stderr, "%s: %s\n", programName_.c_str(), shown.error().c_str());
            return 1;
        }
    for (;;)
        if (auto status = pump()) return *status;
}

} // namespace app
