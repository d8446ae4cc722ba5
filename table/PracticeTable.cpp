/*
 * Simulates the game page around the card rules: its phases, timing, clicks and the picture to
 * paint. Update moves the clock and steps through the phases, and a click first runs Update so
 * that it meets the table as it stands at that moment. During play, `flight` holds the card in
 * motion and `restSince` the time the board last came to rest, from which automatic steps are
 * timed. Finished games go into the counters and a list, and the next game takes the next seed.
 * View only reads this state, at the time of the last Update.
 */
#include "table/PracticeTable.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "table/TableDeal.h"
#include "table/TableGeometry.h"
#include "table/art/PageArt.h"

namespace tarnwick {

using namespace TableGeometry;

namespace {

// Tick differences above this are taken for a clock that went backwards, not for a wrap.
constexpr std::uint32_t LongestStep = 0x80000000u;

// Unsigned subtraction keeps this right across a wrap of the tick count: from 0xFFFFFFF0 to 0x10
// gives 32 ms.
bool Reached(std::uint32_t now, std::uint32_t since, std::uint32_t duration) {
    return now - since >= duration;
}

// A flying card travels up to the height just above the waste and then across to the point
// above it, and drops onto the waste when it lands: it never covers the top of the waste
// card, which the reader must still see to notice the motion (with the stock gone and the
// waste unreadable, a board would look at rest).
TableView::FlyingCard FlyingAt(const Card& card, std::uint32_t elapsed) {
    const Point above = {WasteX, WasteY - CardHeight};
    // Screen y grows downwards, so the smaller y is the higher point. A card already above that
    // height has no rise and goes straight to the point over the waste.
    const Point turn = {card.x, std::min(card.y, above.y)};
    const std::int32_t rise = card.y - turn.y;
    // The longer axis sets the length of the second leg, so a slanted path moves one pixel per
    // step along that axis.
    const std::int32_t across = std::max(std::abs(above.x - turn.x), std::abs(above.y - turn.y));
    const std::int64_t total = rise + across;
    // With a rise of 100 and 300 across, half the flight time gives 200 of 400 steps: the rise is
    // done and a third of the way across. Capping the time keeps the card from passing its end.
    const std::int64_t done = total * std::min(elapsed, PracticeTable::FlightMs) /
                              static_cast<std::int64_t>(PracticeTable::FlightMs);
    TableView::FlyingCard flying;
    flying.card = card;
    // When `across` is 0 the total equals the rise, so this branch is taken and the division by
    // `across` below is not reached.
    if (done <= rise) {
        flying.x = card.x;
        flying.y = card.y - static_cast<std::int32_t>(done);
    } else {
        const std::int64_t part = done - rise;
        flying.x = turn.x + static_cast<std::int32_t>((above.x - turn.x) * part / across);
        flying.y = turn.y + static_cast<std::int32_t>((above.y - turn.y) * part / across);
    }
    return flying;
}

bool InCard(Point pixel, std::int32_t x, std::int32_t y) {
    return pixel.x >= x && pixel.x < x + CardWidth && pixel.y >= y && pixel.y < y + CardHeight;
}

}  // namespace

PracticeTable::PracticeTable(const TableSettings& settings, std::uint32_t now)
    : settings(settings), phaseStart(now), clock(now), gameSeed(settings.seed) {}

PracticeTable::~PracticeTable() = default;

void PracticeTable::Update(std::uint32_t now) {
    // With the clock at 1000, a `now` of 990 gives a difference near 2^32, so time stands still at
    // 1000 instead of making the waits below look long over.
    if (now - clock >= LongestStep) {
        now = clock;
    }
    clock = now;
    // Each timed phase starts where the previous one was due to end, not at `now`. A late call can
    // thus pass through several phases at once without shifting their times. The loop stops at a
    // phase whose time is not up or that waits for a click.
    for (;;) {
        switch (phase) {
            case TablePhase::Splash:
                if (!Reached(now, phaseStart, SplashMs)) {
                    return;
                }
                Enter(TablePhase::Loading, phaseStart + SplashMs);
                break;
            case TablePhase::Loading:
                if (!Reached(now, phaseStart, LoadingMs)) {
                    return;
                }
                StartGame(phaseStart + LoadingMs);
                break;
            case TablePhase::Playing:
                if (!AdvancePlaying(now)) {
                    return;
                }
                break;
            case TablePhase::GameOver:
                if (!Reached(now, phaseStart, GameOverMs)) {
                    return;
                }
                Enter(TablePhase::ScoreScreen, phaseStart + GameOverMs);
                break;
            case TablePhase::ScoreScreen:
                if (!Reached(now, phaseStart, ScoreScreenMs)) {
                    return;
                }
                Enter(TablePhase::PlayAgain, phaseStart + ScoreScreenMs);
                break;
            case TablePhase::Interlude:
                if (!Reached(now, phaseStart, InterludeMs)) {
                    return;
                }
                StartGame(phaseStart + InterludeMs);
                break;
            case TablePhase::OkDialog:
            case TablePhase::PlayAgain:
                return;
        }
    }
}

void PracticeTable::Enter(TablePhase next, std::uint32_t at) {
    phase = next;
    phaseStart = at;
}

void PracticeTable::StartGame(std::uint32_t at) {
    // The first game uses the seed from the settings; each later one adds 1.
    if (game) {
        ++gameSeed;
    }
    const TableLayout layout = settings.layout.value_or(LayoutForSeed(gameSeed));
    game = std::make_unique<PracticeGame>(DealCards(gameSeed, layout));
    warningDue = false;
    warningShown = false;
    Enter(TablePhase::Playing, at);
    restSince = at;
    Card dealt;
    // Copied before OpenWaste changes it, so the view can show the old waste while the first card
    // flies.
    const Card noWaste = game->Cards().waste;
    if (game->OpenWaste(dealt)) {
        Launch(dealt, noWaste, at);
    }
}

// Returns true when something changed, so that Update looks again with the same time, and false
// when the table must wait. The order counts: a flight lands first, then a due warning is shown,
// then the end of the game is tested, and only then may a card be dealt automatically.
bool PracticeTable::AdvancePlaying(std::uint32_t now) {
    if (flight) {
        if (!Reached(now, flight->start, FlightMs)) {
            return false;
        }
        // The landing time rather than `now`, so what follows is timed from when the card really
        // came down.
        restSince = flight->start + FlightMs;
        flight.reset();
        return true;
    }
    if (warningDue) {
        warningDue = false;
        warningShown = true;
        Enter(TablePhase::OkDialog, restSince);
        return true;
    }
    if (game->IsCleared() || game->IsStuck()) {
        FinishGame(restSince);
        return true;
    }
    // Stock is left here, so Deal succeeds and moves `restSince` forward. A long gap between
    // updates can therefore deal several cards, each AutoDealMs after the last.
    if (game->IsAlternate() && !game->HasPlay() && game->StockLeft() > 0) {
        if (!Reached(now, restSince, AutoDealMs)) {
            return false;
        }
        Deal(restSince + AutoDealMs);
        return true;
    }
    return false;
}

void PracticeTable::FinishGame(std::uint32_t at) {
    const std::int32_t score = game->FinalScore();
    counters.CountGame(score);
    const auto dealt = static_cast<std::int32_t>(LayoutPlaces(game->Layout()).size());
    finishedGames.push_back({gameSeed, game->Layout(), game->IsCleared(), dealt,
                             dealt - game->Cards().NodeCount(), score, actions, at});
    actions = 0;
    Enter(TablePhase::GameOver, at);
}

// The alternate layout shows no flight, so its board is at rest at once.
void PracticeTable::Launch(const Card& card, const Card& wasteBefore, std::uint32_t at) {
    restSince = at;
    if (!game->IsAlternate()) {
        flight = Flight{card, wasteBefore, at};
    }
}

void PracticeTable::Deal(std::uint32_t at) {
    // The model puts the new card on the waste immediately, so the old one must be saved before
    // the deal.
    const Card wasteBefore = game->Cards().waste;
    Card dealt;
    if (!game->DealFromStock(dealt)) {
        return;
    }
    // The dialog is only marked as due here and opens once the card has landed. `warningShown`
    // keeps it to once a game, even if Undo and another deal reach the same count again.
    if (game->StockLeft() == LowStockWarning && !warningShown) {
        warningDue = true;
    }
    Launch(dealt, wasteBefore, at);
}

Rect PracticeTable::PlayAgainArea() {
    // The painted button (129 pixels wide) with its lip, and below it as far as the
    // assistant's click rectangle reaches: 21 pixels below the middle of its left edge.
    constexpr std::int32_t Width = 129;
    constexpr std::int32_t ClickReach = 21;
    return {PlayAgainEdgeLeft, PlayAgainEdgeTop, PlayAgainEdgeLeft + Width,
            PlayAgainEdgeTop + PlayAgainEdgeHeight / 2 + ClickReach};
}

bool PracticeTable::ClickAt(Point clickPoint, std::uint32_t now) {
    return ClickPixel({clickPoint.x + ClickToPixelX, clickPoint.y + ClickToPixelY}, now);
}

bool PracticeTable::ClickPixel(Point pixel, std::uint32_t now) {
    Update(now);
    // Update may have refused a time that went backwards, so the accepted clock is used from here
    // on.
    now = clock;
    switch (phase) {
        case TablePhase::Playing:
            if (!ClickBoard(pixel, now)) {
                return false;
            }
            ++actions;
            return true;
        case TablePhase::OkDialog:
            if (!OkHitArea.Contains(pixel.x, pixel.y)) {
                return false;
            }
            Enter(TablePhase::Playing, now);
            // Time spent in the dialog does not count towards the automatic deal.
            restSince = now;
            return true;
        case TablePhase::PlayAgain:
            if (!PlayAgainArea().Contains(pixel)) {
                return false;
            }
            Enter(TablePhase::Interlude, now);
            return true;
        default:
            return false;
    }
}

// The first area that contains the pixel decides, and clicks are refused while a card flies. Each
// accepted click sets a new rest time or ends the game.
bool PracticeTable::ClickBoard(Point pixel, std::uint32_t now) {
    if (flight) {
        return false;
    }
    if (game->CanUndo() && UndoHitArea.Contains(pixel.x, pixel.y)) {
        game->Undo();
        restSince = now;
        return true;
    }
    if (StockButtonShown() && StockButtonHitArea.Contains(pixel.x, pixel.y)) {
        // Ends the game even if plays remain; it counts as cleared only when no card is left.
        FinishGame(now);
        return true;
    }
    if (!game->IsAlternate() && game->StockLeft() > 0 && InCard(pixel, StockX, StockY)) {
        Deal(now);
        return true;
    }
    const std::int32_t stars = game->Cards().starCount;
    // One rectangle covers the pile from the left edge of the first star to the right edge of the
    // last. A click in it that cannot spend a star is refused and does not fall through to a card
    // beneath.
    if (stars > 0 && pixel.x >= StarPileX(1) && pixel.x < StarPileX(stars) + CardWidth &&
        pixel.y >= StarPileY(1) && pixel.y < StarPileY(stars) + CardHeight) {
        if (!game->SpendStar()) {
            return false;
        }
        restSince = now;
        return true;
    }
    const CardNode* node = TopCardAt(pixel);
    if (node == nullptr) {
        return false;
    }
    const Card wasteBefore = game->Cards().waste;
    Card played;
    if (!game->Play(node, played)) {
        return false;
    }
    Launch(played, wasteBefore, now);
    return true;
}

// Returns the top card whether or not it can be played. Play then refuses a blocked one, so a
// click does not reach the card below it.
const CardNode* PracticeTable::TopCardAt(Point pixel) const {
    // The card painted last is on top: the lowest on the screen, then the rightmost.
    const CardNode* top = nullptr;
    for (const CardsData::Row& row : game->Cards().rows) {
        for (const auto& node : row) {
            if (!InCard(pixel, node->x, node->y)) {
                continue;
            }
            if (top == nullptr || node->y > top->y || (node->y == top->y && node->x > top->x)) {
                top = node.get();
            }
        }
    }
    return top;
}

bool PracticeTable::StockButtonShown() const {
    // The phase is tested first because `game` is null until the first game starts.
    return phase == TablePhase::Playing && !game->IsAlternate() && game->StockLeft() == 0;
}

TableView PracticeTable::View() const {
    TableView view;
    // The phases without a board return here, before `game` is read; during Splash and Loading
    // there may be none yet.
    switch (phase) {
        case TablePhase::Splash:
            view.screen = ScreenKind::Splash;
            return view;
        case TablePhase::Loading:
            view.screen = ScreenKind::Loading;
            return view;
        case TablePhase::Interlude:
            view.screen = ScreenKind::Interlude;
            return view;
        case TablePhase::ScoreScreen:
            view.screen = ScreenKind::ScoreScreen;
            view.score = counters.lastScore;
            return view;
        case TablePhase::PlayAgain:
            view.screen = ScreenKind::PlayAgain;
            view.score = counters.lastScore;
            return view;
        case TablePhase::Playing:
        case TablePhase::GameOver:
        case TablePhase::OkDialog:
            break;
    }
    view.screen = phase == TablePhase::OkDialog ? ScreenKind::OkDialog : ScreenKind::Board;
    view.okDialogShown = phase == TablePhase::OkDialog;
    view.alternateLayout = game->IsAlternate();
    const CardsData& cards = game->Cards();
    for (const CardsData::Row& row : cards.rows) {
        for (const auto& node : row) {
            view.layout.push_back(static_cast<const Card&>(*node));
        }
    }
    // This is the painting order, and it must agree with TopCardAt: the card painted last at a
    // pixel is the one a click there finds.
    std::sort(view.layout.begin(), view.layout.end(),
              [](const Card& a, const Card& b) { return a.y != b.y ? a.y < b.y : a.x < b.x; });
    // The model already holds the new waste card, but the old one stays visible until the flight
    // lands.
    view.waste = flight ? flight->wasteBefore : cards.waste;
    view.stockLeft = game->StockLeft();
    view.starCount = cards.starCount;
    view.starPileGreyed = !game->StarPileActive();
    view.stockButtonVisible = StockButtonShown();
    view.undoVisible = phase == TablePhase::Playing && game->CanUndo();
    if (flight) {
        view.flying = FlyingAt(flight->card, clock - flight->start);
    }
    return view;
}

}  // namespace tarnwick
