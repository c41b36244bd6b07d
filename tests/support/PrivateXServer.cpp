#include "PrivateXServer.h"

#include <csignal>
#include <fstream>
#include <iterator>
#include <thread>

namespace testing_support {

using namespace std::chrono_literals;

PrivateXServer::PrivateXServer(const std::vector<std::string>& extraArguments) {
    // The server writes its display number, once it accepts connections, to the descriptor given
    // with -displayfd: here the captured standard error, while its own messages go nowhere.
    std::vector<std::string> argv{
        "/bin/sh", "-c",
        "exec 3>&2 2>/dev/null; exec Xvfb -displayfd 3 -screen 0 640x480x24 -nolisten tcp -noreset \"$@\"",
        "xvfb"};
    argv.insert(argv.end(), extraArguments.begin(), extraArguments.end());
    server_ = std::make_unique<Process>(argv);
    const auto end = std::chrono::steady_clock::now() + 10s;
    while (server_->stderrText().find('\n') == std::string::npos) {
        if (!server_->running()) {
            startError_ = "Xvfb ended at start-up";
            return;
        }
        if (std::chrono::steady_clock::now() >= end) {
            startError_ = "Xvfb gave no display number within 10 s";
            return;
        }
        std::this_thread::sleep_for(5ms);
    }
    const std::string number = server_->stderrText().substr(0, server_->stderrText().find('\n'));
    if (number.empty() || number.find_first_not_of("0123456789") != std::string::npos)
        startError_ = "Xvfb wrote \"" + number + "\" for its display number";
    else
        display_ = ":" + number;
}

PrivateXServer::~PrivateXServer() {
    // Terminated rather than killed, so that it removes its socket and lock file.
    if (server_ && server_->running()) {
        ::kill(server_->pid(), SIGTERM);
        server_->wait(5s);
    }
}

int unusedDisplayNumber() {
    std::ifstream unixSockets("/proc/net/unix");
    const std::string listening{std::istreambuf_iterator<char>(unixSockets),
                                std::istreambuf_iterator<char>()};
    for (int n = 600;; ++n) {
        const std::string socket = "/tmp/.X11-unix/X" + std::to_string(n);
        const std::string lock = "/tmp/.X" + std::to_string(n) + "-lock";
        if (std::filesystem::exists(socket) || std::filesystem::exists(lock)) continue;
        // Abstract sockets show in the table with an '@' for the leading zero byte.
        if (listening.find("@" + socket + "\n") != std::string::npos) continue;
        return n;
    }
}

void writeAuthority(const std::filesystem::path& file, const std::vector<unsigned char>& cookie) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    if (cookie.empty()) return;
    const auto counted = [&](const std::string& bytes) {
        out.put(static_cast<char>(bytes.size() >> 8)).put(static_cast<char>(bytes.size() & 0xFF)) << bytes;
    };
    // Family "wild" with no address and no display number: it matches every display.
    out.put(static_cast<char>(0xFF)).put(static_cast<char>(0xFF));
    counted("");
    counted("");
    counted("MIT-MAGIC-COOKIE-1");
    counted(std::string(cookie.begin(), cookie.end()));
}

} // namespace testing_support
