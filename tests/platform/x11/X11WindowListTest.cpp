/*
 * Compares the windows X11Desktop reports with what the X server or the window manager itself says
 * about them. The tests run in three settings: a bare server, a hand-built imitation of a framing
 * manager, and a real openbox. Windows are created over one connection and queried over another.
 * Without a real manager the changes take effect directly and are checked at once; with openbox
 * they happen in its own time, so those tests poll before they compare.
 */
#include <gtest/gtest.h>

#include <xcb/xcb_ewmh.h>
#include <algorithm>
#include <chrono>
#include <string>

#include "tests/platform/x11/XvfbFixture.h"
#include "tests/support/WaitFor.h"

namespace tarnwick::test {
namespace {

// Keeps the order, so comparing two id lists checks the stacking as well as the membership.
std::vector<WindowId> Ids(const std::vector<WindowInfo>& windows) {
    std::vector<WindowId> ids;
    for (const WindowInfo& window : windows) {
        ids.push_back(window.id);
    }
    return ids;
}

// The pointer leads into the given vector and is valid as long as that vector lives. Null means
// that the id is not in the list.
const WindowInfo* FindInfo(const std::vector<WindowInfo>& windows, WindowId id) {
    const auto found = std::find_if(windows.begin(), windows.end(),
                                    [id](const WindowInfo& w) { return w.id == id; });
    return found == windows.end() ? nullptr : &*found;
}

using X11WindowListTest = XvfbFixture;

TEST_F(X11WindowListTest, ListsTheRootsShownChildrenTopFirstWithTitleClassAndRectangle) {
    struct Case {
        XcbTestClient::WindowSetup setup;
        std::string title;
    };
    // The three cases cover where a title comes from: the first text with UTF-8 characters that
    // must arrive unchanged, the second text when the first is empty, and the first again when
    // both are set and differ.
    const Case cases[] = {
        {{{10, 20, 610, 520},
          0xFFFFFF,
          "Golf \xC3\x9C \xE2\x80\x94 Firefox",
          "",
          "Navigator",
          "firefox"},
         "Golf \xC3\x9C \xE2\x80\x94 Firefox"},
        {{{30, 40, 530, 440}, 0xFFFFFF, "", "Legacy name only", "xterm", "XTerm"},
         "Legacy name only"},
        {{{50, 60, 250, 160}, 0xFFFFFF, "New name", "Old name", "", ""}, "New name"},
    };
    std::vector<xcb_window_t> made;
    for (const Case& c : cases) {
        made.push_back(client->CreateWindow(c.setup));
    }
    // A menu bypasses the window manager through override-redirect, and the other window is never
    // mapped. Both are children of the root, so the desktop has to filter them out itself.
    XcbTestClient::WindowSetup menu{{0, 0, 100, 100}};
    menu.overrideRedirect = true;
    const xcb_window_t skippedMenu = client->CreateWindow(menu);
    XcbTestClient::WindowSetup neverShown{{0, 0, 100, 100}};
    neverShown.map = false;
    const xcb_window_t skippedUnmapped = client->CreateWindow(neverShown);

    // What X itself reports: the root's children bottom first, less the two left out.
    std::vector<WindowId> expected;
    // The expectation is taken from the server rather than from the creation order. Inserting at
    // the front turns bottom first into top first: A, B, C becomes C, B, A.
    for (xcb_window_t child : client->RootChildren()) {
        if (child != skippedMenu && child != skippedUnmapped) {
            expected.insert(expected.begin(), child);
        }
    }
    const std::vector<WindowInfo> listed = desktop->ListTopLevelWindows();
    EXPECT_EQ(Ids(listed), expected);

    for (std::size_t i = 0; i < made.size(); ++i) {
        SCOPED_TRACE(cases[i].title);
        const WindowInfo* info = FindInfo(listed, made[i]);
        ASSERT_NE(info, nullptr);
        EXPECT_EQ(info->title, cases[i].title);
        EXPECT_EQ(info->className, cases[i].setup.className);
        // With no manager to move or frame them, the windows stay exactly where they were asked to
        // be.
        EXPECT_EQ(info->rect, cases[i].setup.rect);
        // The X parent is the root window, but a top-level window is reported as having none.
        EXPECT_EQ(info->parent, NoWindow);
        EXPECT_TRUE(info->visible);
        EXPECT_FALSE(info->minimised);
    }
}

TEST_F(X11WindowListTest, FindsChildWindowsAndTheInnermostWindowAtAPoint) {
    const xcb_window_t top = client->CreateWindow({{100, 100, 700, 600}});
    // The position is relative to the parent, while the desktop reports screen coordinates: 100 +
    // 50 = 150 for the left and top, and 100 + 250 = 350 for the right.
    const xcb_window_t child = client->CreateWindow({{50, 50, 250, 150}, 0, "Child"}, top);

    const std::vector<WindowInfo> children = desktop->ListChildWindows(top);
    ASSERT_EQ(children.size(), 1u);
    EXPECT_EQ(children[0].id, child);
    EXPECT_EQ(children[0].parent, top);
    EXPECT_EQ(children[0].title, "Child");
    EXPECT_EQ(children[0].rect, (Rect{150, 150, 350, 250}));
    EXPECT_EQ(desktop->QueryWindow(child)->parent, top);

    EXPECT_EQ(desktop->WindowFromPoint({160, 160}), child);
    EXPECT_EQ(desktop->WindowFromPoint({120, 120}), top);
    // Where no client window lies, the answer is the root window.
    EXPECT_EQ(desktop->WindowFromPoint({1500, 900}), desktop->DesktopWindow());
}

TEST_F(X11WindowListTest, AWindowThatIsGoneGivesEmptyResults) {
    const xcb_window_t top = client->CreateWindow({{100, 100, 700, 600}});
    client->CreateWindow({{10, 10, 50, 50}}, top);
    // X destroys the child along with its parent. The desktop still holds an id the server no
    // longer knows, so its requests get error replies, which must turn into empty results.
    client->Destroy(top);

    EXPECT_FALSE(desktop->IsWindow(top));
    EXPECT_FALSE(desktop->QueryWindow(top).has_value());
    EXPECT_TRUE(desktop->ListChildWindows(top).empty());
    EXPECT_EQ(FindInfo(desktop->ListTopLevelWindows(), top), nullptr);
    desktop->BringToFront(top);  // must neither fail nor leave an error behind
    EXPECT_TRUE(desktop->Failure().empty());
}

TEST_F(X11WindowListTest, BringsAWindowToFrontAndGivesItTheFocusWithoutAManager) {
    const xcb_window_t lower = client->CreateWindow({{0, 0, 800, 600}});
    const xcb_window_t upper = client->CreateWindow({{100, 100, 900, 700}});
    // A newly mapped window starts on top, so raising the lower one is a real change of order.
    ASSERT_EQ(desktop->ListTopLevelWindows().front().id, upper);

    desktop->BringToFront(lower);
    EXPECT_EQ(desktop->ListTopLevelWindows().front().id, lower);
    EXPECT_EQ(desktop->ForegroundWindow(), lower);
    // (150, 150) lies in both windows, so the answer depends on the new stacking.
    EXPECT_EQ(desktop->WindowFromPoint({150, 150}), lower);
}

// A stand-in for a window manager that frames its clients but publishes only part of what
// it knows: each client sits in a frame of its own below a title bar and carries WM_STATE;
// the root names the manager's check window and holds its client list where the case says
// so, but never the stacking list.
using X11FramedWindowListTest = XvfbFixture;

// Runs the same four framed windows through three levels of what a manager may publish. The listed
// ids must be those of the clients, although the root's direct children are the frames, and the
// order must come from the frames' stacking.
TEST_F(X11FramedWindowListTest, FindsEachClientInsideItsFrameWhateverTheManagerPublishes) {
    struct Case {
        const char* name;
        bool ewmhManager;  // _NET_SUPPORTING_WM_CHECK names a live check window
        bool clientList;   // _NET_CLIENT_LIST, in the order the clients came
    };
    const Case cases[] = {
        {"EWMH manager with only the client list, as xfwm4", true, true},
        {"EWMH manager with no client list", true, false},
        {"ICCCM manager: WM_STATE alone", false, false},
    };
    const Point clientOffset{5, 24};  // the frame's border and title bar
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        XcbTestClient manager(server->Display());  // its windows go with it after the case
        // The rectangle is the outer one, that of the frame, and is what the desktop must report
        // under the client's id.
        struct Framed {
            xcb_window_t frame;
            xcb_window_t client;
            Rect rect;
            bool iconic;
        };
        std::vector<Framed> framed;
        for (int i = 0; i < 4; ++i) {
            // Each frame is shifted by 10 pixels from the one before, so a mixed-up rectangle
            // shows: the third is {30, 30, 630, 530}.
            const Rect rect = Rect{10, 10, 610, 510}.Offset({10 * i, 10 * i});
            // The last window plays the iconified one: neither its frame nor its client is mapped,
            // and its WM_STATE says so.
            const bool iconic = i == 3;
            XcbTestClient::WindowSetup frameSetup{rect, 0x808080};
            frameSetup.map = !iconic;
            const xcb_window_t frame = manager.CreateWindow(frameSetup);
            // The rectangle is relative to the frame. Taking 5 from the right and bottom leaves a
            // border there, so the first client spans {5, 24, 595, 495} in a frame of 600 x 500.
            XcbTestClient::WindowSetup clientSetup{
                {clientOffset.x, clientOffset.y, rect.Width() - 5, rect.Height() - 5},
                0xFFFFFF,
                "Client " + std::to_string(i),
                "",
                "app",
                "App"};
            clientSetup.map = !iconic;
            const xcb_window_t client = manager.CreateWindow(clientSetup, frame);
            // The property holds two values, the state and the icon window, of which there is
            // none.
            manager.SetProperty(client, "WM_STATE", "WM_STATE",
                                {iconic ? 3u : 1u, XCB_WINDOW_NONE});  // Iconic or Normal
            framed.push_back({frame, client, rect, iconic});
        }
        // Changes the stacking from the creation order 0, 1, 2, 3 to 1, 2, 3, 0 from the bottom. A
        // result that merely followed the client list, or its reverse, would then be wrong.
        manager.Raise(framed[0].frame);
        // Windows no manager lists as its clients: a menu, and the manager's own panel.
        XcbTestClient::WindowSetup menu{{0, 0, 100, 100}};
        menu.overrideRedirect = true;
        manager.CreateWindow(menu);
        const Rect panelRect{0, 1000, 1920, 1080};
        // Made after the raise, so it lies above the frames. It carries no WM_STATE and is left
        // out of the client list.
        const xcb_window_t panel = manager.CreateWindow({panelRect, 0, "Panel"});

        XcbTestClient::WindowSetup checkSetup{{0, 0, 1, 1}};
        checkSetup.map = false;
        const xcb_window_t check = manager.CreateWindow(checkSetup);
        // EWMH wants the property on the root and on the check window, both naming the check
        // window. That is how a reader tells a running manager from a leftover property.
        for (const xcb_window_t window : {check, manager.Root()}) {
            if (c.ewmhManager) {
                manager.SetProperty(window, "_NET_SUPPORTING_WM_CHECK", "WINDOW", {check});
            } else {
                manager.DeleteProperty(window, "_NET_SUPPORTING_WM_CHECK");
            }
        }
        if (c.clientList) {
            std::vector<std::uint32_t> clients;
            for (const Framed& f : framed) {
                clients.push_back(f.client);
            }
            manager.SetProperty(manager.Root(), "_NET_CLIENT_LIST", "WINDOW", clients);
        } else {
            manager.DeleteProperty(manager.Root(), "_NET_CLIENT_LIST");
        }

        // Top first by the frames' stacking: the raised one, then the rest from the top.
        std::vector<WindowId> expected;
        // A published client list decides what counts as a window, and the panel is not on it.
        // Without one, the shown children of the root count, so the panel appears, topmost.
        if (!c.clientList) {
            expected.push_back(panel);  // shown, and no client inside: a window of its own
        }
        // These are indices into framed. The iconified window 3 keeps its place in the stacking
        // and is listed although it is not mapped.
        for (const int i : {0, 3, 2, 1}) {
            expected.push_back(framed[i].client);
        }
        const std::vector<WindowInfo> listed = desktop->ListTopLevelWindows();
        EXPECT_EQ(Ids(listed), expected);
        for (std::size_t i = 0; i < framed.size(); ++i) {
            SCOPED_TRACE(i);
            const WindowInfo* info = FindInfo(listed, framed[i].client);
            ASSERT_NE(info, nullptr);
            EXPECT_EQ(info->title, "Client " + std::to_string(i));
            EXPECT_EQ(info->className, "App");
            EXPECT_EQ(info->rect, framed[i].rect);
            EXPECT_EQ(info->parent, NoWindow);
            // An iconified window is reported as minimised and not visible, rather than being
            // dropped from the list.
            EXPECT_EQ(info->visible, !framed[i].iconic);
            EXPECT_EQ(info->minimised, framed[i].iconic);
            // A query for a single window must give the same outer rectangle as the list, not the
            // client's smaller one.
            EXPECT_EQ(desktop->QueryWindow(framed[i].client)->rect, framed[i].rect);
        }
        if (!c.clientList) {
            const WindowInfo* bare = FindInfo(listed, panel);
            ASSERT_NE(bare, nullptr);
            EXPECT_EQ(bare->rect, panelRect);
        }
        // Window 2 is mapped, as X requires for the focus, and is not the topmost, so an answer
        // taken from the stacking would be wrong.
        if (!c.ewmhManager) {
            // No manager names the active window: the focus tells, and the answer is the
            // client, as listed, not the frame around it.
            xcb_set_input_focus(manager.Raw(), XCB_INPUT_FOCUS_PARENT, framed[2].client,
                                XCB_CURRENT_TIME);
            // The desktop asks over another connection, so the server must have handled the focus
            // change before the question is put.
            manager.Sync();
            EXPECT_EQ(desktop->ForegroundWindow(), framed[2].client);
        }
        // Properties on the root belong to the server's own window and outlast the connection that
        // set them. They are removed so that the next case does not start with this one's.
        manager.DeleteProperty(manager.Root(), "_NET_SUPPORTING_WM_CHECK");
        manager.DeleteProperty(manager.Root(), "_NET_CLIENT_LIST");
    }
}

// The same questions with a window manager that frames its clients (openbox).
class X11ManagedWindowListTest : public XvfbFixture {
  protected:
    // Runs once for the whole suite. The base class has to start the server first, as the manager
    // needs a display to connect to. If the manager does not start, its error is kept and the
    // server dropped, which leaves the same state as a server that never came up.
    static void SetUpTestSuite() {
        XvfbFixture::SetUpTestSuite();
        if (!server) {
            return;
        }
        if (const Expected<void> managed = server->StartWindowManager({"openbox", "--sm-disable"});
            !managed) {
            startError = managed.ErrorText();
            server.reset();
        }
    }

    // Asks the manager for _NET_CLIENT_LIST_STACKING on screen 0, which EWMH defines as bottom
    // first. The list is empty if the property cannot be read.
    std::vector<xcb_window_t> StackingList() {
        xcb_ewmh_connection_t ewmh;
        // The atoms must be in place before the getter below, which needs them to name the
        // property.
        xcb_ewmh_init_atoms_replies(&ewmh, xcb_ewmh_init_atoms(client->Raw(), &ewmh), nullptr);
        xcb_ewmh_get_windows_reply_t clients{};
        std::vector<xcb_window_t> list;
        if (xcb_ewmh_get_client_list_stacking_reply(
                &ewmh, xcb_ewmh_get_client_list_stacking(&ewmh, 0), &clients, nullptr) != 0) {
            // Copied before the wipe, which frees the reply that the array lies in.
            list.assign(clients.windows, clients.windows + clients.windows_len);
            xcb_ewmh_get_windows_reply_wipe(&clients);
        }
        // Releases what the helper structure holds; the client's connection stays open.
        xcb_ewmh_connection_wipe(&ewmh);
        return list;
    }
};

TEST_F(X11ManagedWindowListTest, ListsTheManagersClientsTopFirstWithTheirFrames) {
    // Both windows ask for the same place and 600 x 500, so a reported height above 500 shows that
    // the manager has added its frame.
    const Rect asked{200, 150, 800, 650};
    const xcb_window_t first = client->CreateWindow({asked, 0, "First", "", "a", "A"});
    const xcb_window_t second = client->CreateWindow({asked, 0, "Second", "", "b", "B"});
    // The manager frames and places a window in steps, slower on a busy machine; the test
    // looks once both frames have stood still for a moment.
    std::vector<Rect> frames;
    auto still = std::chrono::steady_clock::now();
    ASSERT_TRUE(WaitFor([&] {
        std::vector<Rect> now;
        for (const WindowInfo& w : desktop->ListTopLevelWindows()) {
            // A window that is not framed yet still has the height it asked for and is not
            // counted.
            if (w.rect.Height() > asked.Height()) {
                now.push_back(w.rect);
            }
        }
        // The clock starts again whenever there are not exactly two framed windows or a rectangle
        // differs from the last look. Success takes more than 200 ms without such a change.
        if (now.size() != 2 || now != frames) {
            frames = std::move(now);
            still = std::chrono::steady_clock::now();
            return false;
        }
        return std::chrono::steady_clock::now() - still > std::chrono::milliseconds(200);
    }));

    std::vector<WindowId> expected;
    for (xcb_window_t window : StackingList()) {
        // Turns the manager's bottom-first list into the top-first order of the desktop.
        expected.insert(expected.begin(), window);
    }
    const std::vector<WindowInfo> listed = desktop->ListTopLevelWindows();
    EXPECT_EQ(Ids(listed), expected);
    for (const xcb_window_t window : {first, second}) {
        const WindowInfo* info = FindInfo(listed, window);
        ASSERT_NE(info, nullptr);
        EXPECT_EQ(info->parent, NoWindow);
        // The frame adds a title bar and borders around the client's own area.
        const auto origin = TakeReply<xcb_translate_coordinates_reply_t>(
            client->Raw(), xcb_translate_coordinates(client->Raw(), window, client->Root(), 0, 0),
            xcb_translate_coordinates_reply);
        ASSERT_TRUE(origin);
        // The client's own corner, translated to root coordinates, must lie inside the reported
        // rectangle, which shows that this is the frame around that very client.
        EXPECT_TRUE(info->rect.Contains({origin->dst_x, origin->dst_y}));
        EXPECT_GT(info->rect.Height(), asked.Height());
        // The width may stay equal, since a frame need not have borders at the sides.
        EXPECT_GE(info->rect.Width(), asked.Width());
        EXPECT_EQ(desktop->QueryWindow(window)->rect, info->rect);
    }
}

TEST_F(X11ManagedWindowListTest, RaisesThroughTheManagerAndSeesIconifiedWindowsAsMinimised) {
    const xcb_window_t lower = client->CreateWindow({{0, 0, 800, 600}, 0, "Lower"});
    const xcb_window_t upper = client->CreateWindow({{100, 100, 900, 700}, 0, "Upper"});
    // Both windows must be under the manager's control before one is raised; until then the
    // request could come too early.
    ASSERT_TRUE(WaitFor([&] { return desktop->ListTopLevelWindows().size() == 2; }));

    desktop->BringToFront(lower);
    // The manager carries out the request later, and focus and stacking may change at different
    // moments, so both are polled together until they agree.
    EXPECT_TRUE(WaitFor([&] {
        return desktop->ForegroundWindow() == lower &&
               desktop->ListTopLevelWindows().front().id == lower;
    }));

    // The ICCCM request to iconify, as a taskbar sends it.
    xcb_client_message_event_t iconify{};
    iconify.response_type = XCB_CLIENT_MESSAGE;
    iconify.format = 32;
    iconify.window = upper;
    iconify.type = client->Atom("WM_CHANGE_STATE");
    iconify.data.data32[0] = 3;  // IconicState
    // Goes to the root with the substructure masks, because the manager selects those events
    // there; the window concerned is named inside the message.
    xcb_send_event(client->Raw(), 0, client->Root(),
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&iconify));
    // xcb buffers requests, and the loop below talks over another connection, so the message has
    // to be pushed out to the server first.
    client->Sync();
    EXPECT_TRUE(WaitFor([&] {
        const std::optional<WindowInfo> info = desktop->QueryWindow(upper);
        // The window must still be found while iconified. The optional is tested first because its
        // fields can be read just when it holds a value.
        return info && info->minimised && !info->visible;
    }));
}

}  // namespace
}  // namespace tarnwick::test
