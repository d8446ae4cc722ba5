#pragma once

#include <vector>

#include "image/Colour.h"

namespace tarnwick::test {

// Pure colours, which every picture format holds exactly: the palette of the decoders' test
// pictures.
inline const std::vector<COLORREF> PureColours = {
    MakeColour(0, 0, 0),     MakeColour(255, 255, 255), MakeColour(255, 0, 0),
    MakeColour(0, 255, 0),   MakeColour(0, 0, 255),     MakeColour(255, 255, 0),
    MakeColour(0, 255, 255), MakeColour(255, 0, 255)};

}  // namespace tarnwick::test
