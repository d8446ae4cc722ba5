/*
 * Prints signature lines for the play-again digits by letting the text reader itself produce them.
 * For each code in a font's list the digit's rows are fetched, smeared if the digit came up
 * before, painted white into a small picture and read with a font id the table does not have. The
 * reader then logs the glyph as unknown, and the signature is cut out of that log's first line.
 * The log goes through a scratch folder under the temporary directory, which is emptied before
 * each glyph and removed at the end.
 */
#include "tools/cli/GlyphTableCommand.h"

#include <array>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>
#include <system_error>

#include "recognition/TextRecog.h"
#include "recognition/UnknownGlyphLog.h"
#include "table/art/Canvas.h"
#include "table/art/DigitArt.h"
#include "tools/cli/CommandLine.h"
#include "tools/cli/SubCommand.h"

namespace tarnwick {

namespace {

const char* const Description =
    "Prints the glyph signatures of the play-again score's three fonts, one glyph a line,\n"
    "in the order of recognition/GlyphSignatures.cpp, to paste there after the practice\n"
    "table's digits changed. Each digit is painted, cut and logged by the text reader's\n"
    "unknown-glyph log exactly as a reading would; a digit listed again in a font is its\n"
    "drawing smeared one column wider per repetition.\n";

struct FontCodes {
    PlayAgainFont font;
    const char* name;
    const char* digits;  // the table's order of codes
};

// The order of the digits is the order of the printed lines, and a repeat asks for a wider
// drawing. In the first list 1 occurs four times, so it is printed plain and then smeared by 1, 2
// and 3 columns.
constexpr std::array<FontCodes, 3> Fonts = {{
    {PlayAgainFont::Rows13, "13 rows high", "71053862495112635719804"},
    {PlayAgainFont::Rows9, "9 rows high", "759163804642"},
    {PlayAgainFont::Rows10, "10 rows high", "7011298943"},
}};

// Empty pixels kept on each side of the digit: one that is 8 wide and 13 high gets a picture of 28
// by 33.
constexpr std::int32_t Margin = 10;
// A font id that occurs nowhere in the table, so that every glyph is unknown and logged.
constexpr std::int32_t FontNotInTable = 1999;

// The digit's rows with every ink pixel repeated `smear` columns to its right.
std::vector<std::string> SmearedRows(PlayAgainFont font, std::int32_t digit, std::int32_t smear) {
    std::vector<std::string> rows;
    for (std::string_view row : PlayAgainDigitRows(font, digit)) {
        // The row is widened first so that ink in its last column has room to spread. With smear 2
        // the row .#. becomes .#... here and .###. after the loop.
        std::string wide = std::string(row) + std::string(static_cast<std::size_t>(smear), '.');
        for (std::size_t i = 0; i < row.size(); ++i) {
            // Ink is looked up in the unwidened row and written to the copy, so added pixels are
            // not smeared again.
            for (std::int32_t k = 1; row[i] == '#' && k <= smear; ++k) {
                wide[i + static_cast<std::size_t>(k)] = '#';
            }
        }
        rows.push_back(wide);
    }
    return rows;
}

// The signature text that the unknown-glyph log writes for the glyph, or "" when the
// reader did not see exactly one glyph.
std::string LoggedSignature(const std::vector<std::string>& rows,
                            const std::filesystem::path& folder) {
    const auto width = static_cast<std::int32_t>(rows.front().size());
    const auto height = static_cast<std::int32_t>(rows.size());
    PixelBuffer picture;
    picture.Resize(width + 2 * Margin, height + 2 * Margin);
    Canvas canvas(picture, {0, 0});
    SpritePalette white;
    white.Set('#', MakeColour(255, 255, 255));
    const std::vector<std::string_view> views(rows.begin(), rows.end());
    canvas.DrawSprite(Margin, Margin, views, white);

    const TextRecog reader(FontNotInTable);
    UnknownGlyphLog unknown;
    unknown.folder = folder;
    unknown.logPath = folder / "log.txt";
    const std::string text = reader.ReadText(picture, {0, 0, picture.width - 1, picture.height - 1},
                                             {.text = MakeColour(255, 255, 255),
                                              .background = 0,
                                              .tolerance = 25,
                                              .gap = 1,
                                              .trim = true},
                                             &unknown);
    std::ifstream log(unknown.logPath);
    std::string line;
    std::getline(log, line);
    // The signature lies between the first " ; ," and the last ",-1": a line that ends in " ;
    // ,5,9,-1" gives "5,9". The 4 added below is the length of the opening mark.
    const std::size_t start = line.find(" ; ,");
    if (text != "." || start == std::string::npos) {
        return {};
    }
    std::string signature = line.substr(start + 4);
    return signature.substr(0, signature.rfind(",-1"));
}

}  // namespace

int RunGlyphTableCommand(const std::vector<std::string>& args) {
    CommandLine commandLine("tarnwick-cli", "glyph-table", Description);
    if (const std::optional<int> status = commandLine.Parse(args)) {
        return *status;
    }
    std::error_code error;
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path(error) / "tarnwick-glyph-table";

    for (const FontCodes& font : Fonts) {
        std::cout << "    // " << font.name << '\n';
        // Counts start again for each font, so a digit's first drawing in a font is the plain one.
        std::array<std::int32_t, 10> seen{};
        for (const char* code = font.digits; *code != '\0'; ++code) {
            const std::int32_t digit = *code - '0';
            const std::int32_t smear = seen[static_cast<std::size_t>(digit)]++;
            // LoggedSignature reads only the first line of the log, so nothing of the glyph before
            // may be left there. The error code keeps a failed removal from throwing.
            std::filesystem::remove_all(folder, error);
            const std::string signature =
                LoggedSignature(SmearedRows(font.font, digit, smear), folder);
            // The first digit that fails ends the command; the lines printed up to then stay on
            // stdout, so the output is complete only with exit status 0.
            if (signature.empty()) {
                std::filesystem::remove_all(folder, error);
                std::cerr << "tarnwick-cli: glyph-table: digit " << digit << " of the " << font.name
                          << " font is not one glyph\n";
                return ExitFailure;
            }
            // A digit's code is its negative, 7 giving -7. Zero has no negative of its own, so it
            // is printed as the named constant.
            std::cout << "    " << signature << ", "
                      << (digit == 0 ? std::string("GlyphCodes::Zero") : std::to_string(-digit))
                      << ",  // " << digit;
            if (smear > 0) {
                std::cout << " (smeared " << smear << ')';
            }
            std::cout << '\n';
        }
    }
    std::filesystem::remove_all(folder, error);
    return ExitOk;
}

}  // namespace tarnwick
