#pragma once

#include <filesystem>
#include <string>

namespace Engine {

/// Deployment settings of the phone-service stand-ins, read from an optional "platform.json" in the
/// data folder. The game never writes it; a missing file or member keeps the default, a bad value is
/// skipped with a warning.
///
///   { "adUnitId": "f3a9c1d27b604e85", "analyticsCheck": "available" | "unavailable" | "throw",
///     "adLoad": "success" | "fail", "adShow": "reward" | "close" | "fail", "adCountdownSeconds": 5 }
struct PlatformSettings {
    static constexpr const char* FileName = "platform.json";
    static constexpr std::size_t MaxUnitIdLength = 64;

    // The desktop's rewarded unit: ads work out of the box; an empty id turns them off.
    std::string adUnitId = "f3a9c1d27b604e85";
    std::string analyticsCheck = "available";
    std::string adLoad = "success";
    std::string adShow = "reward";
    double adCountdownSeconds = 5.0;

    static PlatformSettings Load(const std::filesystem::path& file);
    static PlatformSettings FromText(const std::string& text, const std::string& source);
};

} // namespace Engine
