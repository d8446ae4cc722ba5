#pragma once

#include "image/Colour.h"

namespace tarnwick::TableColours {

// Card outline: the reader finds a card by its dark top edge and its near-black left edge.
inline constexpr COLORREF TopEdge = 0x201D1C;
inline constexpr COLORREF CornerEdge = 0x010101;  // left edge just below the corner
inline constexpr COLORREF LeftEdge = 0x070708;
inline constexpr COLORREF SoftEdge = 0x3C3C3C;  // right and bottom edges
inline constexpr COLORREF Face = 0xFEFCFB;
inline constexpr COLORREF BlackInk = MakeColour(18, 18, 22);
inline constexpr COLORREF RedInk = MakeColour(208, 22, 34);
// The star pile's marker while stars can be spent.
inline constexpr COLORREF StarMarker = 0x08EDFB;

// The felt stays far from the outline's top-edge colour, so that no card corner is seen on
// bare felt; the tray behind the piles is the dark table the motion check looks at.
inline constexpr COLORREF FeltTop = MakeColour(22, 106, 120);
inline constexpr COLORREF FeltBottom = MakeColour(16, 94, 108);
inline constexpr COLORREF Tray = 0x0F0F0F;
inline constexpr COLORREF TrayRim = MakeColour(58, 52, 44);
inline constexpr COLORREF PlaceOutline = MakeColour(96, 100, 104);
inline constexpr COLORREF Glow = MakeColour(250, 206, 84);

inline constexpr COLORREF Gold = MakeColour(226, 182, 72);
inline constexpr COLORREF DarkGold = MakeColour(150, 110, 34);
inline constexpr COLORREF Cream = MakeColour(246, 238, 214);
inline constexpr COLORREF Navy = MakeColour(28, 32, 58);
inline constexpr COLORREF Ink = MakeColour(30, 30, 34);

// Pure red marks the pixels of a glyph template that are not compared.
inline constexpr COLORREF GlyphTransparent = MakeColour(255, 0, 0);

}  // namespace tarnwick::TableColours
