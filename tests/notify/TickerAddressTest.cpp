/*
 * Checks how the ticker address is built from an ini file: the site in the settings, then a fixed
 * path.
 */
#include <gtest/gtest.h>

#include <string>

#include "notify/TickerAddress.h"
#include "tests/settings/SettingsTestSupport.h"

namespace tarnwick {
namespace {

class TickerAddressTest : public test::SettingsFileTest {};

TEST_F(TickerAddressTest, TheSiteFromTheSettingsFileWithTheTickerPath) {
    struct Case {
        const char* ini;
        const char* address;
    };
    for (const Case& c : {
             Case{"", ""},
             Case{"[OPTIONS]\nTickerSite=\n", ""},
             Case{"[WINDOW]\nTickerSite=https://example.org\n", ""},
             Case{"[OPTIONS]\nTickerSite=https://example.org\n",
                  "https://example.org/tickertext/ticker.txt"},
             Case{"[options]\ntickersite =  https://example.org//  \n",
                  "https://example.org/tickertext/ticker.txt"},
             Case{"[OPTIONS]\nTickerSite=http://example.org:8080/news\n",
                  "http://example.org:8080/news/tickertext/ticker.txt"},
             // Whether an address may be fetched is the downloader's call, not the reader's.
             Case{"[OPTIONS]\nTickerSite=file:///etc\n", "file:///etc/tickertext/ticker.txt"},
         }) {
        WriteIni(c.ini);
        EXPECT_EQ(TickerFileAddress(CConfig(ini)), c.address) << c.ini;
    }
}

}  // namespace
}  // namespace tarnwick
