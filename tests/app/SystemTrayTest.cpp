#include <gtest/gtest.h>

#include "app/CSystemTray.h"

namespace tarnwick {
namespace {

// A desktop's notification area: with a tray it takes the icon, without one it refuses.
class FakeTray final : public TrayBackend {
  public:
    explicit FakeTray(bool present) : present(present) {}
    bool AddIcon() override {
        ++adds;
        shown = present;
        return present;
    }
    void RemoveIcon() override {
        ++removes;
        shown = false;
    }
    bool TrayPresent() const override { return present; }
    // The desktop's tray goes away (its panel ends) and the icon with it.
    void LoseTray() {
        present = false;
        shown = false;
    }
    bool present;
    bool shown = false;
    int adds = 0;
    int removes = 0;
};

TEST(SystemTrayTest, IconFollowsTheSettingsAndTheMinimiseBox) {
    FakeTray desktop(true);
    {
        CSystemTray tray(desktop);
        ASSERT_TRUE(tray.Create());
        tray.HideIcon();  // added and hidden again at start-up
        EXPECT_FALSE(desktop.shown);

        tray.ApplySettings(false, true);
        EXPECT_FALSE(tray.Shown());
        EXPECT_FALSE(tray.Minimise(false));  // minimises as usual, no icon
        EXPECT_FALSE(tray.Shown());

        tray.ApplySettings(true, true);  // shown at once, window visible or not
        EXPECT_TRUE(desktop.shown);
        tray.ShowIcon();
        EXPECT_EQ(desktop.adds, 2);  // showing it twice adds it once
        EXPECT_TRUE(tray.Minimise(true));
        tray.Restored(true, true);
        EXPECT_TRUE(tray.Shown());  // the icon stays after restoring

        tray.ApplySettings(false, false);  // hidden window: the icon stays, its way back
        EXPECT_TRUE(tray.Shown());
        tray.Restored(false, true);
        EXPECT_FALSE(tray.Shown());
        const int removes = desktop.removes;
        tray.HideIcon();
        EXPECT_EQ(desktop.removes, removes);  // hiding it twice removes it once
        tray.ShowIcon();
    }
    EXPECT_FALSE(desktop.shown);  // the icon goes with the window
}

TEST(SystemTrayTest, WithoutATrayTheWindowNeverHides) {
    FakeTray desktop(false);
    CSystemTray tray(desktop);
    EXPECT_FALSE(tray.Create());
    tray.HideIcon();
    tray.ApplySettings(true, true);
    EXPECT_FALSE(tray.Shown());
    // No icon to come back from: the window minimises instead of hiding.
    EXPECT_FALSE(tray.Minimise(true));
    tray.Restored(true, true);
    EXPECT_EQ(desktop.adds, 1);
    EXPECT_EQ(desktop.removes, 0);
}

TEST(SystemTrayTest, TrayGoneAfterStartUpTheWindowMinimisesInstead) {
    for (const bool iconWasShown : {false, true}) {
        FakeTray desktop(true);
        CSystemTray tray(desktop);
        ASSERT_TRUE(tray.Create());
        tray.HideIcon();
        tray.ApplySettings(iconWasShown, true);
        desktop.LoseTray();
        EXPECT_FALSE(tray.Minimise(true)) << "icon was shown: " << iconWasShown;
        EXPECT_FALSE(desktop.shown);
    }
}

}  // namespace
}  // namespace tarnwick
