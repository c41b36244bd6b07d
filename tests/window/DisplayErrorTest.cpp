// A display that cannot be opened: one line on standard error that names the display and why,
// nothing from the window system's libraries or from drivers the program does not use, status 1.
#include "tests/support/PrivateXServer.h"
#include "tests/support/Process.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <memory>
#include <random>

namespace {

using namespace std::chrono_literals;
using testing_support::exitCode;
using testing_support::PrivateXServer;
using testing_support::Process;
using testing_support::writeAuthority;

// Runs ostrevel with the environment given and returns what it wrote and how it ended; without
// XDG_RUNTIME_DIR any attempt at a Wayland display would show in what it wrote.
struct Outcome {
    int status = -2;
    std::string stderrText;
};

Outcome runOstrevel(const std::vector<std::string>& env) {
    Process p({OSTREVEL_EXE}, env,
              {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER", "XDG_RUNTIME_DIR", "XAUTHORITY"});
    const auto status = p.wait(10s);
    return {status ? exitCode(*status) : -2, p.stderrText()};
}

std::vector<unsigned char> randomCookie() {
    std::random_device random;
    std::vector<unsigned char> cookie(16);
    for (auto& byte : cookie)
        byte = static_cast<unsigned char>(random());
    return cookie;
}

// An X server of the test's own that wants a cookie, and authority files for clients: "client"
// holds the server's cookie, "empty" none.
class DisplayErrors : public testing::Test {
protected:
    void SetUp() override {
        const std::string test = testing::UnitTest::GetInstance()->current_test_info()->name();
        scratch_ = std::make_unique<testing_support::ScratchFolder>("display-errors-" + test);
        dir_ = scratch_->path();
        const auto cookie = randomCookie();
        writeAuthority(dir_ / "server", cookie);
        writeAuthority(dir_ / "client", cookie);
        writeAuthority(dir_ / "empty", {});
        const std::vector<std::string> arguments{"-auth", (dir_ / "server").string()};
        guarded_ = std::make_unique<PrivateXServer>(arguments);
        ASSERT_FALSE(guarded_->display().empty()) << guarded_->startError();
    }

    std::string authority(const char* name) const { return "XAUTHORITY=" + (dir_ / name).string(); }

    std::unique_ptr<testing_support::ScratchFolder> scratch_;
    std::filesystem::path dir_;
    std::unique_ptr<PrivateXServer> guarded_;
};

TEST_F(DisplayErrors, EachCauseIsOneLineNamingTheDisplay) {
    const std::string guarded = guarded_->display();
    const std::string nobody = ":" + std::to_string(testing_support::unusedDisplayNumber());
    struct Case {
        std::vector<std::string> env;
        std::string line; // the whole line, or its beginning where it ends in the server's words
        bool wholeLine;
    };
    const Case cases[] = {
        {{"DISPLAY=" + nobody},
         "ostrevel: cannot open the display \"" + nobody + "\": no X server answers there\n",
         true},
        {{"DISPLAY=" + nobody, "SDL_VIDEODRIVER=x11"},
         "ostrevel: cannot open the display \"" + nobody + "\": no X server answers there\n",
         true},
        {{"DISPLAY=foo::bar"},
         "ostrevel: cannot open the display \"foo::bar\": it is not a display name\n",
         true},
        {{"DISPLAY=:0\nx"}, "ostrevel: cannot open the display \":0?x\": it is not a display name\n", true},
        {{"DISPLAY=" + guarded + ".7", authority("client")},
         "ostrevel: cannot open the display \"" + guarded + ".7\": the X server has no screen 7\n",
         true},
        {{"DISPLAY=" + guarded, authority("empty")},
         "ostrevel: cannot open the display \"" + guarded +
             "\": the X server refused the connection: Authorization required",
         false},
        {{"DISPLAY=" + guarded, authority("empty"), "SDL_VIDEODRIVER=x11"},
         "ostrevel: cannot open the display \"" + guarded +
             "\": the X server refused the connection: Authorization required",
         false},
    };
    for (const Case& c : cases) {
        const Outcome outcome = runOstrevel(c.env);
        const std::string what = testing::PrintToString(c.env);
        EXPECT_EQ(outcome.status, 1) << what << ": " << outcome.stderrText;
        EXPECT_EQ(std::count(outcome.stderrText.begin(), outcome.stderrText.end(), '\n'), 1)
            << what << ": " << outcome.stderrText;
        if (c.wholeLine)
            EXPECT_EQ(outcome.stderrText, c.line) << what;
        else
            EXPECT_EQ(outcome.stderrText.rfind(c.line, 0), 0u) << what << ": " << outcome.stderrText;
    }
}

TEST_F(DisplayErrors, WithTheServersCookieTheWindowOpens) {
    // The control for the refusal above: the same server, and a client that has the cookie.
    Process p({OSTREVEL_EXE}, {"DISPLAY=" + guarded_->display(), authority("client")},
              {"WAYLAND_DISPLAY", "SDL_VIDEODRIVER", "XDG_RUNTIME_DIR"});
    EXPECT_FALSE(p.wait(1500ms)) << "ended: " << p.stderrText();
    EXPECT_EQ(p.stderrText(), "");
}

} // namespace
