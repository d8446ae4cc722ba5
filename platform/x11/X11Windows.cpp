#include "platform/x11/X11Windows.h"

#include <xcb/xcb_icccm.h>

#include <algorithm>
#include <string>

#include "platform/x11/XcbReply.h"

namespace tarnwick {

namespace {

// The ICCCM state of a client that the user has iconified.
constexpr std::uint32_t IconicState = 3;

// Drops the error an ewmh or icccm reply function hands back, which is the caller's to free.
struct ErrorSlot {
    xcb_generic_error_t* error = nullptr;
    ~ErrorSlot() { std::free(error); }
    xcb_generic_error_t** operator&() { return &error; }
};

std::string ReadTitle(X11Connection& x, xcb_get_property_cookie_t utf8Cookie,
                      xcb_get_property_cookie_t legacyCookie) {
    xcb_ewmh_get_utf8_strings_reply_t utf8{};
    ErrorSlot utf8Error;
    std::string title;
    if (xcb_ewmh_get_wm_name_reply(x.Ewmh(), utf8Cookie, &utf8, &utf8Error) != 0) {
        title.assign(utf8.strings, utf8.strings_len);
        xcb_ewmh_get_utf8_strings_reply_wipe(&utf8);
    }
    xcb_icccm_get_text_property_reply_t legacy{};
    ErrorSlot legacyError;
    if (xcb_icccm_get_wm_name_reply(x.Raw(), legacyCookie, &legacy, &legacyError) != 0) {
        if (title.empty()) {
            title.assign(legacy.name, legacy.name_len);
        }
        xcb_icccm_get_text_property_reply_wipe(&legacy);
    }
    // A name property may carry a terminating zero; it is no part of the title.
    while (!title.empty() && title.back() == '\0') {
        title.pop_back();
    }
    return title;
}

// WM_CLASS holds the instance name, then the class name; the class names the program.
std::string ReadClass(X11Connection& x, xcb_get_property_cookie_t cookie) {
    xcb_icccm_get_wm_class_reply_t reply{};
    ErrorSlot error;
    if (xcb_icccm_get_wm_class_reply(x.Raw(), cookie, &reply, &error) == 0) {
        return {};
    }
    std::string className = reply.class_name != nullptr ? reply.class_name : "";
    xcb_icccm_get_wm_class_reply_wipe(&reply);
    return className;
}

bool ReadHidden(X11Connection& x, xcb_get_property_cookie_t cookie) {
    xcb_ewmh_get_atoms_reply_t states{};
    ErrorSlot error;
    if (xcb_ewmh_get_wm_state_reply(x.Ewmh(), cookie, &states, &error) == 0) {
        return false;
    }
    const xcb_atom_t* begin = states.atoms;
    const xcb_atom_t* end = begin + states.atoms_len;
    const bool hidden = std::find(begin, end, x.Ewmh()->_NET_WM_STATE_HIDDEN) != end;
    xcb_ewmh_get_atoms_reply_wipe(&states);
    return hidden;
}

}  // namespace

bool X11Windows::HasWindowManager() const {
    // A manager names a check window on the root that names itself again; a manager that
    // died leaves the root's property pointing at a window that is gone or says otherwise.
    const auto readCheck = [this](xcb_window_t window) -> xcb_window_t {
        xcb_window_t named = XCB_WINDOW_NONE;
        ErrorSlot error;
        const xcb_get_property_cookie_t cookie = xcb_ewmh_get_supporting_wm_check(x.Ewmh(), window);
        if (xcb_ewmh_get_supporting_wm_check_reply(x.Ewmh(), cookie, &named, &error) == 0) {
            return XCB_WINDOW_NONE;
        }
        return named;
    };
    const xcb_window_t check = readCheck(x.Root());
    return check != XCB_WINDOW_NONE && readCheck(check) == check;
}

std::optional<Rect> X11Windows::FrameRect(xcb_window_t frame) const {
    // The frame is a child of the root, so its position is already in screen coordinates;
    // the position is that of the border's outer corner.
    const auto geometry = TakeReply<xcb_get_geometry_reply_t>(
        x.Raw(), xcb_get_geometry(x.Raw(), frame), xcb_get_geometry_reply);
    if (!geometry) {
        return std::nullopt;
    }
    const std::int32_t border = 2 * geometry->border_width;
    return Rect{geometry->x, geometry->y, geometry->x + geometry->width + border,
                geometry->y + geometry->height + border};
}

std::optional<Rect> X11Windows::ScreenRect(xcb_window_t window) const {
    const xcb_get_geometry_cookie_t geometryCookie = xcb_get_geometry(x.Raw(), window);
    const xcb_translate_coordinates_cookie_t originCookie =
        xcb_translate_coordinates(x.Raw(), window, x.Root(), 0, 0);
    const auto geometry =
        TakeReply<xcb_get_geometry_reply_t>(x.Raw(), geometryCookie, xcb_get_geometry_reply);
    const auto origin = TakeReply<xcb_translate_coordinates_reply_t>(
        x.Raw(), originCookie, xcb_translate_coordinates_reply);
    if (!geometry || !origin) {
        return std::nullopt;
    }
    const std::int32_t border = 2 * geometry->border_width;
    const std::int32_t left = origin->dst_x - geometry->border_width;
    const std::int32_t top = origin->dst_y - geometry->border_width;
    return Rect{left, top, left + geometry->width + border, top + geometry->height + border};
}

std::optional<WindowInfo> X11Windows::Describe(xcb_window_t window,
                                               std::optional<xcb_window_t> frame) const {
    xcb_connection_t* c = x.Raw();
    // All questions go out at once, so describing a window costs one round trip, not seven.
    const xcb_query_tree_cookie_t treeCookie = xcb_query_tree(c, window);
    const xcb_get_window_attributes_cookie_t attributesCookie =
        xcb_get_window_attributes(c, window);
    const xcb_get_property_cookie_t wmStateCookie =
        xcb_get_property(c, 0, window, x.WmStateAtom(), x.WmStateAtom(), 0, 1);
    const xcb_get_property_cookie_t netStateCookie = xcb_ewmh_get_wm_state(x.Ewmh(), window);
    const xcb_get_property_cookie_t utf8NameCookie = xcb_ewmh_get_wm_name(x.Ewmh(), window);
    const xcb_get_property_cookie_t legacyNameCookie = xcb_icccm_get_wm_name(c, window);
    const xcb_get_property_cookie_t classCookie = xcb_icccm_get_wm_class(c, window);

    const auto tree = TakeReply<xcb_query_tree_reply_t>(c, treeCookie, xcb_query_tree_reply);
    const auto attributes = TakeReply<xcb_get_window_attributes_reply_t>(
        c, attributesCookie, xcb_get_window_attributes_reply);
    const auto wmState =
        TakeReply<xcb_get_property_reply_t>(c, wmStateCookie, xcb_get_property_reply);
    WindowInfo info;
    info.id = window;
    info.minimised = ReadHidden(x, netStateCookie);
    info.title = ReadTitle(x, utf8NameCookie, legacyNameCookie);
    info.className = ReadClass(x, classCookie);
    if (!tree || !attributes) {
        return std::nullopt;
    }

    const bool managed = wmState && xcb_get_property_value_length(wmState.get()) >= 4;
    if (managed) {
        const auto* state =
            static_cast<const std::uint32_t*>(xcb_get_property_value(wmState.get()));
        info.minimised = info.minimised || state[0] == IconicState;
    }
    info.visible = attributes->map_state == XCB_MAP_STATE_VIEWABLE;
    const bool topLevel = frame || managed || tree->parent == x.Root();
    std::optional<Rect> rect;
    if (topLevel) {
        if (!frame) {
            // The frame that holds the window is the one that holds its parent.
            frame = tree->parent == x.Root() ? std::optional(window)
                                             : windowTree.FramesOf({tree->parent}).front();
        }
        rect = frame ? FrameRect(*frame) : std::nullopt;
    } else {
        info.parent = tree->parent;
        rect = ScreenRect(window);
    }
    if (!rect) {
        return std::nullopt;
    }
    info.rect = *rect;
    return info;
}

std::vector<WindowInfo> X11Windows::ListTopLevel() const {
    std::vector<WindowInfo> windows;
    for (const X11Client& client : windowTree.ClientsTopFirst(HasWindowManager())) {
        // A window that closes while the list is read is simply left out.
        if (std::optional<WindowInfo> info = Describe(client.window, client.frame)) {
            windows.push_back(std::move(*info));
        }
    }
    return windows;
}

void X11Windows::AppendDescendants(xcb_window_t window, std::vector<WindowInfo>& out) const {
    const std::optional<X11Tree> children = windowTree.Query(window);
    if (!children) {
        return;
    }
    for (xcb_window_t child : children->children) {
        if (std::optional<WindowInfo> info = Describe(child, std::nullopt)) {
            out.push_back(std::move(*info));
            AppendDescendants(child, out);
        }
    }
}

std::vector<WindowInfo> X11Windows::ListDescendants(WindowId parent) const {
    std::vector<WindowInfo> out;
    if (parent != NoWindow && parent <= UINT32_MAX) {
        AppendDescendants(static_cast<xcb_window_t>(parent), out);
    }
    return out;
}

std::optional<WindowInfo> X11Windows::Query(WindowId window) const {
    if (window == NoWindow || window > UINT32_MAX) {
        return std::nullopt;
    }
    if (window == x.Root()) {
        const Rect screen{0, 0, x.Screen().width_in_pixels, x.Screen().height_in_pixels};
        return WindowInfo{window, NoWindow, {}, {}, screen, true, false};
    }
    return Describe(static_cast<xcb_window_t>(window), std::nullopt);
}

WindowId X11Windows::AtPoint(Point screen) const {
    for (const WindowInfo& top : ListTopLevel()) {
        if (!top.visible || top.minimised || !top.rect.Contains(screen)) {
            continue;
        }
        // Down through the window's children to the innermost one under the point.
        xcb_window_t found = static_cast<xcb_window_t>(top.id);
        for (int depth = 0; depth < 64; ++depth) {
            const auto reply = TakeReply<xcb_translate_coordinates_reply_t>(
                x.Raw(),
                xcb_translate_coordinates(x.Raw(), x.Root(), found,
                                          static_cast<std::int16_t>(screen.x),
                                          static_cast<std::int16_t>(screen.y)),
                xcb_translate_coordinates_reply);
            if (!reply || reply->child == XCB_WINDOW_NONE) {
                break;
            }
            found = reply->child;
        }
        return found;
    }
    return x.Root();
}

WindowId X11Windows::Foreground() const {
    if (HasWindowManager()) {
        xcb_window_t active = XCB_WINDOW_NONE;
        ErrorSlot error;
        const xcb_get_property_cookie_t cookie =
            xcb_ewmh_get_active_window(x.Ewmh(), x.ScreenNumber());
        const bool read = xcb_ewmh_get_active_window_reply(x.Ewmh(), cookie, &active, &error);
        return read ? active : NoWindow;
    }
    const auto focus = TakeReply<xcb_get_input_focus_reply_t>(x.Raw(), xcb_get_input_focus(x.Raw()),
                                                              xcb_get_input_focus_reply);
    // PointerRoot (1) and None (0) mean no window holds the focus.
    if (!focus || focus->focus <= 1 || focus->focus == x.Root()) {
        return NoWindow;
    }
    // The focus may sit on a window inside a program's window, or inside the frame around
    // it: the answer is the window of the list that holds it.
    const std::optional<xcb_window_t> frame = windowTree.FramesOf({focus->focus}).front();
    for (const X11Client& client : windowTree.ClientsTopFirst(false)) {
        if (frame == client.frame) {
            return client.window;
        }
    }
    return NoWindow;
}

void X11Windows::BringToFront(WindowId window) {
    if (window == NoWindow || window > UINT32_MAX) {
        return;
    }
    const auto id = static_cast<xcb_window_t>(window);
    if (HasWindowManager()) {
        // A manager owns the stacking order: ask it, as a pager would, so it also gives the
        // window the focus and leaves its own state consistent.
        xcb_ewmh_request_change_active_window(x.Ewmh(), x.ScreenNumber(), id,
                                              XCB_EWMH_CLIENT_SOURCE_TYPE_OTHER, XCB_CURRENT_TIME,
                                              XCB_WINDOW_NONE);
    } else {
        const std::uint32_t above = XCB_STACK_MODE_ABOVE;
        xcb_configure_window(x.Raw(), id, XCB_CONFIG_WINDOW_STACK_MODE, &above);
        xcb_set_input_focus(x.Raw(), XCB_INPUT_FOCUS_PARENT, id, XCB_CURRENT_TIME);
    }
    x.Sync();
}

}  // namespace tarnwick
