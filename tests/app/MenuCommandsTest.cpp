#include <gtest/gtest.h>

#include <unistd.h>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <memory>
#include <sstream>

#include "ProjectVersion.h"
#include "app/AppDesktop.h"
#include "app/CReruZidavodovDlg.h"
#include "app/MenuCommands.h"
#include "settings/CConfig.h"

namespace tarnwick {
namespace {

class RecordingOpener final : public UrlOpener {
  public:
    bool OpenUrl(const std::string& url) override {
        urls.push_back(url);
        return true;
    }
    bool OpenFile(const std::filesystem::path& file) override {
        files.push_back(file);
        return true;
    }
    std::vector<std::string> urls;
    std::vector<std::filesystem::path> files;
};

class MenuCommandsTest : public testing::Test {
  protected:
    void SetUp() override {
        folder = std::filesystem::temp_directory_path() /
                 ("tarnwick-menu-test-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
        iniPath = folder / "ReruZidavodov.ini";
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    void WriteIni(const std::string& text) { std::ofstream(iniPath, std::ios::binary) << text; }
    // `count` rooms: those at `named` places are R<i> opening https://r.example/<i>, the
    // others bare captions, short enough for that many to fit into a section.
    void WriteRooms(int count, std::initializer_list<int> named) {
        std::string text = "[OPTIONS]\nAlwaysHint=0\n[PogoRooms]\n";
        for (int i = 0; i < count; ++i) {
            const bool isNamed = std::find(named.begin(), named.end(), i) != named.end();
            const std::string index = std::to_string(i);
            text += isNamed ? "R" + index + "=https://r.example/" + index + "\n" : "r\n";
        }
        WriteIni(text);
    }
    std::string ReadIni() const {
        std::ifstream in(iniPath, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

    std::filesystem::path folder;
    std::filesystem::path iniPath;
    RecordingOpener opener;
};

TEST(WebAddressTest, OnlyHttpAndHttpsPagesAreOpened) {
    const std::pair<const char*, bool> cases[] = {
        {"http://example.org/room", true},
        {"HTTPS://example.org/a?b=c", true},
        {"https://", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"/usr/bin/xterm", false},
        {"C:\\Windows\\notepad.exe", false},
        {"ftp://example.org", false},
        {"http://example.org/a b", false},
        {"http://example.org/\n--new", false},
        {"", false},
        {" https://example.org", false},
    };
    for (const auto& [url, web] : cases) {
        EXPECT_EQ(IsWebAddress(url), web) << url;
    }
}

TEST_F(MenuCommandsTest, RoomsComeFromTheSettingsInFileOrder) {
    WriteIni(
        "[PogoRooms]\nRoom A=http://a.example/1\nB=https://b.example/x=y\nLocal=file:///etc/"
        "passwd\nBare\n");
    MenuCommands commands(opener, iniPath, folder);
    const std::vector<RoomItem> rooms = commands.LoadRooms();
    ASSERT_EQ(rooms.size(), 4u);
    EXPECT_EQ(rooms[0].id, 50000);
    EXPECT_EQ(rooms[0].caption, "Room A");
    EXPECT_EQ(rooms[1].id, 50001);
    EXPECT_EQ(rooms[3].caption, "Bare");

    EXPECT_EQ(commands.OpenRoom(50001), "");
    EXPECT_EQ(commands.OpenRoom(50000), "");
    ASSERT_EQ(opener.urls.size(), 2u);
    EXPECT_EQ(opener.urls[0], "https://b.example/x=y");  // the rest of the line after the first =
    EXPECT_EQ(opener.urls[1], "http://a.example/1");
    // Refused with a reason: a local file, an empty address.
    EXPECT_NE(commands.OpenRoom(50002).find("only http and https"), std::string::npos);
    EXPECT_NE(commands.OpenRoom(50003), "");
    EXPECT_EQ(commands.OpenRoom(50004), "");  // no such item: nothing at all
    EXPECT_EQ(opener.urls.size(), 2u);

    WriteIni("");
    EXPECT_TRUE(commands.LoadRooms().empty());
    EXPECT_EQ(commands.OpenRoom(50000), "");
}

TEST_F(MenuCommandsTest, RoomsPastTheirRangeGetItemsThatDoNothing) {
    WriteRooms(11729, {0, 2000, 2001, 7664, 7665, 11728});
    MenuCommands commands(opener, iniPath, folder);
    const std::vector<RoomItem> rooms = commands.LoadRooms();
    ASSERT_EQ(rooms.size(), 11729u);
    // Numbered on, the later rooms would take the ids of the window's own commands.
    const std::pair<std::size_t, int> cases[] = {
        {0, 50000},
        {2000, 52000},
        {2001, MenuIds::NoCommand},
        {7664, MenuIds::NoCommand},   // About
        {7665, MenuIds::NoCommand},   // the tray's Exit
        {11728, MenuIds::NoCommand},  // Restore
    };
    for (const auto& [index, id] : cases) {
        EXPECT_EQ(rooms[index].id, id) << index;
        EXPECT_EQ(rooms[index].caption, "R" + std::to_string(index)) << index;
    }
    for (const int id : {MenuIds::NoCommand, 52001, MenuIds::About, MenuIds::Exit}) {
        EXPECT_EQ(commands.OpenRoom(id), "") << id;
    }
    EXPECT_TRUE(opener.urls.empty());
    EXPECT_EQ(commands.OpenRoom(52000), "");
    EXPECT_EQ(opener.urls, std::vector<std::string>{"https://r.example/2000"});
}

TEST_F(MenuCommandsTest, ChoosingARoomPastTheRangeLeavesTheWindowOpen) {
    WriteRooms(7666, {7665});
    auto recording = std::make_unique<RecordingOpener>();
    RecordingOpener& seen = *recording;
    CReruZidavodovDlg window(MakePracticeDesktop(3), iniPath, 96, std::move(recording));
    window.show();
    const QList<QAction*> rooms = window.MenuBar().actions()[1]->menu()->actions();
    ASSERT_EQ(rooms.size(), 7666);
    rooms[7665]->trigger();
    EXPECT_TRUE(window.isVisible());
    EXPECT_TRUE(seen.urls.empty());
    EXPECT_EQ(window.StatusText(0), window.Board().StatusText());
}

TEST_F(MenuCommandsTest, HelpItemsOpenTheSetPagesAndTheInstructions) {
    MenuCommands commands(opener, iniPath, folder);
    EXPECT_NE(commands.OpenWebsite().find("No address set"), std::string::npos);
    WriteIni("[Project]\nWebsite=https://tarnwick.example/\nFeatureRequests=javascript:x()\n");
    EXPECT_EQ(commands.OpenWebsite(), "");
    EXPECT_NE(commands.RequestFeature().find("only http and https"), std::string::npos);
    EXPECT_EQ(opener.urls, std::vector<std::string>{"https://tarnwick.example/"});

    EXPECT_NE(commands.OpenInstructions().find("No instructions"), std::string::npos);
    std::ofstream(folder / "README.md") << "# Tarnwick\n";
    EXPECT_EQ(commands.OpenInstructions(), "");
    ASSERT_EQ(opener.files.size(), 1u);
    EXPECT_EQ(opener.files[0], folder / "README.md");
}

TEST_F(MenuCommandsTest, BugReportWritesAFolderAndSendsNothing) {
    WriteIni("[OPTIONS]\nAlwaysHint=0\n");
    AppDesktop app = MakePracticeDesktop(2);
    CReruZidavodovBoard board(*app.desktop);
    board.SetOwnWindow(app.ownWindow);
    for (int look = 0; look < 10 && !board.Tracker().BoardVisible(); ++look) {
        board.ComputeHint(true);
        app.advanceClock(900);
    }
    ASSERT_TRUE(board.Tracker().BoardVisible()) << board.StatusText();
    MenuCommands commands(opener, iniPath, folder);
    std::filesystem::path report;
    const std::string status = commands.WriteBugReport(board, report);
    EXPECT_EQ(status, "Bug report written to " + report.string());
    for (const char* file : {"game-area.bmp", "reading.json", "position.json", "hint.json",
                             "settings.ini", "windows.txt", "version.txt"}) {
        EXPECT_TRUE(std::filesystem::is_regular_file(report / file)) << file;
    }
    EXPECT_GT(std::filesystem::file_size(report / "game-area.bmp"), 570u * 3u * 380u);
    std::ifstream windows(report / "windows.txt");
    std::ostringstream list;
    list << windows.rdbuf();
    EXPECT_NE(list.str().find("Golf Solitaire"), std::string::npos);
    std::ifstream version(report / "version.txt");
    std::ostringstream fields;
    fields << version.rdbuf();
    EXPECT_EQ(fields.str(), "version: " + std::string(ProjectVersion) + "\ngame: Golf Solitaire\n");
    EXPECT_TRUE(opener.urls.empty());
    // A second report in the same second gets a folder of its own.
    std::filesystem::path second;
    commands.WriteBugReport(board, second);
    EXPECT_NE(second, report);
}

TEST_F(MenuCommandsTest, WindowMenusAndOptionsCommand) {
    WriteIni("[OPTIONS]\nAlwaysHint=0\nAlwaysOnTop=0\n[PogoRooms]\nA=u1\nB=https://b.example/\n");
    auto recording = std::make_unique<RecordingOpener>();
    RecordingOpener& seen = *recording;
    CReruZidavodovDlg window(MakePracticeDesktop(3), iniPath, 96, std::move(recording));
    ASSERT_EQ(window.Rooms().size(), 2u);
    EXPECT_EQ(window.Rooms()[1].id, 50001);
    const QList<QAction*> menus = window.MenuBar().actions();
    ASSERT_EQ(menus.size(), 3);
    EXPECT_EQ(menus[0]->text(), QString("&Options"));
    EXPECT_EQ(menus[1]->menu()->actions().size(), 2);
    EXPECT_EQ(menus[2]->menu()->actions().size(), 6);  // with its two separators

    window.RunCommand(50001);
    EXPECT_EQ(seen.urls, std::vector<std::string>{"https://b.example/"});
    window.RunCommand(50000);  // "u1" is no web address: refused, and said so
    EXPECT_EQ(seen.urls.size(), 1u);
    EXPECT_NE(window.StatusText(0).find("only http and https"), std::string::npos);

    // Options confirmed writes all the options; the menus themselves write nothing.
    const std::string before = ReadIni();
    window.RunCommand(50001);
    EXPECT_EQ(ReadIni(), before);
    ProgramOptions edited = window.Options();
    edited.MinimizeToTray = 1;
    window.AcceptOptions(edited);
    EXPECT_EQ(CConfig(iniPath).GetInt("OPTIONS", "MinimizeToTray", -1), 1);
    EXPECT_EQ(CConfig(iniPath).GetString("PogoRooms", "A", ""), "u1");
}

}  // namespace
}  // namespace tarnwick
