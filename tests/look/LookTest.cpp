/*
 * Saves and loads the description of a look, a folder with look.json and one picture file per
 * listed id. One test writes a description and expects the same ids, screens and glyph signatures
 * back; the other feeds in broken descriptions and checks the error text. The picture files must
 * exist before a load, because each listed id is looked up in the folder.
 */
#include "look/Look.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "look/GlyphCodes.h"
#include "tests/image/TestImages.h"

namespace tarnwick {

namespace {

class LookTest : public testing::Test {
  protected:
    void WriteFile(const std::string& name, const std::string& text) const {
        std::ofstream(folder.Path() / name, std::ios::binary) << text;
    }

    test::TempFolder folder;
};

// The signature list is flat. After the font and two numbers, each glyph gives its rows as run
// lengths with a 0 after every row, then its character code: 1, 3, 0, 3, 1, 0 and '7' are two
// rows. A 0 ends a row, so it can't be a run length. The picture files are empty, as loading a
// look needs them only to be there.
TEST_F(LookTest, DescriptionRoundTripsItsIdsScreensAndGlyphSignatures) {
    WriteFile("215.bmp", "");
    WriteFile("5222.png", "");
    Look look;
    look.name = "second";
    look.folder = folder.Path();
    look.ids = {215, 5222};
    look.screens = {"board", "playAgain"};
    // A 2-row "7" and a 1-row "-".
    look.glyphSignatures = {GlyphCodes::PlayAgainScoreFont,
                            2,
                            0,
                            1,
                            3,
                            0,
                            3,
                            1,
                            0,
                            GlyphCodes::FromCharacter('7'),
                            4,
                            0,
                            GlyphCodes::FromCharacter('-'),
                            GlyphCodes::SectionEnd};
    ASSERT_TRUE(SaveLookDescription(look));

    const Expected<Look> loaded = LoadLook(folder.Path());
    ASSERT_TRUE(loaded) << loaded.ErrorText();
    EXPECT_EQ(loaded->name, "second");
    EXPECT_EQ(loaded->ids, look.ids);
    EXPECT_EQ(loaded->screens, look.screens);
    EXPECT_EQ(loaded->glyphSignatures, look.glyphSignatures);
    // Of the ids the readers need, this look provides two, 215 and 5222, and the rest are reported
    // as missing.
    EXPECT_EQ(MissingTemplateIds(*loaded).size(), ReaderTemplateIds().size() - 2);
}

TEST_F(LookTest, MalformedDescriptionsAreRefusedInOneLine) {
    WriteFile("215.bmp", "");
    struct Case {
        const char* json;
        const char* error;
    };
    // Each description breaks one rule and is otherwise good enough to reach the check for it.
    // That is why the glyph rows have an empty id list, and why the screens row lists 215, the one
    // id with a file.
    const Case cases[] = {
        {"{\"name\": ", "is not JSON"},
        {"{\"ids\": [215]}", "needs a \"name\" and an \"ids\" list"},
        {"{\"name\": \"x\", \"ids\": [0]}", "holds 0, which is no picture id"},
        {"{\"name\": \"x\", \"ids\": [70000]}", "which is no picture id"},
        {"{\"name\": \"x\", \"ids\": [216]}", "lists 216 but the folder has no 216.bmp or .png"},
        {"{\"name\": \"x\", \"ids\": [215], \"screens\": [1]}", "a list of screen names"},
        {"{\"name\": \"x\", \"ids\": [], \"playAgainGlyphs\": {\"font\": 2001}}",
         "needs \"font\", \"tolerance\", \"rowMismatches\""},
        {"{\"name\": \"x\", \"ids\": [], \"playAgainGlyphs\": {\"font\": 2001, \"tolerance\": 2, "
         "\"rowMismatches\": 0, \"glyphs\": [{\"char\": \"12\", \"rows\": [[1]]}]}}",
         "one-character \"char\""},
        {"{\"name\": \"x\", \"ids\": [], \"playAgainGlyphs\": {\"font\": 2001, \"tolerance\": 2, "
         "\"rowMismatches\": 0, \"glyphs\": [{\"char\": \"1\", \"rows\": [[1, 0]]}]}}",
         "run lengths above 0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        // Replaces the description of the previous case, so only the current one is loaded.
        WriteFile("look.json", c.json);
        const Expected<Look> look = LoadLook(folder.Path());
        ASSERT_FALSE(look);
        EXPECT_NE(look.ErrorText().find(c.error), std::string::npos) << look.ErrorText();
        EXPECT_EQ(look.ErrorText().find('\n'), std::string::npos);
    }
    const Expected<Look> none = LoadLook(folder.Path() / "nothing");
    ASSERT_FALSE(none);
    EXPECT_NE(none.ErrorText().find("a look is a folder with look.json"), std::string::npos);
}

}  // namespace

}  // namespace tarnwick
