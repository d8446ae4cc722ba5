/*
 * Hosts the practice table in an X window and drives it from one background thread. Each pass of
 * that thread sets the table's clock, carries out a requested close, feeds the waiting button
 * events to the table and then paints the page. Other threads talk to it through atomic flags and
 * a press counter, and the table's results are read only after the thread has been joined.
 */
#include "tests/practice/x11/XcbTableHost.h"

#include <chrono>
#include <cstdlib>
#include <cstring>

namespace tarnwick::test {

namespace {

// PutImage requests must stay under the core protocol's size limit, so the page goes out
// in bands of rows.
constexpr std::size_t MaxRequestBytes = 200000;

// X numbers the buttons 1 left, 2 middle and 3 right; numbers other than 2 and 3 come out as Left.
MouseButton ButtonOf(std::uint8_t detail) {
    return detail == 3 ? MouseButton::Right : detail == 2 ? MouseButton::Middle : MouseButton::Left;
}

}  // namespace

XcbTableHost::XcbTableHost(const std::string& display, const TableSettings& settings, int factor,
                           const PageScale& scale)
    : windowArea(scale.IsUnit() ? WindowRect : ScaledWindowRect), speedUp(factor) {
    connection = xcb_connect(display.c_str(), nullptr);
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    window = xcb_generate_id(connection);
    // The values stand in the order of their mask bits, background first and then events, as the
    // protocol requires. Exposure is not asked for, because the page is repainted on each pass
    // anyway.
    const std::uint32_t values[] = {0, XCB_EVENT_MASK_BUTTON_PRESS | XCB_EVENT_MASK_BUTTON_RELEASE};
    xcb_create_window(
        connection, XCB_COPY_FROM_PARENT, window, screen->root,
        static_cast<std::int16_t>(windowArea.left), static_cast<std::int16_t>(windowArea.top),
        static_cast<std::uint16_t>(windowArea.Width()),
        static_cast<std::uint16_t>(windowArea.Height()), 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
        screen->root_visual, XCB_CW_BACK_PIXEL | XCB_CW_EVENT_MASK, values);
    const std::string title = "Golf Solitaire - Practice Table";
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, XCB_ATOM_WM_NAME,
                        XCB_ATOM_STRING, 8, static_cast<std::uint32_t>(title.size()), title.data());
    gc = xcb_generate_id(connection);
    xcb_create_gc(connection, gc, window, 0, nullptr);
    content = std::make_shared<TableContent>(clock, settings, PageOptions{},
                                             scale.IsUnit() ? PageOrigin : ScaledPageOrigin, scale);
    xcb_map_window(connection, window);
    xcb_flush(connection);
    // Started last, since the thread uses the window, the graphics context and the content at
    // once.
    painter = std::thread([this] { Run(); });
}

XcbTableHost::~XcbTableHost() {
    // The thread must be joined before the disconnect, as it uses the connection until it ends.
    Finish();
    xcb_disconnect(connection);
}

void XcbTableHost::Close() {
    // Only a flag: the painting thread destroys the window itself, between two paints.
    closeRequested = true;
}

void XcbTableHost::Move(Point topLeft) {
    const std::uint32_t position[] = {static_cast<std::uint32_t>(topLeft.x),
                                      static_cast<std::uint32_t>(topLeft.y)};
    xcb_configure_window(connection, window, XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y, position);
    xcb_flush(connection);
}

std::vector<FinishedGame> XcbTableHost::Finish() {
    stop = true;
    // A second call, such as the destructor's after a test's own, finds nothing to join and just
    // returns the games again.
    if (painter.joinable()) {
        painter.join();
    }
    return content->Table().FinishedGames();
}

void XcbTableHost::Paint() {
    PixelBuffer page;
    page.Resize(windowArea.Width(), windowArea.Height());
    content->Render(page);
    // At 4 bytes a pixel a row of the 1100-wide window takes 4400 bytes, so a band has 200000 /
    // 4400 = 45 rows; 780 rows make 17 full bands and a last one of 15.
    const std::int32_t bandRows =
        static_cast<std::int32_t>(MaxRequestBytes / static_cast<std::size_t>(page.stride));
    for (std::int32_t top = 0; top < page.height; top += bandRows) {
        const std::int32_t rows = std::min(bandRows, page.height - top);
        xcb_put_image(connection, XCB_IMAGE_FORMAT_Z_PIXMAP, window, gc,
                      static_cast<std::uint16_t>(page.width), static_cast<std::uint16_t>(rows), 0,
                      static_cast<std::int16_t>(top), 0, 24,
                      static_cast<std::uint32_t>(page.stride * rows), page.Row(top));
    }
    xcb_flush(connection);
}

void XcbTableHost::Run() {
    const auto start = std::chrono::steady_clock::now();
    while (!stop) {
        const auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(
            std::chrono::steady_clock::now() - start);
        // With a factor of 8, a 5 ms pause moves the table's clock on by 40 ms.
        clock.SetTickCount(static_cast<std::uint32_t>(elapsed.count() * speedUp));
        if (closeRequested.exchange(false)) {
            xcb_destroy_window(connection, window);
            xcb_flush(connection);
            // Zero marks the window as gone: later button events are dropped and painting stops,
            // while the loop runs on until Finish.
            window = 0;
        }
        while (xcb_generic_event_t* event = xcb_poll_for_event(connection)) {
            // The top bit only marks events sent by another client, so it is masked off before
            // comparing.
            const std::uint8_t type = event->response_type & 0x7F;
            if (window != 0 && (type == XCB_BUTTON_PRESS || type == XCB_BUTTON_RELEASE)) {
                // Press and release events share one layout, so this cast serves both.
                const auto* button = reinterpret_cast<const xcb_button_press_event_t*>(event);
                if (type == XCB_BUTTON_PRESS) {
                    // Counted before the table handles the press, so a reader of the counter may
                    // be slightly ahead of the game.
                    ++presses;
                }
                content->OnMouse(
                    {type == XCB_BUTTON_PRESS ? MouseAction::ButtonDown : MouseAction::ButtonUp,
                     ButtonOf(button->detail),
                     {button->event_x, button->event_y}});
            }
            // xcb allocates each event with malloc and leaves freeing it to the caller.
            std::free(event);
        }
        if (window != 0) {
            Paint();
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

}  // namespace tarnwick::test
