#pragma once

#include "game/GameJson.h"
#include "table/TableView.h"

namespace tarnwick {

// What a reader must see in a picture of `view`: the JSON that one reading by a freshly
// built board (playing nothing, pressing nothing) gives, in the shape of `tarnwick-cli
// read`. `pageShown` tells that the picture is the whole page rather than the game area
// alone; only then is the play-again screen recognisable, since its button lies outside
// the game area.
Json TableTruth(const TableView& view, bool pageShown);

}  // namespace tarnwick
