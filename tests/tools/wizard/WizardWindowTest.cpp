/*
 * Walks the look wizard through one full session by mouse and keyboard. The fixture paints a
 * practice table in its second skin, places it on a made-up screen and hands that picture to the
 * wizard in place of a real capture. It keeps the truth of the same view, which plays the person's
 * part: it supplies the glyph names, and later it is what the finished draft must read back. The
 * steps of the test build on one another, from the capture through naming and testing to saving
 * and finding the area, so their order matters.
 */
#include "tools/wizard/WizardWindow.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <filesystem>

#include "game/CardsData.h"
#include "look/Look.h"
#include "platform/Raster.h"
#include "table/PracticeTable.h"
#include "table/TableDriver.h"
#include "table/TablePainter.h"
#include "table/TableTruth.h"

namespace tarnwick {

namespace {

namespace fs = std::filesystem;

// The page of the second skin lies at this place on the screen the wizard captures.
constexpr Point PageOnScreen = {100, 50};

class WizardWindowTest : public ::testing::Test {
  protected:
    WizardWindowTest() {
        TableSettings settings;
        settings.seed = 1;
        settings.layout = TableLayout::Columns;
        PracticeTable table(settings, 0);
        TableDriver driver(table, 0);
        EXPECT_TRUE(driver.DriveTo(ScreenKind::Board, 3));
        PageOptions options;
        options.skin = TableSkin::Second;
        // The truth and the page both come from this one view, so they describe the same moment.
        const TableView view = driver.Table().View();
        truth = TableTruth(view, true);
        const PixelBuffer page = TablePainter::PaintPage(view, options);
        // A negative corner shifts the page right and down. The cut starts 100 pixels left of the
        // page and 50 above it, and the added 200 and 100 leave the same margins on the far sides.
        screen = CutPicture(
            page, {-PageOnScreen.x, -PageOnScreen.y, page.width + 200, page.height + 100});
        // What the person would type: the page's place on the screen plus the game area's place on
        // the page.
        area = {PageOnScreen.x + options.areaLeft, PageOnScreen.y + options.areaTop};
        window =
            std::make_unique<WizardWindow>([this] { return screen; }, LearntLook{}, dir / "draft");
        window->show();
        // Without an active window there would be no focus widget for the test to type into.
        EXPECT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }

    // The window goes first, since its capture function reads this fixture's screen. The default
    // look is then put back, so that one set during the test doesn't carry over to others, and the
    // folder is removed last.
    ~WizardWindowTest() override {
        window.reset();
        UseLook(Look{});
        fs::remove_all(dir);
    }

    // Types `text` into the field of that name, as a person would.
    void Type(const char* field, const QString& text) {
        auto* edit = window->findChild<QLineEdit*>(field);
        ASSERT_NE(edit, nullptr) << field;
        // The old text is cleared first, so an empty string simply empties the field.
        edit->setFocus();
        edit->clear();
        QTest::keyClicks(edit, text);
    }

    void Press(const char* button) {
        auto* pushButton = window->findChild<QPushButton*>(button);
        ASSERT_NE(pushButton, nullptr) << button;
        QTest::mouseClick(pushButton, Qt::LeftButton);
    }

    // The name a person gives the glyph the wizard shows, read off the truth.
    QString NameOfShownGlyph() const {
        // The wizard asks for the first glyph in its list, so the list must not be empty here.
        const Point corner = window->Session().UnknownGlyphs().front().corner;
        Expected<CardsData> position = ReadPositionJson(truth["position"]);
        std::optional<Card> shown;
        // A card matches when its corner in the truth is exactly the glyph's corner; one pixel of
        // difference would leave it unfound.
        for (const CardsData::Row& row : position->rows) {
            for (const auto& node : row) {
                if (node->x == corner.x && node->y == corner.y) {
                    shown = *node;
                }
            }
        }
        // The waste, the star pile and the stock lie outside the rows and are searched separately.
        for (const Card& pile : {position->waste, position->starPile, position->stock}) {
            if (pile.x == corner.x && pile.y == corner.y) {
                shown = pile;
            }
        }
        if (!shown) {
            return "n";
        }
        // Three special values have a letter of their own. Other cards get r or b for the colour,
        // then s for a star or the number: a red 7 is r7, a black star bs.
        switch (shown->value) {
            case FaceDown:
                return "d";
            case WildCard:
                return "w";
            case TopCard:
                return "t";
            default:
                return QString(shown->IsRed() ? "r" : "b") +
                       (shown->value == StarCard ? QString("s") : QString::number(shown->value));
        }
    }

    const fs::path dir = fs::temp_directory_path() / "tarnwick-wizard-window-test";
    Json truth;
    PixelBuffer screen;
    Point area;
    std::unique_ptr<WizardWindow> window;
};

TEST_F(WizardWindowTest, CapturesNamesByKeyboardTestsAndSaves) {
    // No area has been given yet, so this capture must ask for the top-left corner and keep
    // nothing.
    Press("capture");
    EXPECT_TRUE(window->Status().contains("top-left")) << window->Status().toStdString();

    Type("area", QString("%1,%2").arg(area.x).arg(area.y));
    // The box ticked next tells the wizard that undo is visible, which has to agree with the truth
    // for the final comparison to hold.
    ASSERT_TRUE(truth["undoVisible"].get<bool>());
    QTest::mouseClick(window->findChild<QCheckBox*>("undo"), Qt::LeftButton);
    Press("capture");
    // The draft starts from an empty look, so a first capture must leave glyphs to name.
    ASSERT_FALSE(window->Session().UnknownGlyphs().empty()) << window->Status().toStdString();
    EXPECT_TRUE(window->Status().contains("Name the glyph of the card at"));

    // A name that is none is refused and the glyph still waits.
    const std::size_t waiting = window->Session().UnknownGlyphs().size();
    // Typed into whatever has the focus, without choosing the field: this also checks that the
    // capture put the focus there.
    QTest::keyClicks(QApplication::focusWidget(), "x9");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_TRUE(window->Status().contains("is no glyph's name"));
    EXPECT_EQ(window->Session().UnknownGlyphs().size(), waiting);

    // The name field keeps the focus from glyph to glyph.
    while (!window->Session().UnknownGlyphs().empty()) {
        // Each accepted name must shorten the list, as that is what ends the loop.
        QTest::keyClicks(QApplication::focusWidget(), NameOfShownGlyph());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    }
    EXPECT_TRUE(window->Status().startsWith("Kept capture 1: read as board"))
        << window->Status().toStdString();

    Press("test");
    const QString read = window->Status();
    ASSERT_TRUE(read.startsWith("The draft reads: ")) << read.toStdString();
    Json expected = truth;
    // The wizard reports its reading without the area, so that key is dropped before the whole
    // objects are compared.
    expected.erase("area");
    // The prefix "The draft reads: " is 17 characters long, and the JSON starts right after it.
    EXPECT_EQ(Json::parse(read.mid(17).toStdString()), expected);

    Type("folder", QString::fromStdString((dir / "look").string()));
    Press("save");
    // The count is 1 because the first press of capture, refused for want of an area, kept
    // nothing.
    EXPECT_TRUE(window->Status().startsWith("Saved 1 captures")) << window->Status().toStdString();
    EXPECT_TRUE(fs::exists(dir / "look" / "look.json"));
    EXPECT_TRUE(fs::exists(dir / "look" / "shots" / "01.bmp"));
    EXPECT_TRUE(fs::exists(dir / "look" / "shots" / "01.json"));

    // With the anchor learnt, Find gives the area back.
    Type("area", "");
    // The field was emptied just before, so the position reported has to come from searching the
    // screen.
    Press("find");
    EXPECT_EQ(window->Status(), QString("The game area lies at %1,%2.").arg(area.x).arg(area.y));
}

}  // namespace

}  // namespace tarnwick
