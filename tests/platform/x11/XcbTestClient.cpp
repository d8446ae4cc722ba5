/*
 * Acts as a separate X client for tests, turning each call into xcb requests over its own
 * connection. xcb buffers requests and reports most errors only later, so the calls that change
 * windows end in Sync and their effect is in place on the server before the test looks through
 * another connection. Input travels the other way: the windows made here select button and key
 * events, which queue on the connection until NextEvent takes them out. One graphics context made
 * in the constructor serves every fill.
 */
#include "tests/platform/x11/XcbTestClient.h"

#include <gtest/gtest.h>

#include <cstring>

namespace tarnwick::test {

XcbTestClient::XcbTestClient(const std::string& display) {
    connection = xcb_connect(display.c_str(), nullptr);
    // xcb_connect returns an object even when it fails, so failure shows only here, and the
    // destructor must disconnect in either case.
    if (xcb_connection_has_error(connection) != 0) {
        ADD_FAILURE() << "the test client cannot connect to " << display;
        return;
    }
    screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    gc = xcb_generate_id(connection);
    xcb_create_gc(connection, gc, screen->root, 0, nullptr);
}

XcbTestClient::~XcbTestClient() {
    xcb_disconnect(connection);
}

xcb_atom_t XcbTestClient::Atom(const std::string& name) {
    const auto reply = TakeReply<xcb_intern_atom_reply_t>(
        connection,
        xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(name.size()), name.c_str()),
        xcb_intern_atom_reply);
    return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

xcb_window_t XcbTestClient::CreateWindow(const WindowSetup& setup, xcb_window_t parent) {
    const xcb_window_t window = xcb_generate_id(connection);
    // X reads these values in ascending order of the mask bits, whatever order the flags are
    // written in: background pixel, override redirect, event mask. A new attribute must go in at
    // its bit's place.
    const std::uint32_t values[] = {setup.colour, setup.overrideRedirect ? 1u : 0u,
                                    XCB_EVENT_MASK_BUTTON_PRESS | XCB_EVENT_MASK_BUTTON_RELEASE |
                                        XCB_EVENT_MASK_KEY_PRESS | XCB_EVENT_MASK_KEY_RELEASE};
    xcb_create_window(
        connection, XCB_COPY_FROM_PARENT, window, parent == XCB_WINDOW_NONE ? screen->root : parent,
        static_cast<std::int16_t>(setup.rect.left), static_cast<std::int16_t>(setup.rect.top),
        static_cast<std::uint16_t>(setup.rect.Width()),
        static_cast<std::uint16_t>(setup.rect.Height()), 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
        screen->root_visual, XCB_CW_BACK_PIXEL | XCB_CW_OVERRIDE_REDIRECT | XCB_CW_EVENT_MASK,
        values);
    const auto put = [&](xcb_atom_t property, xcb_atom_t type, const std::string& value) {
        xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, property, type, 8,
                            static_cast<std::uint32_t>(value.size()), value.data());
    };
    if (!setup.utf8Title.empty()) {
        put(Atom("_NET_WM_NAME"), Atom("UTF8_STRING"), setup.utf8Title);
    }
    if (!setup.legacyTitle.empty()) {
        put(XCB_ATOM_WM_NAME, XCB_ATOM_STRING, setup.legacyTitle);
    }
    if (!setup.className.empty()) {
        // WM_CLASS is two strings, each ended by a null byte: "a" and "B" give the four bytes a,
        // 0, B, 0. An empty instance still leaves its null, so the class stays second.
        put(XCB_ATOM_WM_CLASS, XCB_ATOM_STRING,
            setup.instance + std::string(1, '\0') + setup.className + std::string(1, '\0'));
    }
    // Mapping comes after the properties, so whoever is told of the new window can already read
    // its title and class.
    if (setup.map) {
        xcb_map_window(connection, window);
    }
    Sync();
    return window;
}

void XcbTestClient::FillRect(xcb_window_t window, const Rect& rect, std::uint32_t colour) {
    // The context keeps its foreground between calls, so each fill sets its own colour first.
    xcb_change_gc(connection, gc, XCB_GC_FOREGROUND, &colour);
    const xcb_rectangle_t area{
        static_cast<std::int16_t>(rect.left), static_cast<std::int16_t>(rect.top),
        static_cast<std::uint16_t>(rect.Width()), static_cast<std::uint16_t>(rect.Height())};
    xcb_poly_fill_rectangle(connection, window, gc, 1, &area);
    Sync();
}

void XcbTestClient::Destroy(xcb_window_t window) {
    xcb_destroy_window(connection, window);
    Sync();
}

void XcbTestClient::Raise(xcb_window_t window) {
    const std::uint32_t above = XCB_STACK_MODE_ABOVE;
    xcb_configure_window(connection, window, XCB_CONFIG_WINDOW_STACK_MODE, &above);
    Sync();
}

void XcbTestClient::SetProperty(xcb_window_t window, const std::string& name,
                                const std::string& type, const std::vector<std::uint32_t>& values) {
    // With format 32 the length counts values, not bytes. An empty list leaves a property of
    // length zero, which differs from a deleted one.
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, Atom(name), Atom(type), 32,
                        static_cast<std::uint32_t>(values.size()), values.data());
    Sync();
}

void XcbTestClient::DeleteProperty(xcb_window_t window, const std::string& name) {
    xcb_delete_property(connection, window, Atom(name));
    Sync();
}

void XcbTestClient::SwapButtons(bool swapped) {
    // The mapping covers every button the pointer has (wheel steps too); only the first
    // and third change places.
    const auto current = TakeReply<xcb_get_pointer_mapping_reply_t>(
        connection, xcb_get_pointer_mapping(connection), xcb_get_pointer_mapping_reply);
    ASSERT_TRUE(current && xcb_get_pointer_mapping_map_length(current.get()) >= 3);
    const std::uint8_t* map = xcb_get_pointer_mapping_map(current.get());
    std::vector<std::uint8_t> changed(map, map + xcb_get_pointer_mapping_map_length(current.get()));
    // Index 0 is the first physical button and the value is the button it reports. With three
    // buttons, true gives 3, 2, 1 and false gives 1, 2, 3, so repeating a call changes nothing.
    changed[0] = swapped ? 3 : 1;
    changed[2] = swapped ? 1 : 3;
    const auto reply = TakeReply<xcb_set_pointer_mapping_reply_t>(
        connection,
        xcb_set_pointer_mapping(connection, static_cast<std::uint8_t>(changed.size()),
                                changed.data()),
        xcb_set_pointer_mapping_reply);
    // The server answers busy, and keeps the old mapping, while a button to be changed is held
    // down.
    ASSERT_TRUE(reply && reply->status == XCB_MAPPING_STATUS_SUCCESS);
}

std::vector<xcb_window_t> XcbTestClient::RootChildren() {
    const auto tree = TakeReply<xcb_query_tree_reply_t>(
        connection, xcb_query_tree(connection, screen->root), xcb_query_tree_reply);
    const xcb_window_t* children = xcb_query_tree_children(tree.get());
    return {children, children + xcb_query_tree_children_length(tree.get())};
}

void XcbTestClient::Sync() {
    // The server handles one connection's requests in order, so a reply to this small query proves
    // the earlier ones are done.
    XcbReply<xcb_get_input_focus_reply_t> reply(
        xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
}

XcbReply<xcb_generic_event_t> XcbTestClient::NextEvent(std::uint8_t type) {
    // Polling does not block; the round trip first brings in events the server has already sent.
    Sync();
    while (xcb_generic_event_t* event = xcb_poll_for_event(connection)) {
        XcbReply<xcb_generic_event_t> owned(event);
        // The top bit marks events sent by another client, so it is masked off. Events of other
        // types met on the way are dropped: asking for a release first loses the press queued
        // before it.
        if ((event->response_type & 0x7F) == type) {
            return owned;
        }
    }
    return nullptr;
}

}  // namespace tarnwick::test
