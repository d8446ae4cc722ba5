/*
 * Checks the step that turns downloaded bytes into clean UTF-8 text before parsing. Bytes that are
 * not valid UTF-8 are read as Windows-1252 instead.
 */
#include <gtest/gtest.h>

#include <string>

#include "notify/TickerFileText.h"

namespace tarnwick {
namespace {

using namespace std::string_literals;

TEST(TickerFileTextTest, KeepsTextAndLeavesOutWhatIsNot) {
    struct Case {
        const char* what;
        std::string bytes;
        std::string text;
    };
    // The choice of encoding holds for the whole text: in "\xE2\x82x" the broken sequence becomes
    // two Windows-1252 characters, while one cut short at the very end is just dropped. The s
    // suffix keeps the bytes after the NUL in the input. Some literals are split because a hex
    // escape would otherwise swallow the digits or letters that follow.
    for (const Case& c : {
             Case{"plain text with its line ends and tabs", "a b\tc\r\nd\re\n", "a b\tc\r\nd\re\n"},
             Case{"the text ends at the first NUL", "abc\0def"s, "abc"},
             Case{"control characters and DEL", "\x01red\x1B[31m\x7F!", "red[31m!"},
             Case{"UTF-8 stays as it is", "caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x83\x8F",
                  "caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x83\x8F"},
             Case{"a UTF-8 byte-order mark is dropped",
                  "\xEF\xBB\xBF"
                  "12/1/2020",
                  "12/1/2020"},
             Case{"UTF-8 control characters (U+0085)",
                  "a\xC2\x85"
                  "b",
                  "ab"},
             Case{"a UTF-8 sequence cut short at the end", "ab\xE2\x82", "ab"},
             Case{"Windows-1252 letters and signs", "caf\xE9 \x80 \x96",
                  "caf\xC3\xA9 \xE2\x82\xAC \xE2\x80\x93"},
             Case{"Windows-1252's unassigned bytes", "\xE9\x81\x8D\x8F\x90\x9D", "\xC3\xA9"},
             Case{"an overlong UTF-8 form is not UTF-8", "\xC0\xAF", "\xC3\x80\xC2\xAF"},
             Case{"an encoded surrogate is not UTF-8", "\xED\xA0\x80",
                  "\xC3\xAD\xC2\xA0\xE2\x82\xAC"},
             Case{"a broken sequence inside the text is not UTF-8", "\xE2\x82x",
                  "\xC3\xA2\xE2\x80\x9Ax"},
         }) {
        EXPECT_EQ(TickerFileText(c.bytes), c.text) << c.what;
    }
}

}  // namespace
}  // namespace tarnwick
