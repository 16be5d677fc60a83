/*
 * Turns game events into stored progress per condition and opens the content whose table rule that
 * progress reaches. A handler raises the progress through RaiseProgress or adds to it, then
 * Evaluate walks the unlock table and calls Unlock for the rules that are met. The set of unlocks
 * answers lookups while the list in the record is what gets saved, so Unlock and Lock change both
 * together. Init must rebuild the set before lookups are made.
 */
#include "Core/@System/UnlockSystem.hpp"
#include "Core/@System/ForgeSystem.hpp"
#include "Core/@System/LoadoutSystem.hpp"
#include "Core/@System/StageSystem.hpp"
#include "Core/@System/SystemRegistry.hpp"
#include "Core/Table/Scripts/TableSystem.hpp"
#include "Core/Table/Tables/ContentsUnlockTable.hpp"
#include <algorithm>
#include <cmath>
#include <limits>

namespace Brimhold {

using Enums::EContentsCondition;
using Enums::EUnlockType;

namespace {

constexpr std::int64_t IntMin = std::numeric_limits<std::int32_t>::min();
constexpr std::int64_t IntMax = std::numeric_limits<std::int32_t>::max();

// Callers do their sums in 64 bits and narrow here: 3,000,000,000 becomes 2,147,483,647 instead of
// a negative number.
std::int32_t Saturate(std::int64_t value) {
    return static_cast<std::int32_t>(std::clamp(value, IntMin, IntMax));
}

// The combat power with its fraction dropped; 0 for a value that is not a number.
std::int32_t Truncate(float value) {
    // NaN would fail both range checks below and reach the cast, whose result is then undefined.
    if (std::isnan(value)) return 0;
    // Compared as double, which holds both 32-bit limits exactly; float would round the upper one.
    // 1234.9 gives 1234 and -0.5 gives 0.
    const double truncated = std::trunc(static_cast<double>(value));
    if (truncated <= static_cast<double>(IntMin)) return std::numeric_limits<std::int32_t>::min();
    if (truncated >= static_cast<double>(IntMax)) return std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(truncated);
}

} // namespace

UnlockDTO UnlockSystem::CreateDefault() { return UnlockDTO{}; }

void UnlockSystem::Init() {
    _unlocks.clear();
    for (std::int32_t type : _data->Unlocks) _unlocks.insert(static_cast<EUnlockType>(type));
    if (_data->ConditionProgress.size() < ConditionCount) _data->ConditionProgress.resize(ConditionCount, 0);
    SubscribeSources();
    RaiseCurrentProgress();
    // Every condition is evaluated, not just those raised above, so a rule already met by saved
    // progress opens even if its event never comes again.
    for (std::size_t i = 0; i < _data->ConditionProgress.size(); ++i)
        Evaluate(static_cast<EContentsCondition>(i));
}

bool UnlockSystem::IsUnlocked(EUnlockType type) const { return _unlocks.count(type) != 0; }

void UnlockSystem::Unlock(EUnlockType type) {
    // The insert doubles as the guard: a type already open adds no second list entry, event or
    // save.
    if (!_unlocks.insert(type).second) return;
    _data->Unlocks.push_back(static_cast<std::int32_t>(type));
    OnUnlockChanged.Invoke(type, true);
    MarkDirty(SavePriority::Deferred);
}

// The progress stays as it was, so the next Evaluate of a condition whose rule is still met opens
// the type again.
void UnlockSystem::Lock(EUnlockType type) {
    if (_unlocks.erase(type) == 0) return;
    auto& list = _data->Unlocks;
    list.erase(std::remove(list.begin(), list.end(), static_cast<std::int32_t>(type)), list.end());
    OnUnlockChanged.Invoke(type, false);
    MarkDirty(SavePriority::Deferred);
}

std::int32_t UnlockSystem::GetProgress(EContentsCondition condition) const {
    const auto index = static_cast<std::size_t>(condition);
    return index < _data->ConditionProgress.size() ? _data->ConditionProgress[index] : 0;
}

void UnlockSystem::HandleForged(int amount) {
    // Saturates: a long idle run must never wrap the count round to a negative number. A
    // negative batch adds nothing, so the count only grows.
    std::int32_t& count = Progress(EContentsCondition::Forge);
    // With a count of 2,147,483,600, a batch of 100 stops at 2,147,483,647.
    count = Saturate(static_cast<std::int64_t>(count) + std::max(amount, 0));
    MarkDirty(SavePriority::Deferred);
    Evaluate(EContentsCondition::Forge);
}

void UnlockSystem::HandleForgeLevelUp(int level) {
    RaiseProgress(EContentsCondition::ForgeLevel, level);
    Evaluate(EContentsCondition::ForgeLevel);
}

void UnlockSystem::HandleWaveStarted(int stageLevel, int waveIndex) {
    RaiseProgress(EContentsCondition::Stage, StagePosition(stageLevel, waveIndex));
    Evaluate(EContentsCondition::Stage);
}

void UnlockSystem::HandleCombatPowerChanged(float /*previous*/, float current) {
    // The stage loop started its first wave before anyone listened.
    const auto& stage = SystemRegistry::Get<StageSystem>();
    RaiseProgress(EContentsCondition::Stage, StagePosition(stage.Level(), stage.WaveIndex()));
    RaiseProgress(EContentsCondition::CombatPower, Truncate(current));
    Evaluate(EContentsCondition::CombatPower);
}

void UnlockSystem::HandleGuideMissionCompleted(int index) {
    RaiseProgress(EContentsCondition::Guide, index);
    Evaluate(EContentsCondition::Guide);
}

void UnlockSystem::HandleDungeonExited(Enums::EDungeonType type, bool cleared) {
    // A failed run changes nothing, and repeated clears end in Unlock's own guard.
    if (!cleared) return;
    Unlock(type == Enums::EDungeonType::SkillDungeon ? EUnlockType::SkillSweepOpen
                                                     : EUnlockType::UnitSweepOpen);
}

// Stage 12, wave 3 gives 1203. Positions keep their order only while the wave index stays within 0
// to 99; stage 12 at index 100 would equal stage 13 at index 0.
std::int32_t UnlockSystem::StagePosition(int stageLevel, int waveIndex) {
    return Saturate(static_cast<std::int64_t>(stageLevel) * 100 + waveIndex);
}

void UnlockSystem::SubscribeSources() {
    // The stage loop's wave start, the guide missions and the dungeon exit reach the Handle...
    // entry points from their own systems' wiring.
    auto& forge = SystemRegistry::Get<ForgeSystem>();
    forge.OnForged.Subscribe([this](int amount) { HandleForged(amount); });
    forge.OnLevelUp.Subscribe([this](int level) { HandleForgeLevelUp(level); });
    auto& stage = SystemRegistry::Get<StageSystem>();
    // The event carries no arguments, so level and wave are read from the stage system when it
    // fires. The captured reference must stay valid as long as the subscription.
    stage.OnWaveStarted.Subscribe([this, &stage] { HandleWaveStarted(stage.Level(), stage.WaveIndex()); });
    SystemRegistry::Get<LoadoutSystem>().OnCombatPowerChanged.Subscribe(
        [this](float previous, float current) { HandleCombatPowerChanged(previous, current); });
}

// Only stores the values; the loop in Init that follows does the evaluating.
void UnlockSystem::RaiseCurrentProgress() {
    // A level-up completed during the forge's own start reached no listener; the level did.
    RaiseProgress(EContentsCondition::ForgeLevel, SystemRegistry::Get<ForgeSystem>().Level());
    RaiseProgress(EContentsCondition::CombatPower,
                  Truncate(SystemRegistry::Get<LoadoutSystem>().CombatPower()));
}

void UnlockSystem::RaiseProgress(EContentsCondition condition, std::int32_t value) {
    std::int32_t& stored = Progress(condition);
    // An equal or lower value leaves the record alone, so repeated events cause no extra saves.
    if (stored >= value) return;
    stored = value;
    MarkDirty(SavePriority::Deferred);
}

void UnlockSystem::Evaluate(EContentsCondition condition) {
    const auto* table = SystemRegistry::Get<TableSystem>().GetTable<ContentsUnlockTable>();
    if (!table) return;
    const std::int32_t progress = GetProgress(condition);
    // Rules need not be sorted, as the whole table is walked. At progress 1203 a Count of 1200
    // opens and one of 1205 waits; a Count of 0 is met from the start.
    for (const auto& row : table->DataList())
        if (row && row->Condition() == condition && row->Count() <= progress) Unlock(row->ContentsType());
}

// The reference points into the list and must be used before anything resizes it.
std::int32_t& UnlockSystem::Progress(EContentsCondition condition) {
    const auto index = static_cast<std::size_t>(condition);
    // Only defined conditions reach here, and Init has padded the list to hold them all.
    if (index >= _data->ConditionProgress.size()) _data->ConditionProgress.resize(index + 1, 0);
    return _data->ConditionProgress[index];
}

} // namespace Brimhold
