/*
 * Finds a kind by comparing the name with ScreenKindName's text for each kind, so "none" gives
 * ScreenKind::None and an unknown name gives nullopt.
 */
#include "game/ScreenKind.h"

namespace tarnwick {

std::optional<ScreenKind> ScreenKindFromName(std::string_view name) {
    for (ScreenKind kind : {ScreenKind::None, ScreenKind::Splash, ScreenKind::Interlude,
                            ScreenKind::Loading, ScreenKind::OkDialog, ScreenKind::ScoreScreen,
                            ScreenKind::PlayAgain, ScreenKind::Board, ScreenKind::Moving}) {
        if (ScreenKindName(kind) == name) {
            return kind;
        }
    }
    return std::nullopt;
}

}  // namespace tarnwick
