/*
 * Turns an optional JSON file into settings, starting from the defaults and overwriting only the
 * members that pass their checks. Load decides whether the file may be read at all and hands its
 * text to FromText, which runs one reader per member. Each reader ignores an absent member, and
 * warns and leaves the default for a bad one, so one mistake does not affect the others.
 */
#include "platform/PlatformSettings.hpp"
#include "platform/AtomicFile.hpp"
#include "platform/Log.hpp"
#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <nlohmann/json.hpp>

namespace Engine {

namespace {

// 64 KiB, or 65536 bytes; longer text is not parsed.
constexpr std::size_t MaxFileBytes = 64u << 10;

void Warn(const std::string& source, const std::string& what) {
    Log::Warning("[Platform] " + source + ": " + what + "; the default is kept");
}

// Space (0x20) and DEL (0x7f) fail, as do bytes from 0x80 up, whether char is signed or not. An
// empty id passes, which is how ads are turned off.
bool IsPrintableId(const std::string& id) {
    return std::all_of(id.begin(), id.end(), [](char c) { return c > 0x20 && c < 0x7f; });
}

// The comparison is exact, including case. A value that is not a text and an unknown text both
// reach the warning at the end.
void ReadChoice(const nlohmann::json& json, const char* key, std::initializer_list<const char*> allowed,
                std::string& target, const std::string& source) {
    const auto it = json.find(key);
    if (it == json.end()) return;
    if (it->is_string())
        for (const char* choice : allowed)
            if (it->get<std::string>() == choice) {
                target = choice;
                return;
            }
    Warn(source, std::string("\"") + key + "\" is not one of the known values");
}

void ReadUnitId(const nlohmann::json& json, PlatformSettings& s, const std::string& source) {
    const auto it = json.find("adUnitId");
    if (it == json.end()) return;
    // The type is tested first because get would throw on a value that is not a text. The length
    // is counted in bytes.
    if (!it->is_string() || it->get<std::string>().size() > PlatformSettings::MaxUnitIdLength ||
        !IsPrintableId(it->get<std::string>())) {
        Warn(source, "\"adUnitId\" must be a text of at most 64 printable characters");
        return;
    }
    s.adUnitId = it->get<std::string>();
}

void ReadCountdown(const nlohmann::json& json, PlatformSettings& s, const std::string& source) {
    const auto it = json.find("adCountdownSeconds");
    if (it == json.end()) return;
    // Both ends are allowed: 1 and 60 are accepted, while 0.5 is refused and the countdown stays
    // at 5.
    if (!it->is_number() || !std::isfinite(it->get<double>()) || it->get<double>() < 1.0 ||
        it->get<double>() > 60.0) {
        Warn(source, "\"adCountdownSeconds\" must be a number from 1 to 60");
        return;
    }
    s.adCountdownSeconds = it->get<double>();
}

} // namespace

PlatformSettings PlatformSettings::FromText(const std::string& text, const std::string& source) {
    PlatformSettings s;
    // Neither branch throws: malformed text gives a discarded value and oversized text a null one,
    // and the object test below catches both.
    const nlohmann::json json =
        text.size() <= MaxFileBytes ? nlohmann::json::parse(text, nullptr, false) : nlohmann::json();
    if (!json.is_object()) {
        Warn(source, "not a JSON object");
        return s;
    }
    ReadUnitId(json, s, source);
    ReadChoice(json, "analyticsCheck", {"available", "unavailable", "throw"}, s.analyticsCheck, source);
    ReadChoice(json, "adLoad", {"success", "fail"}, s.adLoad, source);
    ReadChoice(json, "adShow", {"reward", "close", "fail"}, s.adShow, source);
    ReadCountdown(json, s, source);
    return s;
}

PlatformSettings PlatformSettings::Load(const std::filesystem::path& file) {
    std::error_code ec;
    // symlink_status describes the name itself, not a link's target, so a link is refused below
    // even if it leads to a regular file.
    const auto status = std::filesystem::symlink_status(file, ec);
    if (ec || status.type() == std::filesystem::file_type::not_found) return PlatformSettings{};
    if (status.type() != std::filesystem::file_type::regular) {
        // A FIFO would block the read; a link could point anywhere.
        Warn(file.string(), "not a regular file");
        return PlatformSettings{};
    }
    // Stays empty when the read throws, so a failed read gives the defaults after its warning.
    std::optional<std::string> text;
    try {
        text = AtomicFile::Read(file);
    } catch (const std::exception& e) {
        Warn(file.string(), e.what());
    }
    return text ? FromText(*text, file.string()) : PlatformSettings{};
}

} // namespace Engine
