#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/Geometry.h"
#include "platform/PixelBuffer.h"
#include "table/PracticeTable.h"
#include "table/TablePainter.h"
#include "table/serve/GameRecord.h"
#include "table/serve/TableSession.h"
#include "table/serve/TruthFile.h"

namespace tarnwick {

// The practice table as a window shows it, whatever draws the window: the page's picture, one
// window pixel per page pixel, redrawn only when a pixel changed; the play-again button shaded
// under the pointer; and the status line. The Qt window and the Windows one both show it.
// Given a truth file, it keeps there what a reading of the window's picture must give.
class TableScreen {
  public:
    TableScreen(const TableSettings& settings, std::uint32_t now,
                std::filesystem::path truthFile = {});

    struct Changes {
        std::vector<GameRecord> finished;  // oldest first, each with the counters after it
        bool picture = false;
        bool status = false;
    };
    // Moves the table on to `now`.
    Changes Advance(std::uint32_t now);
    // A press of the primary button at window pixel `pixel`.
    Changes Press(Point pixel, std::uint32_t now);
    // Leaves the game unfinished and deals the next seed, as reloading the page would.
    Changes NewGame(std::uint32_t now);
    // The pointer is at window pixel `pixel`, or has left the window; true when the picture
    // changed.
    bool PointerAt(Point pixel);
    bool PointerLeft();

    const PixelBuffer& Picture() const { return picture; }
    Size PageSize() const { return {picture.width, picture.height}; }
    // Where game-area pixel (0, 0) lies in the window.
    Point GameAreaOrigin() const { return {page.areaLeft, page.areaTop}; }
    const PageOptions& Page() const { return page; }
    // The deal on the table and the counters.
    const std::string& StatusText() const { return status; }
    const TableSession& Session() const { return session; }

  private:
    bool Repaint();
    bool SetHover(bool overPlayAgain);
    std::string CurrentStatus() const;

    PageOptions page;
    TableSession session;
    PixelBuffer picture;
    PixelBuffer painting;  // the next picture, painted into kept storage every frame
    std::uint64_t pictureVersion = 0;
    TruthFile truth;
    std::string status;
};

}  // namespace tarnwick
