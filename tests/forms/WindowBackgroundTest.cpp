// The window system's own background follows the window's BackColor, so that whatever it shows
// where the window has none of our pixels is the colour the window has now.
#include "app/LayoutDescription.h"
#include "app/Runtime.h"

#include <gtest/gtest.h>

namespace {

using app::Nanoseconds;

// Records the backgrounds it is given; its clock jumps to each deadline, and after the scripted
// number of timer events it closes.
class BackgroundRecorder : public app::Backend {
public:
    int eventsLeft = 0;
    std::uint32_t opened = 0;
    std::vector<std::uint32_t> backgrounds;

    Nanoseconds now() override { return clock_; }
    std::expected<void, std::string> open(const app::WindowOptions& options) override {
        opened = options.background;
        return {};
    }
    app::BackendEvent wait(Nanoseconds deadline) override {
        if (eventsLeft-- == 0) return app::BackendEvent::close;
        clock_ = deadline;
        return app::BackendEvent::timeout;
    }
    void present(const app::Canvas&, const app::Rect&) override {}
    void setBackground(std::uint32_t colour) override { backgrounds.push_back(colour); }
    void showError(const std::string&, const std::string&) override {}

private:
    Nanoseconds clock_{};
};

TEST(WindowBackground, FollowsBackColorWhenItChanges) {
    using namespace app::layout;
    WindowDescription d;
    d.window = Record{.id = 0, .name = "Form1", .kind = RecordKind::window, .properties = {}, .children = {}};
    d.window.properties = {{window_op::clientRect, ClientRect{0, 0, 40, 30}},
                           {window_op::backColor, app::Colour{0x00FFFFFF}}};
    Record timer{.id = 1, .name = "Timer1", .kind = RecordKind::timer, .properties = {}, .children = {}};
    timer.properties = {{timer_op::interval, 60}};
    d.window.children.push_back(timer);

    // BackColor on each timer event: black, black again, white, white again.
    const std::vector<std::uint32_t> colours{0x000000, 0x000000, 0xFFFFFF, 0xFFFFFF};
    BackgroundRecorder backend;
    backend.eventsLeft = static_cast<int>(colours.size());
    auto runtime = app::Runtime::load(backend, d, {}, "test");
    ASSERT_TRUE(runtime) << runtime.error();
    std::size_t event = 0;
    app::Form& form = *(*runtime)->form();
    ASSERT_TRUE((*runtime)->onTimer("Timer1", [&] { form.setBackColor(colours.at(event++)); }));
    EXPECT_EQ((*runtime)->run(), 0);

    EXPECT_EQ(event, colours.size());
    EXPECT_EQ(backend.opened, 0x00FFFFFFu) << "the window opens with its BackColor";
    EXPECT_EQ(backend.backgrounds, (std::vector<std::uint32_t>{0x000000, 0xFFFFFF})) << "one call per change";
}

} // namespace
