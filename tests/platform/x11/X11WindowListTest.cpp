#include <gtest/gtest.h>

#include <xcb/xcb_ewmh.h>
#include <algorithm>

#include "tests/platform/x11/WaitUntil.h"
#include "tests/platform/x11/XvfbFixture.h"

namespace tarnwick::test {
namespace {

std::vector<WindowId> Ids(const std::vector<WindowInfo>& windows) {
    std::vector<WindowId> ids;
    for (const WindowInfo& window : windows) {
        ids.push_back(window.id);
    }
    return ids;
}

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
    XcbTestClient::WindowSetup menu{{0, 0, 100, 100}};
    menu.overrideRedirect = true;
    const xcb_window_t skippedMenu = client->CreateWindow(menu);
    XcbTestClient::WindowSetup neverShown{{0, 0, 100, 100}};
    neverShown.map = false;
    const xcb_window_t skippedUnmapped = client->CreateWindow(neverShown);

    // What X itself reports: the root's children bottom first, less the two left out.
    std::vector<WindowId> expected;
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
        EXPECT_EQ(info->rect, cases[i].setup.rect);
        EXPECT_EQ(info->parent, kNoWindow);
        EXPECT_TRUE(info->visible);
        EXPECT_FALSE(info->minimised);
    }
}

TEST_F(X11WindowListTest, FindsChildWindowsAndTheInnermostWindowAtAPoint) {
    const xcb_window_t top = client->CreateWindow({{100, 100, 700, 600}});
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
    EXPECT_EQ(desktop->WindowFromPoint({1500, 900}), desktop->DesktopWindow());
}

TEST_F(X11WindowListTest, AWindowThatIsGoneGivesEmptyResults) {
    const xcb_window_t top = client->CreateWindow({{100, 100, 700, 600}});
    client->CreateWindow({{10, 10, 50, 50}}, top);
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
    ASSERT_EQ(desktop->ListTopLevelWindows().front().id, upper);

    desktop->BringToFront(lower);
    EXPECT_EQ(desktop->ListTopLevelWindows().front().id, lower);
    EXPECT_EQ(desktop->ForegroundWindow(), lower);
    EXPECT_EQ(desktop->WindowFromPoint({150, 150}), lower);
}

// The same questions with a window manager that frames its clients (openbox).
class X11ManagedWindowListTest : public XvfbFixture {
  protected:
    static void SetUpTestSuite() {
        XvfbFixture::SetUpTestSuite();
        if (server && !server->StartWindowManager({"openbox", "--sm-disable"}, startError)) {
            server.reset();
        }
    }

    std::vector<xcb_window_t> StackingList() {
        xcb_ewmh_connection_t ewmh;
        xcb_ewmh_init_atoms_replies(&ewmh, xcb_ewmh_init_atoms(client->Raw(), &ewmh), nullptr);
        xcb_ewmh_get_windows_reply_t clients{};
        std::vector<xcb_window_t> list;
        if (xcb_ewmh_get_client_list_stacking_reply(
                &ewmh, xcb_ewmh_get_client_list_stacking(&ewmh, 0), &clients, nullptr) != 0) {
            list.assign(clients.windows, clients.windows + clients.windows_len);
            xcb_ewmh_get_windows_reply_wipe(&clients);
        }
        xcb_ewmh_connection_wipe(&ewmh);
        return list;
    }
};

TEST_F(X11ManagedWindowListTest, ListsTheManagersClientsTopFirstWithTheirFrames) {
    const Rect asked{200, 150, 800, 650};
    const xcb_window_t first = client->CreateWindow({asked, 0, "First", "", "a", "A"});
    const xcb_window_t second = client->CreateWindow({asked, 0, "Second", "", "b", "B"});
    // The manager frames a window in steps; the test looks once both frames are final.
    ASSERT_TRUE(WaitUntil([&] {
        const std::vector<WindowInfo> listed = desktop->ListTopLevelWindows();
        return listed.size() == 2 && std::all_of(listed.begin(), listed.end(), [&](auto& w) {
                   return w.rect.Height() > asked.Height();
               });
    }));

    std::vector<WindowId> expected;
    for (xcb_window_t window : StackingList()) {
        expected.insert(expected.begin(), window);
    }
    const std::vector<WindowInfo> listed = desktop->ListTopLevelWindows();
    EXPECT_EQ(Ids(listed), expected);
    for (const xcb_window_t window : {first, second}) {
        const WindowInfo* info = FindInfo(listed, window);
        ASSERT_NE(info, nullptr);
        EXPECT_EQ(info->parent, kNoWindow);
        // The frame adds a title bar and borders around the client's own area.
        const auto origin = TakeReply<xcb_translate_coordinates_reply_t>(
            client->Raw(), xcb_translate_coordinates(client->Raw(), window, client->Root(), 0, 0),
            xcb_translate_coordinates_reply);
        ASSERT_TRUE(origin);
        EXPECT_TRUE(info->rect.Contains({origin->dst_x, origin->dst_y}));
        EXPECT_GT(info->rect.Height(), asked.Height());
        EXPECT_GE(info->rect.Width(), asked.Width());
        EXPECT_EQ(desktop->QueryWindow(window)->rect, info->rect);
    }
}

TEST_F(X11ManagedWindowListTest, RaisesThroughTheManagerAndSeesIconifiedWindowsAsMinimised) {
    const xcb_window_t lower = client->CreateWindow({{0, 0, 800, 600}, 0, "Lower"});
    const xcb_window_t upper = client->CreateWindow({{100, 100, 900, 700}, 0, "Upper"});
    ASSERT_TRUE(WaitUntil([&] { return desktop->ListTopLevelWindows().size() == 2; }));

    desktop->BringToFront(lower);
    EXPECT_TRUE(WaitUntil([&] {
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
    xcb_send_event(client->Raw(), 0, client->Root(),
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&iconify));
    client->Sync();
    EXPECT_TRUE(WaitUntil([&] {
        const std::optional<WindowInfo> info = desktop->QueryWindow(upper);
        return info && info->minimised && !info->visible;
    }));
}

}  // namespace
}  // namespace tarnwick::test
