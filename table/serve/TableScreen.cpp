/*
 * Turns a table session into a picture and a status line, and tells the caller which of them
 * changed. Presses and new games act on the session first and then go through Advance, so their
 * effect is in the same answer. Hovering skips the session and only repaints.
 */
#include "table/serve/TableScreen.h"

#include <utility>

#include "table/TableLayout.h"
#include "table/TableTruth.h"

namespace tarnwick {

TableScreen::TableScreen(const TableSettings& settings, std::uint32_t now,
                         std::filesystem::path truthFile)
    : session(settings, now), truth(std::move(truthFile)) {
    page.skin = settings.skin;
    // The picture is still empty here, so this first painting counts as a change and becomes
    // version 1, which differs from the truth file's initial 0.
    Repaint();
    status = CurrentStatus();
}

TableScreen::Changes TableScreen::Advance(std::uint32_t now) {
    Changes changes;
    changes.finished = session.Advance(now);
    if (std::string next = CurrentStatus(); next != status) {
        status = std::move(next);
        changes.status = true;
    }
    changes.picture = Repaint();
    return changes;
}

TableScreen::Changes TableScreen::Press(Point pixel, std::uint32_t now) {
    // The session counts from the game area's corner: with the area at (10, 20), window pixel (15,
    // 27) becomes (5, 7).
    session.Press({pixel.x - page.areaLeft, pixel.y - page.areaTop}, now);
    return Advance(now);
}

TableScreen::Changes TableScreen::NewGame(std::uint32_t now) {
    session.NewGame(now);
    return Advance(now);
}

bool TableScreen::PointerAt(Point pixel) {
    return SetHover(
        PracticeTable::PlayAgainArea().Contains({pixel.x - page.areaLeft, pixel.y - page.areaTop}));
}

bool TableScreen::PointerLeft() {
    return SetHover(false);
}

bool TableScreen::SetHover(bool overPlayAgain) {
    if (page.playAgainShaded == overPlayAgain) {
        return false;
    }
    page.playAgainShaded = overPlayAgain;
    return Repaint();
}

bool TableScreen::Repaint() {
    TablePainter::PaintPage(session.Table().View(), page, painting);
    // Width is compared too, since equal bytes could belong to pictures of different shape.
    if (painting.bytes == picture.bytes && painting.width == picture.width) {
        return false;
    }
    // The old picture's storage takes the next painting.
    std::swap(picture, painting);
    ++pictureVersion;
    if (truth.Wants(pictureVersion)) {
        // The window shows the whole page, play-again button included.
        truth.Write(pictureVersion, TableTruth(session.Table().View(), true));
    }
    return true;
}

std::string TableScreen::CurrentStatus() const {
    const PracticeTable& table = session.Table();
    // Without a game there is no dealt seed to show, so the seed about to be dealt stands in.
    const std::string deal = table.Game() != nullptr
                                 ? "Deal " + std::to_string(table.GameSeed()) + " (" +
                                       std::string(TableLayoutName(table.Game()->Layout())) + ")"
                                 : "Dealing " + std::to_string(session.NextSeed());
    const GameCounters& counters = session.Counters();
    return deal + "   Games " + std::to_string(counters.gamesPlayed) + "   Tokens " +
           std::to_string(counters.ShownTokens()) + "   Best " +
           std::to_string(counters.bestTokens);
}

}  // namespace tarnwick
