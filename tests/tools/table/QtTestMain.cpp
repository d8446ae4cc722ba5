#include <gtest/gtest.h>

#include <QApplication>

// The widget tests run on Qt's offscreen platform, never on the user's display.
int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    testing::InitGoogleTest(&argc, argv);
    QApplication application(argc, argv);
    return RUN_ALL_TESTS();
}
