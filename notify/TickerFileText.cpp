/*
 * Turns downloaded bytes into UTF-8 text by trying two decodings in order. TickerFileText cuts the
 * bytes at the first NUL, then FromUtf8 walks them one character at a time through DecodeUtf8At
 * and gives up the whole attempt at the first malformed sequence. FromWindows1252 then starts over
 * on the same bytes; it maps each byte on its own and so cannot fail. Both paths filter characters
 * through IsShown.
 */
#include "notify/TickerFileText.h"

#include <array>
#include <cstddef>
#include <optional>
#include <utility>

namespace tarnwick {
namespace {

// Windows-1252 bytes 0x80 to 0x9F; 0 where the code page assigns no character.
constexpr std::array<char32_t, 32> Windows1252High = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};

// 0x7F to 0x9F is DEL and the C1 controls, which valid UTF-8 can carry. The Windows-1252 path maps
// its bytes through the table first, so its printable characters from that range pass.
bool IsShown(char32_t c) {
    const bool control = c < 0x20 || (c >= 0x7F && c <= 0x9F);
    return !control || c == '\t' || c == '\r' || c == '\n';
}

// The lead byte takes the top bits and each later byte six more: 0x20AC becomes E2 82 AC.
void AppendUtf8(char32_t c, std::string& out) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// `length` is the number of bytes used, by which FromUtf8 moves on; a 0 has to end its loop, which
// would otherwise stand still.
struct Decoded {
    char32_t c;
    std::size_t length;
};

// The character that starts at `at`: nothing when the bytes are not UTF-8 (overlong forms,
// surrogates and values beyond U+10FFFF included); length 0 when the text ends inside it.
std::optional<Decoded> DecodeUtf8At(std::string_view bytes, std::size_t at) {
    const auto lead = static_cast<unsigned char>(bytes[at]);
    if (lead < 0x80) {
        return Decoded{lead, 1};
    }
    std::size_t length = 0;
    char32_t c = 0;
    char32_t least = 0;
    // C0 and C1 could only begin overlong forms, and leads above F4 only values beyond U+10FFFF,
    // so these ranges leave them out.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        c = lead & 0x1F;
        least = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        c = lead & 0x0F;
        least = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        c = lead & 0x07;
        least = 0x10000;
    } else {
        return std::nullopt;
    }
    for (std::size_t i = 1; i < length; ++i) {
        // Tested before the byte is read. E2 82 at the end of the text counts as cut short, while
        // E2 41 is malformed.
        if (at + i == bytes.size()) {
            return Decoded{0, 0};
        }
        const auto next = static_cast<unsigned char>(bytes[at + i]);
        if ((next & 0xC0) != 0x80) {
            return std::nullopt;
        }
        c = (c << 6) | (next & 0x3F);
    }
    // The lead byte alone does not rule these out: E0 80 80 gives 0, below 0x800, and F4 90 80 80
    // gives 0x110000.
    if (c < least || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
        return std::nullopt;
    }
    return Decoded{c, length};
}

std::optional<std::string> FromUtf8(std::string_view bytes) {
    constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";
    if (bytes.starts_with(ByteOrderMark)) {
        bytes.remove_prefix(ByteOrderMark.size());
    }
    std::string text;
    text.reserve(bytes.size());
    for (std::size_t at = 0; at < bytes.size();) {
        const auto decoded = DecodeUtf8At(bytes, at);
        if (!decoded) {
            return std::nullopt;
        }
        if (decoded->length == 0) {
            break;
        }
        if (IsShown(decoded->c)) {
            text.append(bytes.substr(at, decoded->length));
        }
        at += decoded->length;
    }
    return text;
}

std::string FromWindows1252(std::string_view bytes) {
    std::string text;
    text.reserve(bytes.size() * 2);
    for (const char byte : bytes) {
        const auto b = static_cast<unsigned char>(byte);
        // Outside 0x80 to 0x9F a Windows-1252 byte equals its Unicode value, so only that range
        // needs the table.
        const char32_t c = b >= 0x80 && b <= 0x9F ? Windows1252High[b - 0x80] : char32_t{b};
        if (c != 0 && IsShown(c)) {
            AppendUtf8(c, text);
        }
    }
    return text;
}

}  // namespace

std::string TickerFileText(std::string_view bytes) {
    // Without a NUL, find returns npos and substr keeps the whole text.
    bytes = bytes.substr(0, bytes.find('\0'));
    if (auto text = FromUtf8(bytes)) {
        return *std::move(text);
    }
    return FromWindows1252(bytes);
}

}  // namespace tarnwick
