/*
 * Checks the menu commands on their own, against a settings file and a program folder made by the
 * test, and through a whole window whose menus lead to them. A recording opener stands where the
 * desktop's browser and file viewer would be, so the tests read which pages and files were asked
 * for and nothing is launched. A command returns a note for the status line: empty when it opened
 * its target or when the id names no room, otherwise the reason it did nothing. Settings must be
 * written before the commands or the window that are to use them read the file.
 */
#include <gtest/gtest.h>

#include <unistd.h>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <memory>
#include <sstream>
#include <string_view>
#include <utility>
#include <vector>

#include "ProjectVersion.h"
#include "app/AppDesktop.h"
#include "app/CReruZidavodovDlg.h"
#include "app/MenuCommands.h"
#include "settings/CConfig.h"
#include "tests/app/HintCommandsSupport.h"

namespace tarnwick {
namespace {

// Takes down each request in order and answers it with `opens`. The request is recorded before the
// answer, so one that reports failure is in the lists too. Tests that hand it to a window keep a
// reference, which is good for as long as the window lives.
class RecordingOpener final : public UrlOpener {
  public:
    bool OpenUrl(const std::string& url) override {
        urls.push_back(url);
        return opens;
    }
    bool OpenFile(const std::filesystem::path& file) override {
        files.push_back(file);
        return opens;
    }
    bool opens = true;  // false: the desktop has nothing to open it with
    std::vector<std::string> urls;
    std::vector<std::filesystem::path> files;
};

// Unlike the folder, the settings file is not made in SetUp: a test writes the contents it needs,
// and `opener` and the paths are shared by the commands it builds.
class MenuCommandsTest : public testing::Test {
  protected:
    void SetUp() override {
        folder = std::filesystem::temp_directory_path() /
                 ("tarnwick-menu-test-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
        iniPath = folder / "ReruZidavodov.ini";
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    // Replaces the whole file. Binary mode here and in ReadIni keeps the bytes as they are, so
    // that two readings can be compared for equality.
    void WriteIni(const std::string& text) { std::ofstream(iniPath, std::ios::binary) << text; }
    // `count` rooms: those at `named` places are R<i> opening https://r.example/<i>, the
    // others bare captions, short enough for that many to fit into a section.
    void WriteRooms(int count, std::initializer_list<int> named) {
        // A bare line still counts as a room and so keeps the places of those after it. At two
        // bytes each, some 11,700 of them take about 23 KB.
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

// The scheme may be in either case, but something must follow it, and a blank or a line break
// anywhere refuses the address. This is the check that keeps local files, scripts and programs
// named in the settings from being opened.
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
    // The four lines cover two web addresses, a local file and a line without "=". All become
    // items, also those that cannot be opened, so an id is 50000 plus the place in the file.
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
    // Opened in the reverse of file order, to show that the id picks the room and not the order of
    // calls.
    EXPECT_EQ(commands.OpenRoom(50000), "");
    ASSERT_EQ(opener.urls.size(), 2u);
    EXPECT_EQ(opener.urls[0], "https://b.example/x=y");  // the rest of the line after the first =
    EXPECT_EQ(opener.urls[1], "http://a.example/1");
    // Refused with a reason: a local file, an empty address.
    EXPECT_EQ(commands.OpenRoom(50002), MenuNotes::NotWebAddress);
    // The wording is left open here; what matters is that an empty address gives a reason, unlike
    // an id without an item, which gives none.
    EXPECT_NE(commands.OpenRoom(50003), "");
    EXPECT_EQ(commands.OpenRoom(50004), "");  // no such item: nothing at all
    // Still the two from before, so none of the refused choices reached the opener.
    EXPECT_EQ(opener.urls.size(), 2u);

    // The same object reads the file again on LoadRooms; the id that opened a page a moment ago
    // then does nothing.
    WriteIni("");
    EXPECT_TRUE(commands.LoadRooms().empty());
    EXPECT_EQ(commands.OpenRoom(50000), "");
}

TEST_F(MenuCommandsTest, RoomsPastTheirRangeGetItemsThatDoNothing) {
    // The named places are both ends of the range, the first one past it, and those whose running
    // number would meet a window command. Place 7665, for example, would get 50000 + 7665 = 57665.
    WriteRooms(11729, {0, 2000, 2001, 7664, 7665, 11728});
    MenuCommands commands(opener, iniPath, folder);
    const std::vector<RoomItem> rooms = commands.LoadRooms();
    // Rooms past the range still appear in the list, with their captions; they lose their id, not
    // their place.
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
    // None of these may open a room: the shared id of the surplus items, the first number past the
    // range, and two commands of the window.
    for (const int id : {MenuIds::NoCommand, 52001, MenuIds::About, MenuIds::Exit}) {
        EXPECT_EQ(commands.OpenRoom(id), "") << id;
    }
    EXPECT_TRUE(opener.urls.empty());
    // 52000 is the last id that opens a room, so the range holds 2001 rooms, places 0 to 2000.
    EXPECT_EQ(commands.OpenRoom(52000), "");
    EXPECT_EQ(opener.urls, std::vector<std::string>{"https://r.example/2000"});
}

TEST_F(MenuCommandsTest, ChoosingARoomPastTheRangeLeavesTheWindowOpen) {
    // Place 7665 is the last of 7666 items and the one with a real address, so an opened page
    // would show up in the recorder.
    WriteRooms(7666, {7665});
    auto recording = std::make_unique<RecordingOpener>();
    // Taken before the pointer is moved into the window, which owns the recorder from then on.
    RecordingOpener& seen = *recording;
    CReruZidavodovDlg window(MakePracticeDesktop(3), iniPath, 96, std::move(recording));
    window.show();
    test::FinishHintCommands(window.Controller());  // the first look for the game
    // The rooms are the second menu of the bar.
    const QList<QAction*> rooms = window.MenuBar().actions()[1]->menu()->actions();
    ASSERT_EQ(rooms.size(), 7666);
    // Triggers the item itself, so the link from menu item to command is tested as well. With a
    // running number as its id, this item would be taken for Exit and close the window.
    rooms[7665]->trigger();
    EXPECT_TRUE(window.isVisible());
    EXPECT_TRUE(seen.urls.empty());
    // The status line shows the board's text, so the item left no note behind.
    EXPECT_EQ(window.StatusText(0), window.Board().StatusText());
}

// The page addresses come from the [Project] section, and the instructions are the README.md in
// the folder passed as the third argument. Pages go to OpenUrl and the README to OpenFile, so each
// list shows its own kind.
TEST_F(MenuCommandsTest, HelpItemsOpenTheSetPagesAndTheInstructions) {
    WriteIni(
        "[Project]\nWebsite=https://tarnwick.example/\nFeatureRequests=http://x.example/ask\n");
    std::ofstream(folder / "README.md") << "# Tarnwick\n";
    MenuCommands commands(opener, iniPath, folder);
    EXPECT_EQ(commands.OpenWebsite(), "");
    EXPECT_EQ(commands.RequestFeature(), "");
    EXPECT_EQ(opener.urls,
              (std::vector<std::string>{"https://tarnwick.example/", "http://x.example/ask"}));
    EXPECT_EQ(commands.OpenInstructions(), "");
    EXPECT_EQ(opener.files, std::vector<std::filesystem::path>{folder / "README.md"});
}

// Here the program folder is `bin` and holds no README.md, so the file has to be found from there
// in ../share/doc/tarnwick.
TEST_F(MenuCommandsTest, InstructionsOfAnInstalledProgramAreInItsDocumentationFolder) {
    const std::filesystem::path docs = folder / "share" / "doc" / "tarnwick";
    std::filesystem::create_directories(docs);
    std::filesystem::create_directories(folder / "bin");
    std::ofstream(docs / "README.md") << "# Tarnwick\n";
    MenuCommands commands(opener, iniPath, folder / "bin");
    EXPECT_EQ(commands.OpenInstructions(), "");
    EXPECT_EQ(opener.files, std::vector<std::filesystem::path>{docs / "README.md"});
}

// An item that can do nothing says why, in words that fit the status line's first pane
// beside the run's clock.
TEST_F(MenuCommandsTest, ItemsThatCanDoNothingSayWhy) {
    struct Case {
        const char* name;
        const char* ini;
        bool readme;
        bool opens;
        // A pointer to the member function lets one loop run three different commands.
        std::string (MenuCommands::*choose)();
        const char* note;
    };
    // With both addresses set, a note in the cases that use this cannot come from a missing page.
    const char* const bothSet =
        "[Project]\nWebsite=https://tarnwick.example/\nFeatureRequests=https://x.example/\n";
    // A key that is absent and one that is empty give the same note, while an address that is set
    // but not on the web gives another.
    const Case cases[] = {
        {"no website", "", false, true, &MenuCommands::OpenWebsite, MenuNotes::NoWebsite},
        {"empty website", "[Project]\nWebsite=\n", false, true, &MenuCommands::OpenWebsite,
         MenuNotes::NoWebsite},
        {"no request page", "[Project]\nWebsite=https://tarnwick.example/\n", false, true,
         &MenuCommands::RequestFeature, MenuNotes::NoFeatureRequests},
        {"request page not on the web", "[Project]\nFeatureRequests=javascript:x()\n", false, true,
         &MenuCommands::RequestFeature, MenuNotes::NotWebAddress},
        {"no browser", bothSet, false, false, &MenuCommands::OpenWebsite, MenuNotes::NoBrowser},
        {"no README", bothSet, false, true, &MenuCommands::OpenInstructions,
         MenuNotes::NoInstructions},
        {"nothing opens the README", bothSet, true, false, &MenuCommands::OpenInstructions,
         MenuNotes::InstructionsNotOpened},
    };
    for (const Case& test : cases) {
        WriteIni(test.ini);
        // Removing a file that is not there is no error, so each case starts without a README
        // whatever the one before left.
        std::filesystem::remove(folder / "README.md");
        if (test.readme) {
            std::ofstream(folder / "README.md") << "# Tarnwick\n";
        }
        opener.opens = test.opens;
        MenuCommands commands(opener, iniPath, folder);
        // The inner parentheses are needed, as a call binds tighter than `.*`. The result is a
        // std::string, so the texts are compared and not the pointers.
        EXPECT_EQ((commands.*test.choose)(), test.note) << test.name;
        // 26 characters is the longest note allowed; a new note has to keep to it.
        EXPECT_LE(std::string_view(test.note).size(), 26u) << test.name;
    }
}

TEST_F(MenuCommandsTest, BugReportWritesAFolderAndSendsNothing) {
    WriteIni("[OPTIONS]\nAlwaysHint=0\n");
    // Declared before the board, which is built on its desktop, and so destroyed after it.
    AppDesktop app = MakePracticeDesktop(2);
    CReruZidavodovBoard board(*app.desktop);
    board.SetOwnWindow(app.ownWindow);
    // Looks at the game up to ten times and moves the simulated clock on by 900 after each, so no
    // real time has to pass. Without a visible board there would be no reading or position to
    // report.
    for (int look = 0; look < 10 && !board.State()->tracker.BoardVisible(); ++look) {
        board.ComputeHint(true);
        app.advanceClock(900);
    }
    ASSERT_TRUE(board.State()->tracker.BoardVisible()) << board.StatusText();
    MenuCommands commands(opener, iniPath, folder);
    std::filesystem::path report;
    const std::string status = commands.WriteBugReport(board, report);
    EXPECT_EQ(status, "Bug report written to " + report.string());
    for (const char* file : {"game-area.bmp", "reading.json", "position.json", "hint.json",
                             "settings.ini", "windows.txt", "version.txt"}) {
        EXPECT_TRUE(std::filesystem::is_regular_file(report / file)) << file;
    }
    // A picture of 570 by 380 at 3 bytes a pixel is 649,800 bytes; the file must be larger, as a
    // bitmap has headers too.
    EXPECT_GT(std::filesystem::file_size(report / "game-area.bmp"), 570u * 3u * 380u);
    std::ifstream windows(report / "windows.txt");
    std::ostringstream list;
    list << windows.rdbuf();
    EXPECT_NE(list.str().find("Golf Solitaire"), std::string::npos);
    std::ifstream version(report / "version.txt");
    std::ostringstream fields;
    fields << version.rdbuf();
    // The whole text is compared, so any field added to the file has to be added here.
    EXPECT_EQ(fields.str(), "version: " + std::string(ProjectVersion) + "\ngame: Golf Solitaire\n");
    EXPECT_TRUE(opener.urls.empty());
    // A second report in the same second gets a folder of its own.
    std::filesystem::path second;
    // The status is not needed here, only the folder, which must differ even when both reports
    // carry the same time.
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

    // A room's id goes through the same RunCommand as the window's own commands.
    window.RunCommand(50001);
    EXPECT_EQ(seen.urls, std::vector<std::string>{"https://b.example/"});
    window.RunCommand(50000);  // "u1" is no web address: refused, and said so
    EXPECT_EQ(seen.urls.size(), 1u);
    EXPECT_EQ(window.StatusText(0), MenuNotes::NotWebAddress);

    // Options confirmed writes all the options; the menus themselves write nothing.
    const std::string before = ReadIni();
    // Compares the file byte for byte around a room that does open, so even a rewrite with equal
    // values in another form would be noticed.
    window.RunCommand(50001);
    EXPECT_EQ(ReadIni(), before);
    // A changed copy; the window takes it over in AcceptOptions, which also writes the file.
    ProgramOptions edited = window.Options();
    edited.MinimizeToTray = 1;
    window.AcceptOptions(edited);
    EXPECT_EQ(CConfig(iniPath).GetInt("OPTIONS", "MinimizeToTray", -1), 1);
    // Writing the options must leave the other sections alone, here the rooms.
    EXPECT_EQ(CConfig(iniPath).GetString("PogoRooms", "A", ""), "u1");
}

// A menu item's note stays in the status line while the timers refresh the board's status.
TEST_F(MenuCommandsTest, TheNoteOfAMenuItemOutlastsTheStatusRefresh) {
    WriteIni("[OPTIONS]\nAlwaysHint=0\n");
    // No reference to the opener is kept: with no website set, the note comes before anything
    // could be opened.
    CReruZidavodovDlg window(MakePracticeDesktop(3), iniPath, 96,
                             std::make_unique<RecordingOpener>());
    window.RunCommand(MenuIds::Website);
    // Three full ticks with their answers taken, any of which could put the board's text over the
    // note.
    for (int tick = 0; tick < 3; ++tick) {
        window.OnButtonsTimer();
        test::FinishHintCommands(window.Controller());
    }
    EXPECT_EQ(window.StatusText(0), MenuNotes::NoWebsite);
    // A button pressed ends the note: the status line shows what the button did.
    ASSERT_TRUE(window.ShowHintButton().isEnabled());
    window.ShowHintButton().click();
    test::FinishHintCommands(window.Controller());
    EXPECT_EQ(window.StatusText(0), window.Board().StatusText());
}

}  // namespace
}  // namespace tarnwick
