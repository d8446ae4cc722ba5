#include <gtest/gtest.h>

#include <QApplication>
#include <QEnterEvent>
#include <QTest>
#include <QWidget>

#include "app/BitmapButton.h"

namespace tarnwick {
namespace {

// The pointer enters a button of a small window; the window is shown (and so active) only
// when the program is to be active, and the primary button is held down elsewhere in it
// for a drag.
TEST(BitmapButtonWidgetTest, LightsOnlyWhenThePointerEntersFreelyIntoTheActiveProgram) {
    struct Case {
        const char* name;
        bool active;
        bool primaryHeld;
        ButtonPicture shown;
    };
    const Case cases[] = {
        {"active, buttons free", true, false, ButtonPicture::Hover},
        {"active, dragging in", true, true, ButtonPicture::Normal},
        {"inactive", false, false, ButtonPicture::Normal},
    };
    for (const Case& test : cases) {
        QWidget window;
        window.resize(200, 100);
        auto* button = new BitmapButton(QStringLiteral("Show Hint"), &window);
        button->move(10, 10);
        if (test.active) {
            window.show();
            ASSERT_TRUE(QTest::qWaitForWindowActive(&window)) << test.name;
        }
        ASSERT_EQ(QApplication::activeWindow() != nullptr, test.active) << test.name;
        const QPoint pressedAt(150, 80);  // beside the button
        if (test.primaryHeld) {
            QTest::mousePress(window.windowHandle(), Qt::LeftButton, {}, pressedAt);
            ASSERT_TRUE(QGuiApplication::mouseButtons() & Qt::LeftButton) << test.name;
        }
        const QPointF inside(5, 5);
        QEnterEvent enter(inside, inside, button->mapToGlobal(inside));
        QCoreApplication::sendEvent(button, &enter);
        EXPECT_EQ(button->ShownPicture(), test.shown) << test.name;
        if (test.primaryHeld) {
            QTest::mouseRelease(window.windowHandle(), Qt::LeftButton, {}, pressedAt);
        }
    }
}

}  // namespace
}  // namespace tarnwick
