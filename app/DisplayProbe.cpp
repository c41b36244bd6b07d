#include "DisplayProbe.h"

#include "StderrCapture.h"

#include <xcb/xcb.h>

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
    while (!line.empty() && line.back() == ' ')
        line.pop_back();
    return printable(line);
}

} // namespace

std::expected<void, std::string> probeX11Display(const std::string& name) {
    const std::string where = "cannot open the display \"" + printable(name) + "\": ";
    int screen = 0;
    // What the X library writes to standard error (a refusing server's reason) goes into the
    // message instead of being shown.
    StderrCapture captured;
    xcb_connection_t* connection = xcb_connect(name.c_str(), &screen);
    const int error = xcb_connection_has_error(connection);
    xcb_disconnect(connection);
    const std::string reason = reasonLine(captured.take());

    switch (error) {
    case 0:
        return {};
    case XCB_CONN_CLOSED_PARSE_ERR:
        return std::unexpected(where + "it is not a display name");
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
