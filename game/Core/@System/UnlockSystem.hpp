#pragma once
#include "Common/Enums/EContentsCondition.hpp"
#include "Common/Enums/EDungeonType.hpp"
#include "Common/Enums/EUnlockType.hpp"
#include "Common/Utils/EventDictionaryWrapper.hpp"
#include "Core/@System/PersistentSystem.hpp"
#include "Models/PersistantData/UnlockDTO.hpp"
#include <cstdint>
#include <unordered_set>

namespace Brimhold {

// Opens content step by step. It keeps one progress value per EContentsCondition (they only
// grow) and unlocks, for good, every ContentsUnlockTable rule whose Count the progress of its
// condition has reached. Forge, loadout, stage, guide-mission and dungeon events feed the
// progress through the Handle... entry points.
class UnlockSystem : public PersistentSystem<UnlockDTO> {
public:
    // One progress entry per EContentsCondition value, WaitUpdate (0) to Guide (6).
    static constexpr std::size_t ConditionCount = 7;

    // Indexes the unlocks, pads the progress list, hooks the progress sources, raises the
    // progress they report now and evaluates every condition.
    void Init() override;

    bool IsUnlocked(Enums::EUnlockType type) const;
    // Adds the type once: appended to the record, then OnUnlockChanged[type](true).
    void Unlock(Enums::EUnlockType type);
    // Takes an unlock back (nothing in the game does), raising OnUnlockChanged[type](false).
    void Lock(Enums::EUnlockType type);
    // The stored progress of a condition; 0 for one the list does not hold.
    std::int32_t GetProgress(Enums::EContentsCondition condition) const;

    // Progress sources. Each raises its condition's progress and evaluates it.
    void HandleForged(int amount);
    void HandleForgeLevelUp(int level);
    void HandleWaveStarted(int stageLevel, int waveIndex);
    void HandleCombatPowerChanged(float previous, float current);
    void HandleGuideMissionCompleted(int index);
    // A cleared run opens its dungeon's sweep directly, whatever the table says.
    void HandleDungeonExited(Enums::EDungeonType type, bool cleared);

    // Stage progress is stage level x 100 + wave index, saturated to the 32-bit range.
    static std::int32_t StagePosition(int stageLevel, int waveIndex);

    // Keyed by content: true when unlocked, false when locked again.
    EventDictionaryWrapper<Enums::EUnlockType, bool> OnUnlockChanged;

protected:
    UnlockDTO CreateDefault() override;

private:
    void SubscribeSources();
    void RaiseCurrentProgress();
    // Stores value when it is higher than the stored progress.
    void RaiseProgress(Enums::EContentsCondition condition, std::int32_t value);
    // Unlocks every rule of the condition whose Count the stored progress reaches, in row order.
    void Evaluate(Enums::EContentsCondition condition);
    std::int32_t& Progress(Enums::EContentsCondition condition);

    std::unordered_set<Enums::EUnlockType> _unlocks;
};

} // namespace Brimhold
