/*
 * Carries out the menu items that reach outside the window. LoadRooms fills the map from menu ids
 * to addresses that OpenRoom looks up, so it has to run first. Addresses from the settings file
 * pass through OpenWebAddress, which checks them before the opener sees them. The bug report
 * gathers the board's state, the screen picture, the settings and the window list into a new local
 * folder. Outcomes come back as status texts.
 */
#include "app/MenuCommands.h"

#include <algorithm>
#include <cctype>
#include <ctime>
#include <fstream>
#include <mutex>
#include <system_error>

#include "ProjectVersion.h"
#include "assistant/ReadingJson.h"
#include "game/GameJson.h"
#include "image/CxImage.h"
#include "settings/CConfig.h"
#include "settings/ProgramOptions.h"

namespace tarnwick {

namespace {

// Only the characters of text are lowered, so prefix must be given in lower case.
bool StartsWithNoCase(const std::string& text, std::string_view prefix) {
    return text.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), text.begin(), [](char lower, char c) {
               return std::tolower(static_cast<unsigned char>(c)) == lower;
           });
}

// A folder name from the time of day, so that reports sort by when they were made.
std::string ReportFolderName() {
    // The stamp is in UTC and is fine only to the second, so two reports can get the same name;
    // WriteBugReport adds a suffix then. If the time cannot be broken down, the stamp stays
    // "report".
    const std::time_t now = std::time(nullptr);
    char stamp[32] = "report";
    if (const std::tm* utc = std::gmtime(&now)) {
        std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", utc);
    }
    return std::string("tarnwick-report-") + stamp;
}

// The board names its game as a phrase for the status line (" in Golf Solitaire").
std::string GameName(const Board& board) {
    constexpr std::string_view phrase = " in ";
    std::string name = board.GetGameName();
    if (name.starts_with(phrase)) {
        name.erase(0, phrase.size());
    }
    return name;
}

bool WriteText(const std::filesystem::path& file, const std::string& text) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << text;
    return out.good();
}

}  // namespace

bool IsWebAddress(const std::string& url) {
    for (const std::string_view scheme : {"http://", "https://"}) {
        if (StartsWithNoCase(url, scheme) && url.size() > scheme.size()) {
            // No blanks or control characters, which no browser address holds as such.
            return std::none_of(url.begin(), url.end(), [](char c) {
                // Without the cast, the bytes of UTF-8 letters could be negative where char is
                // signed, and would count as control characters.
                return static_cast<unsigned char>(c) <= ' ' || c == '\x7f';
            });
        }
    }
    return false;
}

MenuCommands::MenuCommands(UrlOpener& opener, std::filesystem::path iniPath,
                           std::filesystem::path programFolder)
    : opener(opener), iniPath(std::move(iniPath)), programFolder(std::move(programFolder)) {}

std::vector<RoomItem> MenuCommands::LoadRooms() {
    std::vector<std::string> captions;
    std::vector<std::string> urls;
    CConfig(iniPath).GetSection(SettingsKeys::RoomsSection, captions, urls);
    // Ids are dealt out by position on each load, so entries left from an earlier load could point
    // at the wrong room.
    roomUrls.clear();
    std::vector<RoomItem> items;
    // Both ends count: 52000 - 50000 + 1 = 2001 ids. Index 2000 gets id 52000, and index 2001 is
    // the first to get NoCommand and no address.
    constexpr std::size_t roomIds = MenuIds::LastRoom - MenuIds::FirstRoom + 1;
    for (std::size_t i = 0; i < captions.size(); ++i) {
        const int id = i < roomIds ? MenuIds::FirstRoom + static_cast<int>(i) : MenuIds::NoCommand;
        items.push_back({id, captions[i]});
        if (id != MenuIds::NoCommand) {
            roomUrls[id] = urls[i];
        }
    }
    return items;
}

std::string MenuCommands::OpenRoom(int id) {
    const auto found = roomUrls.find(id);
    // An id without an address, NoCommand among them, opens nothing and gives no text.
    return found == roomUrls.end() ? std::string() : OpenWebAddress(found->second);
}

std::string MenuCommands::OpenWebAddress(const std::string& url) {
    if (!IsWebAddress(url)) {
        return MenuNotes::NotWebAddress;
    }
    return opener.OpenUrl(url) ? std::string() : MenuNotes::NoBrowser;
}

std::string MenuCommands::OpenSetAddress(std::string_view key, const char* unset) {
    // The settings file is consulted at each use, and an address that is set but empty counts as
    // unset.
    const std::string url = CConfig(iniPath).GetString(ProjectKeys::Section, key, "");
    return url.empty() ? unset : OpenWebAddress(url);
}

std::string MenuCommands::OpenWebsite() {
    return OpenSetAddress(ProjectKeys::Website, MenuNotes::NoWebsite);
}

std::string MenuCommands::RequestFeature() {
    return OpenSetAddress(ProjectKeys::FeatureRequests, MenuNotes::NoFeatureRequests);
}

std::string MenuCommands::OpenInstructions() {
    // Beside the program in a build or an unpacked folder; for a program installed under a
    // prefix (bin/tarnwick), in the prefix's documentation folder.
    for (const std::filesystem::path& readme :
         {programFolder / "README.md",
          programFolder.parent_path() / "share" / "doc" / "tarnwick" / "README.md"}) {
        // The overload with an error code gives false for a path that cannot be examined, where
        // the other would throw; the search then moves on.
        std::error_code error;
        if (std::filesystem::is_regular_file(readme, error)) {
            // The first file found decides: if it cannot be opened, the second place is not tried.
            return opener.OpenFile(readme) ? std::string() : MenuNotes::InstructionsNotOpened;
        }
    }
    return MenuNotes::NoInstructions;
}

std::string MenuCommands::WriteBugReport(const CReruZidavodovBoard& board,
                                         std::filesystem::path& folder) {
    std::error_code error;
    const std::filesystem::path base = iniPath.parent_path() / "bug-reports";
    // The caller's folder is set before anything is created, so it holds the intended path even
    // when the report fails.
    folder = base / ReportFolderName();
    // A taken name is followed by "-2", then "-3" and so on, so an earlier report is not
    // overwritten.
    for (int suffix = 2; std::filesystem::exists(folder, error); ++suffix) {
        folder = base / (ReportFolderName() + "-" + std::to_string(suffix));
    }
    if (!std::filesystem::create_directories(folder, error)) {
        return "The bug report could not be written: " + error.message();
    }
    Desktop& desktop = board.GetDesktop();
    bool complete = true;

    // The game area as it is on screen now, where the board last found it.
    Rect area;
    board.GetCaptureRect(area);
    PixelBuffer picture;
    CxImage image;
    // A missing picture does not make the report partial; only a failed save of a captured one
    // does. The order matters, as CreateFromBitmap needs the pixels that CaptureScreen delivers.
    if (area.right > area.left && desktop.CaptureScreen(area, picture) &&
        image.CreateFromBitmap(picture)) {
        complete &= image.SaveFile(folder / "game-area.bmp", CxImage::FormatBmp);
    }
    {
        // The three files are written from one state object, which is let go at the end of this
        // block, before the settings and the window list are gathered. Using &= without
        // short-circuit means that a failed write does not stop the later ones.
        const auto state = board.State();
        complete &= WriteText(folder / "reading.json", ReadingToJson(state->tracker).dump(2));
        complete &=
            WriteText(folder / "position.json", PositionToJson(state->tracker.LastGood()).dump(2));
        complete &= WriteText(folder / "hint.json", MovesToJson(state->hintMoves).dump(2));
    }
    // The settings file may not exist, so its absence is not counted against the report.
    std::ifstream settings(iniPath, std::ios::binary);
    if (settings) {
        std::ofstream copy(folder / "settings.ini", std::ios::binary);
        copy << settings.rdbuf();
    }
    std::string windows;
    for (const WindowInfo& window : desktop.ListTopLevelWindows()) {
        // One line per window, its fields parted by tabs: id, class, place and size, title. A
        // rectangle from 10,20 to 110,70 reads "10,20 100x50", with " hidden" or " minimised"
        // after it where that applies.
        windows += std::to_string(window.id) + "\t" + window.className + "\t" +
                   std::to_string(window.rect.left) + "," + std::to_string(window.rect.top) + " " +
                   std::to_string(window.rect.right - window.rect.left) + "x" +
                   std::to_string(window.rect.bottom - window.rect.top) +
                   (window.visible ? "" : " hidden") + (window.minimised ? " minimised" : "") +
                   "\t" + window.title + "\n";
    }
    complete &= WriteText(folder / "windows.txt", windows);
    complete &= WriteText(folder / "version.txt", "version: " + std::string(ProjectVersion) +
                                                      "\ngame: " + GameName(board) + "\n");
    return (complete ? "Bug report written to " : "Bug report written in part to ") +
           folder.string();
}

}  // namespace tarnwick
