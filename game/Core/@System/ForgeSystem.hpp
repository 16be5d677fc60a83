#pragma once
#include "Common/Enums/ECurrencyType.hpp"
#include "Common/Enums/EEquipmentSlotType.hpp"
#include "Common/Enums/ERarityType.hpp"
#include "Common/Utils/AliasMethod.hpp"
#include "Core/@System/PersistentSystem.hpp"
#include "Models/PersistantData/ForgeDTO.hpp"
#include "Models/RuntimeData/StatEntry.hpp"
#include "core/Event.hpp"
#include "task/CancellationSource.hpp"
#include "task/Task.hpp"
#include <array>
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Brimhold {

class EquipmentSlotData;
class ForgeLevelData;
class ForgeWeight_LevelData;
class ForgeWeight_RarityTable;
class Tables;

// Makes new equipment and holds the forge level with its timed level-up. Forge never takes
// payment: the forge HUD spends RequiredCurrency per item first. Forged items wait in the forge
// slots until the player equips or sells them.
//
// Level-up: presses (each paid in gold by the upgrade screen) until the level's UpgradeCount,
// then a real-time timer of UpgradeDuration minutes; once it has run out TryCompleteLevelUp
// raises the level. Three badges follow it; a watch refreshes them when the timer crosses
// SkipThresholdTicks before its end and at its end.
class ForgeSystem : public PersistentSystem<ForgeDTO> {
public:
    // The forge HUD plays the forge animation at its clip length divided by this.
    static constexpr float ForgeDelay = 2.1f;
    static constexpr std::int64_t TicksPerMinute = 600'000'000;
    // 30 minutes: below this much left the skip is free.
    static constexpr std::int64_t SkipThresholdTicks = 30 * TicksPerMinute;
    // The price of one forged item, paid by the forge HUD.
    static constexpr std::pair<Enums::ECurrencyType, int> RequiredCurrency{Enums::ECurrencyType::ForgeStone,
                                                                           1};
    static constexpr const char* UpgradePath = "Root/Forge/Upgrade/Upgrade";
    static constexpr const char* SkipPath = "Root/Forge/Upgrade/Skip";
    static constexpr const char* CompletePath = "Root/Forge/Upgrade/Complete";

    ForgeSystem() = default;
    ~ForgeSystem() override;
    ForgeSystem(const ForgeSystem&) = delete;
    ForgeSystem& operator=(const ForgeSystem&) = delete;

    // Checks the forge tables (throws, listing every gap, when a level could draw a slot and
    // rarity without ids or lacks a row), repairs out-of-range saved values, completes a timer
    // that ran out while the game was closed, builds the level's rarity draw and sets up the
    // badges and the timer watch.
    void Init() override;

    int Level() const { return _data->Level; }
    // The pending items, oldest first.
    const std::vector<std::int32_t>& ForgeSlots() const { return _data->Slots; }

    // Forges amount items (none for 0 or less) into the forge slots, then marks the record dirty
    // and raises OnForged with the number of items made and OnForgeSlotChanged. Stops early, with
    // an error in the log, when the inventory has no instance id left.
    void Forge(int amount);
    // Whether amount items can be forged: instance ids left and the level's tables in place.
    bool CanForge(int amount = 1) const;
    // Removes the first occurrence of the id from the forge slots (raises when it was there).
    void RemoveSlot(int instanceId);
    // Puts newInstanceId where instanceId is pending (raises when it was there).
    void ChangeSlot(int instanceId, int newInstanceId);
    // Builds the rarity draw of a forge level.
    void SetTable(int level);

    // The level-up.
    int UpgradeProgress() const { return _data->Upgrade; }
    std::int64_t UpgradeEndTime() const { return _data->UpgradeEndTime; }
    // No timer runs: presses are accepted.
    bool CanAccumulate() const { return _data->UpgradeEndTime == 0; }
    bool IsUpgradeComplete() const;
    // The ForgeLevelTable row of the current level, and whether the level above has one.
    const ForgeLevelData* CurrentLevelData() const;
    bool HasNextLevel() const;
    // One accepted press (after the screen has paid); the press reaching UpgradeCount starts the
    // timer. Ignored while a timer runs and on the highest level.
    void Upgrade();
    // The paid skip: the timer ends minutes earlier, never earlier than now.
    void ReduceUpgradeTime(int minutes);
    // The free skip: the timer ends now.
    void CompleteUpgradeNow();
    // Raises the level once the timer has run out; returns whether it rose.
    bool TryCompleteLevelUp();
    // Raises OnLevelUp for a level-up that Init completed (its timer ran out while the game was
    // closed). The start-up sequence calls it once every listener is subscribed.
    void RaiseLevelUpsFoundAtStart();

    static std::string UpgradeRedDotPath() { return UpgradePath; }
    static std::string SkipRedDotPath() { return SkipPath; }
    static std::string CompleteRedDotPath() { return CompletePath; }

    // Every problem that would make some forge level draw from nothing or miss a row; empty for
    // complete tables.
    static std::vector<std::string> FindTableProblems(const Tables& tables);

    // The number of items made (the amount asked for, unless refused); raised before OnForgeSlotChanged.
    Engine::Event<int> OnForged;
    Engine::Event<const std::vector<std::int32_t>&> OnForgeSlotChanged;
    // The new level, after a completed level-up.
    Engine::Event<int> OnLevelUp;
    // The presses made, after each accepted press.
    Engine::Event<int> OnUpgradeChanged;

    // Auto-forge settings of this session (not saved): set by the auto-forge screen, read by the HUD.
    bool IsInAutoMode = false;
    int AutoBatchAmount = 1;
    std::set<Enums::ERarityType> AutoUnkeepRarities;

protected:
    ForgeDTO CreateDefault() override;

private:
    // Helmet, Robe, Boots, Weapon, Gloves, Ring, Pendant, Wing: the first empty one is forged.
    static constexpr std::array<Enums::EEquipmentSlotType, 8> EnsureSlotOrder{
        Enums::EEquipmentSlotType::Helmet,  Enums::EEquipmentSlotType::Robe,
        Enums::EEquipmentSlotType::Boots,   Enums::EEquipmentSlotType::Weapon,
        Enums::EEquipmentSlotType::Gloves,  Enums::EEquipmentSlotType::Ring,
        Enums::EEquipmentSlotType::Pendant, Enums::EEquipmentSlotType::Wing};

    void CheckTables() const;
    void RepairRecord();
    void RepairLevel();
    void DropLostPendingItems();
    void BuildSlotTable();

    bool ForgeOne();
    Enums::EEquipmentSlotType PickSlot() const;
    const std::vector<int>& GetRandomIdPool(Enums::EEquipmentSlotType slot, Enums::ERarityType rarity);
    std::vector<StatEntry> RollStats(Enums::EEquipmentSlotType slot, Enums::ERarityType rarity,
                                     int level) const;
    int DrawSubStatCount(Enums::ERarityType rarity) const;
    static std::optional<StatEntry> RollStat(int statId, int level, Enums::EEquipmentSlotType slot);
    void RaiseSlotsChanged();

    std::int64_t NowTicks() const;
    void SetUpRedDots();
    void RefreshRedDots();
    void RefreshAndReschedule();
    void StopWatch();
    Engine::Task<void> WatchAsync(Engine::CancellationToken token);

    AliasMethod::AliasTable<Enums::ERarityType> _rarityTable;
    const ForgeWeight_RarityTable* _rarityProbs = nullptr;
    AliasMethod::AliasTable<Enums::EEquipmentSlotType> _slotTable;
    // Pool key (10000 + 1000 x slot + 100 x rarity) to the equipment ids of that slot and rarity.
    std::unordered_map<int, std::vector<int>> _randomIdPool;
    // The item-level row of the current level (set by SetTable).
    const ForgeWeight_LevelData* _itemLevels = nullptr;
    std::optional<Engine::CancellationSource> _redDotCts;
    bool _redDotsReady = false;
    bool _initializing = false;
    std::vector<int> _levelUpsFoundAtStart;
};

} // namespace Brimhold
