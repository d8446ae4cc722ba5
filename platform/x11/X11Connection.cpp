#include "platform/x11/X11Connection.h"

#include <cstdlib>
#include <cstring>

#include "platform/x11/XcbReply.h"

namespace tarnwick {

namespace {

std::string DescribeFailure(int code) {
    switch (code) {
        case 0:
            return {};
        case XCB_CONN_ERROR:
            return "the connection to the X display was lost";
        case XCB_CONN_CLOSED_EXT_NOTSUPPORTED:
            return "the X display lacks an extension that was asked for";
        case XCB_CONN_CLOSED_MEM_INSUFFICIENT:
            return "out of memory talking to the X display";
        case XCB_CONN_CLOSED_REQ_LEN_EXCEED:
            return "a request was too long for the X display";
        case XCB_CONN_CLOSED_PARSE_ERR:
            return "the display name cannot be parsed";
        case XCB_CONN_CLOSED_INVALID_SCREEN:
            return "the display has no such screen";
        default:
            return "the X connection failed (code " + std::to_string(code) + ")";
    }
}

std::string DisplayLabel(const std::string& displayName) {
    if (!displayName.empty()) {
        return "'" + displayName + "'";
    }
    const char* variable = std::getenv("DISPLAY");
    return "'" + std::string(variable != nullptr ? variable : "") + "'";
}

bool NamesRemoteDisplay(const std::string& displayName) {
    const char* name = displayName.empty() ? std::getenv("DISPLAY") : displayName.c_str();
    char* host = nullptr;
    int display = 0;
    int screen = 0;
    if (name == nullptr || xcb_parse_display(name, &host, &display, &screen) == 0) {
        return false;
    }
    const bool isRemote = host != nullptr && host[0] != '\0' && std::strcmp(host, "unix") != 0;
    std::free(host);
    return isRemote;
}

xcb_atom_t InternAtom(xcb_connection_t* connection, const char* name) {
    const auto reply = TakeReply<xcb_intern_atom_reply_t>(
        connection,
        xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(std::strlen(name)), name),
        xcb_intern_atom_reply);
    return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

}  // namespace

Expected<std::unique_ptr<X11Connection>> X11Connection::Open(const std::string& displayName) {
    std::unique_ptr<X11Connection> result(new X11Connection());
    const char* variable = std::getenv("DISPLAY");
    if (displayName.empty() && (variable == nullptr || variable[0] == '\0')) {
        return Fail("no X display to open (DISPLAY is not set)");
    }
    const char* name = displayName.empty() ? nullptr : displayName.c_str();
    result->connection = xcb_connect(name, &result->screenNumber);
    if (const int code = xcb_connection_has_error(result->connection); code != 0) {
        return Fail("cannot open the X display " + DisplayLabel(displayName) + ": " +
                    DescribeFailure(code));
    }
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(result->connection));
    for (int i = 0; i < result->screenNumber && screens.rem > 0; ++i) {
        xcb_screen_next(&screens);
    }
    if (screens.rem == 0) {
        return Fail("the X display has no screen " + std::to_string(result->screenNumber));
    }
    result->screen = screens.data;
    xcb_intern_atom_cookie_t* cookies = xcb_ewmh_init_atoms(result->connection, &result->ewmh);
    result->ewmhReady = xcb_ewmh_init_atoms_replies(&result->ewmh, cookies, nullptr) != 0;
    if (!result->ewmhReady) {
        return Fail("cannot read the window manager atoms: " + result->Failure());
    }
    result->wmState = InternAtom(result->connection, "WM_STATE");
    result->remote = NamesRemoteDisplay(displayName);
    return result;
}

X11Connection::~X11Connection() {
    if (ewmhReady) {
        // Frees the screen list the atoms were read with; the connection is closed below.
        xcb_ewmh_connection_wipe(&ewmh);
    }
    if (connection != nullptr) {
        xcb_disconnect(connection);
    }
}

std::string X11Connection::Failure() const {
    return DescribeFailure(xcb_connection_has_error(connection));
}

void X11Connection::Sync() {
    const auto reply = TakeReply<xcb_get_input_focus_reply_t>(
        connection, xcb_get_input_focus(connection), xcb_get_input_focus_reply);
    while (xcb_generic_event_t* event = xcb_poll_for_event(connection)) {
        std::free(event);
    }
}

}  // namespace tarnwick
