#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "app/UrlOpener.h"
#include "assistant/CReruZidavodovBoard.h"

namespace tarnwick {

// The menus' command ids.
namespace MenuIds {
inline constexpr int ProgramOptions = 32771;
inline constexpr int RequestFeature = 32772;
inline constexpr int About = 57664;
inline constexpr int Website = 32839;
inline constexpr int Instructions = 32840;
inline constexpr int BugReport = 32842;
// The Rooms take the ids from FirstRoom to LastRoom. Rooms past them still get items, but
// with NoCommand: numbered on, they would run into the window's own commands (About, Exit).
inline constexpr int FirstRoom = 50000;
inline constexpr int LastRoom = 52000;
inline constexpr int NoCommand = 0;
inline constexpr int Restore = 61728;
inline constexpr int Exit = 57665;
}  // namespace MenuIds

// Where the project's pages are set: section and keys of the settings file.
namespace ProjectKeys {
inline constexpr std::string_view Section = "Project";
inline constexpr std::string_view Website = "Website";
inline constexpr std::string_view FeatureRequests = "FeatureRequests";
}  // namespace ProjectKeys

// What the status line says when a menu item can do nothing. Short: the status line's first
// pane shows about 25 characters before the run's clock.
namespace MenuNotes {
inline constexpr const char* NoWebsite = "Website address not set";
inline constexpr const char* NoFeatureRequests = "Request page not set";
inline constexpr const char* NoInstructions = "Instructions not found";
inline constexpr const char* InstructionsNotOpened = "No viewer for instructions";
inline constexpr const char* NotWebAddress = "Not a web address";  // refused, see IsWebAddress
inline constexpr const char* NoBrowser = "Browser did not start";
}  // namespace MenuNotes

// One item of the Rooms menu.
struct RoomItem {
    int id = MenuIds::NoCommand;
    std::string caption;
};

// Whether an address from the settings file may be handed to the browser: only web pages
// (http and https), never a local file, a program or a script.
bool IsWebAddress(const std::string& url);

// The commands of the menus that act outside the window: the Rooms, the Help items and the
// bug report. Each returns the text for the status line (empty when there is nothing to
// say); nothing is ever sent anywhere.
class MenuCommands {
  public:
    // `iniPath` is the settings file; `programFolder` the folder the program runs from.
    MenuCommands(UrlOpener& opener, std::filesystem::path iniPath,
                 std::filesystem::path programFolder);

    // Reads the Rooms from the settings file's PogoRooms section, in the file's order.
    std::vector<RoomItem> LoadRooms();
    std::string OpenRoom(int id);
    std::string OpenWebsite();
    std::string RequestFeature();
    std::string OpenInstructions();
    // Writes a report folder for the user to attach to a bug report; the status text says
    // where it is, or why it could not be written.
    std::string WriteBugReport(const CReruZidavodovBoard& board, std::filesystem::path& folder);

  private:
    // `unset` is the note for an address the settings file does not set.
    std::string OpenSetAddress(std::string_view key, const char* unset);
    std::string OpenWebAddress(const std::string& url);

    UrlOpener& opener;
    std::filesystem::path iniPath;
    std::filesystem::path programFolder;
    std::map<int, std::string> roomUrls;
};

}  // namespace tarnwick
