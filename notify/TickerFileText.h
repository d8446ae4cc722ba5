#pragma once

#include <string>
#include <string_view>

namespace tarnwick {

// The text of a downloaded ticker file as UTF-8, with everything that is not text left out.
//
// The file is plain text up to its first NUL byte. Files written today are UTF-8, older ones
// are in Windows-1252, the code page the ticker's site used: a file that is valid UTF-8 is
// taken as UTF-8 (a byte-order mark dropped, and a sequence cut short at the very end, as a
// download cut at its size limit leaves it, dropped too), any other file as Windows-1252.
// Control characters other than tab, CR and LF, and the five bytes Windows-1252 leaves
// unassigned, show as nothing rather than as boxes or stray symbols; the line breaks stay for
// the parser.
std::string TickerFileText(std::string_view bytes);

}  // namespace tarnwick
