/*
 * Subscribes to game systems and forwards their events to AnalyticsSystem under built event names.
 * Init obtains that system and sets the user id before wiring any handler, so the handlers can
 * rely on both. Wave events carry the combat power as a number, while level, wave and phase go
 * into the event name. Dungeon events share one piece of state, the name resolved at entry and
 * reused at exit.
 */
#include "Core/@System/Analytics/AnalyticsLogger.hpp"
#include "Common/Enums/EDungeonType.hpp"
#include "Core/@System/Analytics/AnalyticsSystem.hpp"
#include "Core/@System/DungeonSystem.hpp"
#include "Core/@System/ForgeSystem.hpp"
#include "Core/@System/GachaSystem.hpp"
#include "Core/@System/LoadoutSystem.hpp"
#include "Core/@System/MissionSystem.hpp"
#include "Core/@System/OfflineSystem.hpp"
#include "Core/@System/SaveLoadSystem.hpp"
#include "Core/@System/StageSystem.hpp"
#include "Core/@System/SystemRegistry.hpp"
#include "platform/Log.hpp"
#include "platform/Preferences.hpp"
#include <cmath>
#include <cstdio>
#include <limits>
#include <random>

namespace Brimhold {

void AnalyticsLogger::Init() {
    // The handlers use this pointer without a check, so it must be set before the first
    // subscription.
    _analytics = &SystemRegistry::Get<AnalyticsSystem>();
    _analytics->SetUserId(ResolveUserId());
    SubscribeForge();
    SubscribeStage();
    SubscribeDungeons();
    SubscribeDraws();
    SubscribeMissions();
    SubscribeIdleReward();
    // Read at each wave end.
    SystemRegistry::Get<LoadoutSystem>();
}

// ---- user id ----

bool AnalyticsLogger::IsUsableUserId(std::string_view id) {
    // The length is counted in bytes, so a non-ASCII character uses up more than one of the 64.
    if (id.empty() || id.size() > MaxUserIdLength) return false;
    for (const char c : id) {
        // Where char is signed, UTF-8 bytes from 0x80 up would be negative and fail the
        // control-character test; the cast lets them through.
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7f) return false;
    }
    return true;
}

std::string AnalyticsLogger::NewUserId() {
    std::random_device entropy;
    std::string id;
    for (int i = 0; i < 4; ++i) {
        // Eight digits plus the terminator. Zero padding keeps each part at full width, so 0x2a
        // becomes "0000002a" and the four parts always make 32 characters.
        char part[9];
        std::snprintf(part, sizeof part, "%08x", static_cast<unsigned>(entropy()));
        id += part;
    }
    return id;
}

std::string AnalyticsLogger::ResolveUserId() {
    return ResolveUserId(SaveLoadSystem::DataRoot() / PreferencesFileName);
}

std::string AnalyticsLogger::ResolveUserId(const std::filesystem::path& preferencesFile) {
    Engine::Preferences preferences(preferencesFile);
    const std::string stored = preferences.GetString(UserIdKey, "");
    if (IsUsableUserId(stored)) return stored;
    // An empty value is the normal first launch and is replaced silently; only a stored but
    // rejected id is worth a warning.
    if (!stored.empty()) Engine::Log::Warning("[Analytics] stored user id is unusable; a new one is made");
    std::string id = NewUserId();
    preferences.SetString(UserIdKey, id);
    // A failed save must not stop start-up, so the exception is logged and the id is still
    // returned.
    try {
        preferences.Save();
    } catch (const std::exception& e) {
        // This run still has an id; the next launch makes another.
        Engine::Log::Error(std::string("[Analytics] cannot save the user id: ") + e.what());
    }
    return id;
}

// ---- waves ----

std::int32_t AnalyticsLogger::TruncatePower(float combatPower) {
    // NaN would fail both range checks below and reach the integer cast, where its result is
    // undefined.
    if (std::isnan(combatPower)) return 0;
    const double truncated = std::trunc(static_cast<double>(combatPower));
    // Double holds both 32-bit limits exactly, so these comparisons are precise. For example,
    // 1234.9 gives 1234, -1.5 gives -1 and 3e9 gives 2147483647.
    if (truncated >= static_cast<double>(std::numeric_limits<std::int32_t>::max()))
        return std::numeric_limits<std::int32_t>::max();
    if (truncated <= static_cast<double>(std::numeric_limits<std::int32_t>::min()))
        return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(truncated);
}

// Stage 3, wave 7 produces "wave_clear_3_7", with the power as a parameter.
void AnalyticsLogger::LogWaveClear(int stageLevel, int waveNumber, std::int32_t power) {
    _analytics->LogEvent("wave_clear_" + std::to_string(stageLevel) + "_" + std::to_string(waveNumber),
                         {{"power", power}});
}

// A fail also names the phase reached: stage 3, wave 7, phase 2 gives "wave_fail_3_7_2".
void AnalyticsLogger::LogWaveFail(int stageLevel, int waveNumber, int phaseIndex, std::int32_t power) {
    _analytics->LogEvent("wave_fail_" + std::to_string(stageLevel) + "_" + std::to_string(waveNumber) + "_" +
                             std::to_string(phaseIndex),
                         {{"power", power}});
}

void AnalyticsLogger::HandleWaveEnded(int stageLevel, int waveNumber, int phaseIndex, bool success) {
    // Read when the wave ends, so the event reports the loadout's power at that moment and not at
    // the wave's start.
    const std::int32_t power = TruncatePower(SystemRegistry::Get<LoadoutSystem>().CombatPower());
    if (success)
        LogWaveClear(stageLevel, waveNumber, power);
    else
        LogWaveFail(stageLevel, waveNumber, phaseIndex, power);
}

void AnalyticsLogger::SubscribeStage() {
    // Obtaining the stage loop here starts its first wave during start-up, as the list expects.
    StageSystem& stage = SystemRegistry::Get<StageSystem>();
    // The wave number comes with the event, but level and phase are read from the stage while the
    // handler runs, so they must still describe the ended wave at that point. The handler holds
    // this logger and the stage by reference, so both must outlive the subscription.
    stage.OnWaveEnded.Subscribe([this, &stage](int wave, bool success) {
        HandleWaveEnded(stage.Level(), wave, stage.PhaseIndex(), success);
    });
}

// ---- other sources ----

void AnalyticsLogger::SubscribeForge() {
    SystemRegistry::Get<ForgeSystem>().OnLevelUp.Subscribe(
        [this](int) { _analytics->LogEvent("forge_levelup"); });
}

std::string AnalyticsLogger::ResolveDungeonName(int id) {
    auto& dungeons = SystemRegistry::Get<DungeonSystem>();
    // Each dungeon may be absent, hence the null checks. The skill dungeon is tested first and
    // would win if both had the same id.
    const auto skill = dungeons.Get(Enums::EDungeonType::SkillDungeon);
    if (skill && skill->Id() == id) return "skill";
    const auto unit = dungeons.Get(Enums::EDungeonType::UnitDungeon);
    if (unit && unit->Id() == id) return "unit";
    return "unknown";
}

void AnalyticsLogger::HandleDungeonEntered(int id) {
    // Stored before logging because the event name is built from it. It stays set after the exit,
    // until the next entry replaces it.
    _activeDungeonName = ResolveDungeonName(id);
    _analytics->LogEvent("dungeon_" + *_activeDungeonName + "_enter");
}

void AnalyticsLogger::HandleDungeonExited(bool cleared) {
    // The name kept at entry: an exit without one meets two underscores ("dungeon__clear").
    _analytics->LogEvent("dungeon_" + _activeDungeonName.value_or("") + "_" + (cleared ? "clear" : "fail"));
}

void AnalyticsLogger::SubscribeDungeons() {
    auto& dungeons = SystemRegistry::Get<DungeonSystem>();
    dungeons.OnDungeonEntered.Subscribe([this](int id) { HandleDungeonEntered(id); });
    // The exit's id is ignored: the name comes from the last entry, so the enter and exit events
    // of a run match.
    dungeons.OnDungeonExited.Subscribe([this](int, bool cleared) { HandleDungeonExited(cleared); });
}

void AnalyticsLogger::SubscribeDraws() {
    auto& gacha = SystemRegistry::Get<GachaSystem>();
    // The argument is ignored, so each notification logs one event whatever number it carries.
    gacha.OnSkillDrawn.Subscribe([this](int) { _analytics->LogEvent("gacha_skill"); });
    gacha.OnUnitDrawn.Subscribe([this](int) { _analytics->LogEvent("gacha_unit"); });
}

void AnalyticsLogger::SubscribeMissions() {
    // The mission index becomes part of the event name, so index 4 logs "guide_4" and each mission
    // is counted separately.
    SystemRegistry::Get<MissionSystem>().OnGuideMissionCompleted.Subscribe(
        [this](int index) { _analytics->LogEvent("guide_" + std::to_string(index)); });
}

void AnalyticsLogger::SubscribeIdleReward() {
    auto& offline = SystemRegistry::Get<OfflineSystem>();
    // The claimed amount is not sent; the event records only that a claim happened.
    offline.OnClaimed.Subscribe([this](std::int64_t) { _analytics->LogEvent("offline_claim"); });
    offline.OnTamperDetected.Subscribe([this] { _analytics->LogEvent("tamper_detected"); });
}

} // namespace Brimhold
