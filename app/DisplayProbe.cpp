#include "DisplayProbe.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <array>
#include <cstdio>
#include <string_view>

namespace app {
namespace {

// Control characters (a newline above all) become '?': whatever the environment says, the
// message stays one line.
std::string printable(std::string_view text) {
    std::string line(text);
    for (char& c : line)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = '?';
    return line;
}

// The server's reason as one line: its lines joined by spaces, the trailing newline gone.
std::string reasonLine(std::string_view text) {
    std::string line;
    for (const char c : text) {
        if (c == ' ' || c == '\t' || c == '\n' || c == '\r') {
            if (!line.empty() && line.back() != ' ') line += ' ';
        } else {
            line += c;
        }
    }
    while (!line.empty() && line.back() == ' ') line.pop_back();
    return printable(line);
}

// Standard error goes to an anonymous file until the object goes, so that what the X library
// writes there (a refusing server's reason) is kept for the message instead of shown.
class CapturedStandardError {
public:
    CapturedStandardError() {
        std::fflush(stderr);
        file_ = ::memfd_create("ostrevel-stderr", MFD_CLOEXEC);
        if (file_ < 0) return;
        saved_ = ::fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 0);
        if (saved_ < 0 || ::dup2(file_, STDERR_FILENO) < 0) restore();
    }
    ~CapturedStandardError() {
        restore();
        if (file_ >= 0) ::close(file_);
    }
    CapturedStandardError(const CapturedStandardError&) = delete;
    CapturedStandardError& operator=(const CapturedStandardError&) = delete;

    // Puts standard error back and returns what was written meanwhile.
    std::string take() {
        restore();
        std::string text;
        if (file_ < 0) return text;
        std::array<char, 4096> buffer;
        const ssize_t n = ::pread(file_, buffer.data(), buffer.size(), 0);
        if (n > 0) text.assign(buffer.data(), static_cast<std::size_t>(n));
        return text;
    }

private:
    void restore() {
        if (saved_ < 0) return;
        ::dup2(saved_, STDERR_FILENO);
        ::close(saved_);
        saved_ = -1;
    }

    int file_ = -1;
    int saved_ = -1;
};

} // namespace

std::expected<void, std::string> probeX11Display(const std::string& name) {
    const std::string where = "cannot open the display \"" + printable(name) + "\": ";
    int screen = 0;
    CapturedStandardError captured;
    xcb_connection_t* connection = xcb_connect(name.c_str(), &screen);
    const int error = xcb_connection_has_error(connection);
    xcb_disconnect(connection);
    const std::string reason = reasonLine(captured.take());

    switch (error) {
    case 0: return {};
    case XCB_CONN_CLOSED_PARSE_ERR: return std::unexpected(where + "it is not a display name");
    case XCB_CONN_CLOSED_INVALID_SCREEN:
        return std::unexpected(where + "the X server has no screen " + std::to_string(screen));
    case XCB_CONN_ERROR:
        // A server that answers and refuses says why; with no answer at all there is nobody there.
        if (!reason.empty()) return std::unexpected(where + "the X server refused the connection: " + reason);
        return std::unexpected(where + "no X server answers there");
    default:
        return std::unexpected(where + "the connection to the X server failed (X connection error " +
                               std::to_string(error) + ")");
    }
}

} // namespace app
