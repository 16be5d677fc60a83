#pragma once

#include "Core/@System/SystemBase.hpp"
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace Brimhold {

class AnalyticsSystem;

// Turns the game's events into analytics events for the life of the process, and gives the player
// a stable analytics user id kept in the preferences (outside the save folder, so a data reset
// keeps it).
class AnalyticsLogger : public SystemBase {
public:
    static constexpr std::string_view UserIdKey = "analytics_user_id";
    static constexpr const char* PreferencesFileName = "preferences.json";
    // A stored id longer than this, or holding control characters, is not trusted.
    static constexpr std::size_t MaxUserIdLength = 64;

    // Sets the user id, then subscribes to the forge, dungeon, draw, mission and idle-reward events.
    void Init() override;

    // The stored id when usable, else a new one, stored and saved at once.
    static std::string ResolveUserId();
    static std::string ResolveUserId(const std::filesystem::path& preferencesFile);
    // 32 lower-case hex digits from the operating system's entropy (never the seeded game generator).
    static std::string NewUserId();
    static bool IsUsableUserId(std::string_view id);
    // "skill", "unit" or "unknown" for a dungeon run id.
    static std::string ResolveDungeonName(int id);

    // The wave-end handlers; `power` is the loadout's combat power without its fraction.
    void LogWaveClear(int stageLevel, int waveNumber, std::int32_t power);
    void LogWaveFail(int stageLevel, int waveNumber, int phaseIndex, std::int32_t power);
    // The stage loop's wave end: reads the combat power and logs the clear or the fail.
    void HandleWaveEnded(int stageLevel, int waveNumber, int phaseIndex, bool success);
    // The combat power as the 32-bit integer the wave events send (clamped; NaN gives 0).
    static std::int32_t TruncatePower(float combatPower);

    const std::optional<std::string>& ActiveDungeonName() const { return _activeDungeonName; }

private:
    // Where the stage loop's wave-end event is wired; the stage loop is not part of this build yet.
    void SubscribeStage();
    void SubscribeForge();
    void SubscribeDungeons();
    void SubscribeDraws();
    void SubscribeMissions();
    void SubscribeIdleReward();
    void HandleDungeonEntered(int id);
    void HandleDungeonExited(bool cleared);

    AnalyticsSystem* _analytics = nullptr;
    std::optional<std::string> _activeDungeonName;
};

} // namespace Brimhold
