/*
 * Turns a colour code into a Color, or nullopt when it is not understood. Parse sends anything
 * that starts with '#' to ParseHex and looks up the rest as a name.
 */
#include "ui/HtmlColor.hpp"
#include <array>
#include <cctype>
#include <string>

namespace Engine {

namespace {

struct Named {
    std::string_view name;
    Color color;
};

// Names must be lower case, since Parse lowers only its input before comparing. Adding an entry
// means raising the array size too.
constexpr std::array<Named, 23> kNamed{{
    {"red", Color::Rgb255(255, 0, 0)},           {"cyan", Color::Rgb255(0, 255, 255)},
    {"blue", Color::Rgb255(0, 0, 255)},          {"darkblue", Color::Rgb255(0, 0, 160)},
    {"lightblue", Color::Rgb255(173, 216, 230)}, {"purple", Color::Rgb255(128, 0, 128)},
    {"yellow", Color::Rgb255(255, 255, 0)},      {"lime", Color::Rgb255(0, 255, 0)},
    {"fuchsia", Color::Rgb255(255, 0, 255)},     {"white", Color::Rgb255(255, 255, 255)},
    {"silver", Color::Rgb255(192, 192, 192)},    {"grey", Color::Rgb255(128, 128, 128)},
    {"gray", Color::Rgb255(128, 128, 128)},      {"black", Color::Rgb255(0, 0, 0)},
    {"orange", Color::Rgb255(255, 165, 0)},      {"brown", Color::Rgb255(165, 42, 42)},
    {"maroon", Color::Rgb255(128, 0, 0)},        {"green", Color::Rgb255(0, 128, 0)},
    {"olive", Color::Rgb255(128, 128, 0)},       {"navy", Color::Rgb255(0, 0, 128)},
    {"teal", Color::Rgb255(0, 128, 128)},        {"aqua", Color::Rgb255(0, 255, 255)},
    {"magenta", Color::Rgb255(255, 0, 255)},
}};

// Returns -1 for a character that is not a hex digit, which makes ParseHex reject the whole code.
int Hex(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::optional<Color> ParseHex(std::string_view digits) {
    const bool shortForm = digits.size() == 3 || digits.size() == 4;
    // These lengths also keep the loop below in bounds: at most four channels, and an even count
    // whenever digits are read in pairs.
    if (!shortForm && digits.size() != 6 && digits.size() != 8) return std::nullopt;
    // Alpha starts at 255, so codes without alpha digits are opaque.
    std::array<int, 4> bytes{0, 0, 0, 255};
    const std::size_t step = shortForm ? 1 : 2;
    for (std::size_t i = 0, channel = 0; i < digits.size(); i += step, ++channel) {
        const int hi = Hex(digits[i]);
        // A short digit counts twice, as if written as a pair: "f80" gives 255, 136 and 0.
        const int lo = shortForm ? hi : Hex(digits[i + 1]);
        if (hi < 0 || lo < 0) return std::nullopt;
        bytes[channel] = hi * 16 + lo;
    }
    return Color::Rgb255(bytes[0], bytes[1], bytes[2], bytes[3]);
}

} // namespace

std::optional<Color> HtmlColor::Parse(std::string_view code) {
    if (code.empty()) return std::nullopt;
    if (code.front() == '#') return ParseHex(code.substr(1));
    std::string lower(code);
    // std::tolower is undefined for negative values other than EOF, which a plain char can hold,
    // hence the cast to unsigned char.
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (const auto& named : kNamed)
        if (lower == named.name) return named.color;
    return std::nullopt;
}

} // namespace Engine
