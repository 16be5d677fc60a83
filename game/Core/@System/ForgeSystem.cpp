/*
 * Rolls new items from weighted tables into a list of pending slots, and runs the timed upgrade
 * that raises the forge level. Init checks the tables and repairs the saved record first, because
 * the later code relies on a level that has a row. Each forged item goes into EquipmentSystem, and
 * only its instance id is kept here. Upgrade presses add up until a timer starts, and
 * TryCompleteLevelUp later turns an expired timer into a level. Timer and level changes end in
 * RefreshAndReschedule, which updates the badges and replaces the one running watch.
 */
#include "Core/@System/ForgeSystem.hpp"
#include "Common/Utils/RandomUtil.hpp"
#include "Common/Utils/StatUtil.hpp"
#include "Core/@System/CurrencySystem.hpp"
#include "Core/@System/EquipmentSystem.hpp"
#include "Core/@System/LoadoutSystem.hpp"
#include "Core/@System/RedDot/ReddotSystem.hpp"
#include "Core/@System/SystemRegistry.hpp"
#include "Core/@System/TimeSystem.hpp"
#include "Core/Table/Scripts/TableSystem.hpp"
#include "Core/Table/Tables/EquipmentSlotTable.hpp"
#include "Core/Table/Tables/EquipmentStatTable.hpp"
#include "Core/Table/Tables/EquipmentTable.hpp"
#include "Core/Table/Tables/ForgeLevelTable.hpp"
#include "Core/Table/Tables/ForgeWeight_LevelTable.hpp"
#include "Core/Table/Tables/ForgeWeight_RarityTable.hpp"
#include "Core/Table/Tables/RarityTable.hpp"
#include "platform/Log.hpp"
#include "task/Await.hpp"
#include "task/Scheduler.hpp"
#include <algorithm>
#include <cstdlib>
#include <limits>
#include <stdexcept>
#include <unordered_set>

namespace Brimhold {

using Enums::ECurrencyType;
using Enums::EEquipmentSlotType;
using Enums::ERarityType;

namespace {

constexpr int ForgedSlotCount = 7; // Weapon..Pendant; wings are never forged
constexpr std::int64_t TicksPerSecond = TimeSystem::TicksPerSecond;
// The watch re-reads the wall clock at least this often: the clock can be moved while the game
// runs (by the player, or by the headless clock command), and one long sleep would miss that.
constexpr std::int64_t WatchSliceTicks = TicksPerSecond;

const TableSystem& TableSet() { return SystemRegistry::Get<TableSystem>(); }

// Start of the block of 100 equipment ids for one slot and rarity. Slot 2 with rarity 3 gives
// 10000 + 2000 + 300 = 12300, so its items have the ids 12300 to 12399. The table check and
// GetRandomIdPool both build on this, so the numbering of the table and of the two enums must stay
// in step.
int PoolKey(EEquipmentSlotType slot, ERarityType rarity) {
    return 10000 + 1000 * static_cast<int>(slot) + 100 * static_cast<int>(rarity);
}

// A sum can only overflow when both numbers have the same sign, so the sign of b alone tells which
// limit to return.
std::int64_t SaturatingAdd(std::int64_t a, std::int64_t b) {
    std::int64_t result = 0;
    if (!__builtin_add_overflow(a, b, &result)) return result;
    return b > 0 ? std::numeric_limits<std::int64_t>::max() : std::numeric_limits<std::int64_t>::min();
}

std::string Str(long long value) { return std::to_string(value); }

// (rarity, the first level that draws it) for every rarity with a positive weight at some level.
using Drawable = std::vector<std::pair<int, int>>;

// Collects problems instead of stopping at the first, so one failed start names them together. The
// returned list tells CheckPools which rarities need items.
Drawable CheckLevels(const ForgeLevelTable& levels, const ForgeWeight_RarityTable& weights,
                     const ForgeWeight_LevelTable& itemLevels, std::vector<std::string>& problems) {
    Drawable drawable;
    if (levels.GetKeys().empty()) problems.push_back("ForgeLevelTable has no level");
    for (int level : levels.GetKeys()) {
        const ForgeLevelData* row = levels.GetData(level);
        if (!itemLevels.GetData(level))
            problems.push_back("forge level " + Str(level) + " has no ForgeWeight_LevelTable row");
        const ForgeWeight_RarityData* rates = weights.GetData(row->Weight_rarity());
        if (!rates) {
            problems.push_back("forge level " + Str(level) + ": Weight_rarity " + Str(row->Weight_rarity()) +
                               " has no ForgeWeight_RarityTable row");
            // Without weights this level adds no rarity to the list, and the next level can still
            // be checked.
            continue;
        }
        bool any = false;
        for (std::size_t r = 0; r < rates->RateList().size(); ++r) {
            if (rates->RateList()[r] <= 0) continue;
            any = true;
            // The position in RateList is the rarity number; SetTable reads the list the same way.
            const int rarity = static_cast<int>(r);
            // A rarity is kept once, with the level that first drew it, so CheckPools reports a
            // missing pool once and not again for each further level.
            if (std::none_of(drawable.begin(), drawable.end(),
                             [&](const auto& d) { return d.first == rarity; }))
                drawable.emplace_back(rarity, level);
        }
        if (!any) problems.push_back("forge level " + Str(level) + " has no positive rarity weight");
    }
    return drawable;
}

void CheckSlots(const EquipmentSlotTable& slots, const EquipmentStatTable& stats,
                std::vector<std::string>& problems) {
    for (int slot = 0; slot < ForgedSlotCount; ++slot) {
        const EquipmentSlotData* row = slots.GetData(slot);
        if (!row) {
            problems.push_back("EquipmentSlotTable has no row for slot " + Str(slot));
            continue;
        }
        for (const auto* list : {&row->MainStat(), &row->SubStat()})
            for (int id : *list)
                if (!stats.GetData(id))
                    problems.push_back("slot " + Str(slot) + " lists stat " + Str(id) +
                                       ", which has no EquipmentStatTable row");
    }
}

// Tests each drawable rarity against each forged slot, because the two are drawn independently and
// any pairing can come up. A rarity whose weight is zero on each level may therefore lack items
// without failing the start.
void CheckPools(const Drawable& drawable, const EquipmentTable& equipment, const RarityTable& rarities,
                std::vector<std::string>& problems) {
    const auto& keys = equipment.GetKeys();
    for (const auto& [rarity, level] : drawable) {
        if (!rarities.GetData(rarity))
            problems.push_back("forge level " + Str(level) + " draws rarity " + Str(rarity) +
                               ", which has no RarityTable row");
        for (int slot = 0; slot < ForgedSlotCount; ++slot) {
            const int base = PoolKey(static_cast<EEquipmentSlotType>(slot), static_cast<ERarityType>(rarity));
            if (std::none_of(keys.begin(), keys.end(), [base](int k) { return k >= base && k < base + 100; }))
                problems.push_back("forge level " + Str(level) + " can draw rarity " + Str(rarity) +
                                   " for slot " + Str(slot) + ", but EquipmentTable has no id in [" +
                                   Str(base) + ", " + Str(base + 99) + "]");
        }
    }
}

} // namespace

// The watch coroutine works through this object, so it is cancelled before the members go away.
ForgeSystem::~ForgeSystem() { StopWatch(); }

ForgeDTO ForgeSystem::CreateDefault() { return ForgeDTO{}; }

// The order matters. CheckTables throws before RepairRecord reads tables it needs, and
// RepairRecord settles the level before a timer can raise it. EquipmentSystem must already have
// indexed its items, or the pending ids would look lost and be dropped.
void ForgeSystem::Init() {
    _rarityProbs = TableSet().GetTable<ForgeWeight_RarityTable>();
    BuildSlotTable();
    CheckTables();
    RepairRecord();
    _initializing = true;
    TryCompleteLevelUp();
    _initializing = false;
    // TryCompleteLevelUp calls SetTable only when it raises the level, so this call covers a start
    // without a finished upgrade.
    SetTable(_data->Level);
    SetUpRedDots();
}

void ForgeSystem::BuildSlotTable() {
    // Equal weights give each of the seven forged slots a chance of 1 in 7, and the weight of 0
    // keeps wings out of the draw.
    _slotTable = AliasMethod::Build<EEquipmentSlotType>({{EEquipmentSlotType::Weapon, 1},
                                                         {EEquipmentSlotType::Helmet, 1},
                                                         {EEquipmentSlotType::Boots, 1},
                                                         {EEquipmentSlotType::Gloves, 1},
                                                         {EEquipmentSlotType::Robe, 1},
                                                         {EEquipmentSlotType::Ring, 1},
                                                         {EEquipmentSlotType::Pendant, 1},
                                                         {EEquipmentSlotType::Wing, 0}});
}

void ForgeSystem::CheckTables() const {
    const Brimhold::Tables* set = TableSet().Set();
    const std::vector<std::string> problems =
        set ? FindTableProblems(*set) : std::vector<std::string>{"the table set is not loaded"};
    if (problems.empty()) return;
    std::string message = "[ForgeSystem] the forge tables are incomplete:";
    for (const auto& problem : problems) message += "\n  " + problem;
    throw std::runtime_error(message);
}

std::vector<std::string> ForgeSystem::FindTableProblems(const Brimhold::Tables& tables) {
    const auto* levels = tables.GetTable<ForgeLevelTable>();
    const auto* weights = tables.GetTable<ForgeWeight_RarityTable>();
    const auto* itemLevels = tables.GetTable<ForgeWeight_LevelTable>();
    const auto* equipment = tables.GetTable<EquipmentTable>();
    const auto* slots = tables.GetTable<EquipmentSlotTable>();
    const auto* stats = tables.GetTable<EquipmentStatTable>();
    const auto* rarities = tables.GetTable<RarityTable>();
    // The checks below take references, so one missing table ends the search here instead of being
    // listed beside other problems.
    if (!levels || !weights || !itemLevels || !equipment || !slots || !stats || !rarities)
        return {
            "the table set lacks one of ForgeLevelTable, ForgeWeight_RarityTable, ForgeWeight_LevelTable, "
            "EquipmentTable, EquipmentSlotTable, EquipmentStatTable, RarityTable"};
    std::vector<std::string> problems;
    const auto drawable = CheckLevels(*levels, *weights, *itemLevels, problems);
    CheckSlots(*slots, *stats, problems);
    CheckPools(drawable, *equipment, *rarities, problems);
    return problems;
}

void ForgeSystem::RepairRecord() {
    // Runs first, since HasNextLevel below looks at the level after the saved one and needs a
    // level that exists.
    RepairLevel();
    _data->Upgrade = std::max(_data->Upgrade, 0);
    _data->UpgradeEndTime = std::max<std::int64_t>(_data->UpgradeEndTime, 0);
    _data->AutoSet.clear();
    if (_data->UpgradeEndTime != 0 && !HasNextLevel()) {
        // A timer on the highest level could never complete; presses start again if a level is added.
        Engine::Log::Warning("[ForgeSystem] an upgrade timer runs on the highest forge level; it is dropped");
        _data->Upgrade = 0;
        _data->UpgradeEndTime = 0;
    }
    DropLostPendingItems();
}

void ForgeSystem::RepairLevel() {
    const auto* levels = TableSet().GetTable<ForgeLevelTable>();
    if (levels->GetData(_data->Level)) return;
    // A save from a build with more levels, or a damaged number: carry on at the nearest level.
    const long long saved = _data->Level;
    // The list has a first key because CheckTables refuses an empty ForgeLevelTable. With levels 1
    // to 10 and a saved 14, the loop ends at 10; on a tie the key listed first stays. The
    // difference is taken in long long, so an extreme saved number cannot overflow it.
    int nearest = levels->GetKeys().front();
    for (int key : levels->GetKeys())
        if (std::abs(key - saved) < std::abs(nearest - saved)) nearest = key;
    Engine::Log::Warning("[ForgeSystem] saved forge level " + Str(saved) + " has no row; using level " +
                         Str(nearest));
    _data->Level = nearest;
}

void ForgeSystem::DropLostPendingItems() {
    // A pending id the inventory lost (or listed twice) would show an item that is not there.
    auto& equipment = SystemRegistry::Get<EquipmentSystem>();
    std::unordered_set<int> seen;
    const std::size_t before = _data->Slots.size();
    // The insert fails on the second sight of an id, so the first copy keeps its place: 5, 7, 5
    // becomes 5, 7 when the inventory holds both.
    std::erase_if(_data->Slots, [&](int id) { return !equipment.Contains(id) || !seen.insert(id).second; });
    if (_data->Slots.size() == before) return;
    Engine::Log::Warning("[ForgeSystem] dropped " +
                         Str(static_cast<long long>(before - _data->Slots.size())) +
                         " pending item(s) that the inventory does not hold");
    MarkDirty(SavePriority::Deferred);
}

void ForgeSystem::SetTable(int level) {
    // Emptied first, so a level without weights does not go on forging with those of the level
    // before; CanForge then sees an invalid table and refuses.
    _rarityTable = {};
    _itemLevels = TableSet().GetTable<ForgeWeight_LevelTable>()->GetData(level);
    const ForgeLevelData* row = TableSet().GetTable<ForgeLevelTable>()->GetData(level);
    const ForgeWeight_RarityData* rates =
        row && _rarityProbs ? _rarityProbs->GetData(row->Weight_rarity()) : nullptr;
    if (!rates) {
        Engine::Log::Error("[ForgeSystem] forge level " + Str(level) +
                           " has no rarity weights; the forge is idle");
        return;
    }
    std::vector<std::pair<ERarityType, std::int32_t>> weighted;
    weighted.reserve(rates->RateList().size());
    for (std::size_t i = 0; i < rates->RateList().size(); ++i)
        weighted.emplace_back(static_cast<ERarityType>(i), rates->RateList()[i]);
    _rarityTable = AliasMethod::Build(weighted);
}

// ---- forging ----

bool ForgeSystem::CanForge(int amount) const {
    // An amount of 0 or less is treated as 1, so the answer is still false when no instance id is
    // left.
    return _rarityTable.IsValid() && _itemLevels &&
           SystemRegistry::Get<EquipmentSystem>().HasFreeInstanceIds(std::max(amount, 1));
}

// Stops at the first item that cannot be made and keeps those already forged. OnForged reports the
// number really made, which can be below amount or 0, and both events are raised once per batch,
// after the loop.
void ForgeSystem::Forge(int amount) {
    int forged = 0;
    for (int i = 0; i < amount; ++i) {
        if (!ForgeOne()) break;
        ++forged;
    }
    MarkDirty(SavePriority::Deferred);
    OnForged.Invoke(forged);
    RaiseSlotsChanged();
}

bool ForgeSystem::ForgeOne() {
    auto& equipment = SystemRegistry::Get<EquipmentSystem>();
    // Asked again for each item, because a batch can use up the last instance id halfway; without
    // it the Add below would throw out of Forge.
    if (!CanForge()) {
        Engine::Log::Error(
            equipment.HasFreeInstanceIds()
                ? "[ForgeSystem] forge level " + Str(_data->Level) + " has no tables to forge from"
                : std::string("[ForgeSystem] every item instance id has been used; nothing is forged"));
        return false;
    }
    const EEquipmentSlotType slot = PickSlot();
    const ERarityType rarity = AliasMethod::Sample(_rarityTable);
    const std::vector<int>& pool = GetRandomIdPool(slot, rarity);
    if (pool.empty()) {
        // The start-up check rules this out; never index an empty pool all the same.
        Engine::Log::Error("[ForgeSystem] no equipment id for slot " + Str(static_cast<int>(slot)) +
                           " and rarity " + Str(static_cast<int>(rarity)));
        return false;
    }
    const int id = RandomUtil::GetRandomInList(pool);
    const int level = RandomUtil::GetTriangularDistribution(_itemLevels->MinLevel(), _itemLevels->MaxLevel(),
                                                            _itemLevels->ModeLevel());
    // The inventory takes the item before the slot list names it, so a listener never receives a
    // pending id that has no item yet.
    const int instanceId = equipment.Add(id, level, RollStats(slot, rarity, level));
    _data->Slots.push_back(instanceId);
    return true;
}

// An empty loadout slot comes before chance: the first unworn one in EnsureSlotOrder is returned,
// and the even draw starts once they are all filled. Forging does not equip, so a batch of 5 with
// only the helmet missing gives five helmets.
EEquipmentSlotType ForgeSystem::PickSlot() const {
    const auto& loadout = SystemRegistry::Get<LoadoutSystem>();
    for (EEquipmentSlotType slot : EnsureSlotOrder) {
        // Wings have no forged items, so an unworn wing slot must not be returned; it would lead
        // to an empty pool each time.
        if (slot == EEquipmentSlotType::Wing) continue;
        int equipped = 0;
        if (!loadout.TryGet(slot, equipped)) return slot;
    }
    return AliasMethod::Sample(_slotTable);
}

const std::vector<int>& ForgeSystem::GetRandomIdPool(EEquipmentSlotType slot, ERarityType rarity) {
    const int key = PoolKey(slot, rarity);
    auto it = _randomIdPool.find(key);
    // The table is scanned once for each slot and rarity, and later rolls reuse the stored list.
    // An empty result is stored too.
    if (it != _randomIdPool.end()) return it->second;
    std::vector<int> pool;
    pool.reserve(10);
    for (int id : TableSet().GetTable<EquipmentTable>()->GetKeys())
        if (id >= key && id < key + 100) pool.push_back(id);
    return _randomIdPool.emplace(key, std::move(pool)).first->second;
}

// Main stats are all rolled, then up to the drawn number of sub stats. A stat id without a row is
// skipped, so the result can be shorter than planned.
std::vector<StatEntry> ForgeSystem::RollStats(EEquipmentSlotType slot, ERarityType rarity, int level) const {
    const EquipmentSlotData* row = TableSet().GetTable<EquipmentSlotTable>()->GetData(static_cast<int>(slot));
    int need = DrawSubStatCount(rarity);
    std::vector<StatEntry> stats;
    if (!row) return stats;
    for (int statId : row->MainStat())
        if (auto stat = RollStat(statId, level, slot)) stats.push_back(*stat);
    // Selection sampling: each sub stat at most once, in list order, need of them in all.
    const auto& subStats = row->SubStat();
    int left = static_cast<int>(subStats.size());
    for (std::size_t i = 0; i < subStats.size() && need > 0; ++i) {
        // The chance is what is still needed over what is still unseen. For 2 out of 4, the first
        // stat has 2/4; the next has 1/3 if it was taken and 2/3 if not. Two misses leave 2/2, so
        // the count is still reached. left is at least 1 here, as it starts at the list size and
        // drops once per pass.
        const float chance = static_cast<float>(need) / static_cast<float>(left);
        --left;
        if (!RandomUtil::GetResult(chance)) continue;
        if (auto stat = RollStat(subStats[i], level, slot)) stats.push_back(*stat);
        // Counts a chosen stat even when RollStat found no row for it, so no other stat takes its
        // place.
        --need;
    }
    return stats;
}

// Makes MaxStatCount separate tries at StatChance, so the result lies between 0 and that maximum:
// 4 tries at one half give 2 on average. The number of sub stats in the slot's list is not
// considered here.
int ForgeSystem::DrawSubStatCount(ERarityType rarity) const {
    const RarityData* row = TableSet().GetTable<RarityTable>()->GetData(static_cast<int>(rarity));
    if (!row) return 0;
    int count = 0;
    for (int i = 0; i < row->MaxStatCount(); ++i)
        if (RandomUtil::GetResult(row->StatChance())) ++count;
    return count;
}

std::optional<StatEntry> ForgeSystem::RollStat(int statId, int level, EEquipmentSlotType slot) {
    const EquipmentStatData* row = TableSet().GetTable<EquipmentStatTable>()->GetData(statId);
    if (!row) return std::nullopt;
    return StatEntry(row->StatType(), StatUtil::GetValue(*row, level, slot), row->ModifierType(),
                     row->IsPercent());
}

// Takes the id off the pending list only; the item itself stays in the inventory until
// EquipmentSystem removes it.
void ForgeSystem::RemoveSlot(int instanceId) {
    auto& slots = _data->Slots;
    auto it = std::find(slots.begin(), slots.end(), instanceId);
    if (it == slots.end()) return;
    slots.erase(it);
    MarkDirty(SavePriority::Deferred);
    RaiseSlotsChanged();
}

// Swaps the id in place, so the other pending items keep their positions. The new id is not
// checked here: it must name an item the inventory holds and not be pending already, or
// DropLostPendingItems removes the extra entry at the next start.
void ForgeSystem::ChangeSlot(int instanceId, int newInstanceId) {
    auto& slots = _data->Slots;
    auto it = std::find(slots.begin(), slots.end(), instanceId);
    if (it == slots.end()) return;
    *it = newInstanceId;
    MarkDirty(SavePriority::Deferred);
    RaiseSlotsChanged();
}

void ForgeSystem::RaiseSlotsChanged() {
    // A copy: a handler that sells or equips changes the list while the others still read it.
    const std::vector<std::int32_t> slots = _data->Slots;
    OnForgeSlotChanged.Invoke(slots);
}

// ---- level-up ----

std::int64_t ForgeSystem::NowTicks() const { return SystemRegistry::Get<TimeSystem>().NowTicks(); }

bool ForgeSystem::IsUpgradeComplete() const {
    return _data->UpgradeEndTime > 0 && NowTicks() >= _data->UpgradeEndTime;
}

const ForgeLevelData* ForgeSystem::CurrentLevelData() const {
    return TableSet().GetTable<ForgeLevelTable>()->GetData(_data->Level);
}

bool ForgeSystem::HasNextLevel() const {
    // The limit is tested first because Level + 1 would overflow at the largest int32.
    return _data->Level < std::numeric_limits<std::int32_t>::max() &&
           TableSet().GetTable<ForgeLevelTable>()->GetData(_data->Level + 1) != nullptr;
}

// Counts one press, and the press that reaches UpgradeCount starts the timer: with a count of 3,
// two presses only add up and the third sets the end time. Gold is neither checked nor taken in
// this method.
void ForgeSystem::Upgrade() {
    if (!CanAccumulate()) return;
    const ForgeLevelData* row = CurrentLevelData();
    // On the highest level a timer would lead to a level without tables.
    if (!row || !HasNextLevel()) return;
    if (_data->Upgrade < std::numeric_limits<std::int32_t>::max()) ++_data->Upgrade;
    if (_data->Upgrade >= row->UpgradeCount())
        _data->UpgradeEndTime =
            SaturatingAdd(NowTicks(), static_cast<std::int64_t>(row->UpgradeDuration()) * TicksPerMinute);
    MarkDirty(SavePriority::Deferred);
    // The subscription made in SetUpRedDots answers this by refreshing the badges and starting the
    // watch on a new timer.
    OnUpgradeChanged.Invoke(_data->Upgrade);
}

// Raises the level by one at most per call, and returns false while no timer is set, while it
// still runs, or when no next level exists.
bool ForgeSystem::TryCompleteLevelUp() {
    if (_data->UpgradeEndTime == 0) return false;
    if (NowTicks() < _data->UpgradeEndTime) return false;
    if (!HasNextLevel()) return false;
    _data->Upgrade = 0;
    // Cleared before OnLevelUp is raised, so a handler that calls this method again finds no timer
    // and cannot gain a second level.
    _data->UpgradeEndTime = 0;
    ++_data->Level;
    // Loads the weights of the new level before anyone hears of it, so a handler that forges
    // already draws from them.
    SetTable(_data->Level);
    MarkDirty(SavePriority::Deferred);
    // During Init nobody listens yet: the start-up sequence raises it once its listeners are in.
    if (_initializing)
        _levelUpsFoundAtStart.push_back(_data->Level);
    else
        OnLevelUp.Invoke(_data->Level);
    return true;
}

void ForgeSystem::RaiseLevelUpsFoundAtStart() {
    std::vector<int> levels;
    levels.swap(_levelUpsFoundAtStart); // cleared first: never raised twice
    for (int level : levels) OnLevelUp.Invoke(level);
}

void ForgeSystem::ReduceUpgradeTime(int minutes) {
    if (_data->UpgradeEndTime == 0) return;
    const std::int64_t now = NowTicks();
    const std::int64_t end =
        SaturatingAdd(_data->UpgradeEndTime, -static_cast<std::int64_t>(minutes) * TicksPerMinute);
    // The end never moves before now: with 45 minutes left, taking off 10 leaves 35, while taking
    // off 60 makes the timer due at once. The level itself rises only when TryCompleteLevelUp
    // runs.
    _data->UpgradeEndTime = std::max(end, now);
    MarkDirty(SavePriority::Deferred);
    RefreshAndReschedule();
}

void ForgeSystem::CompleteUpgradeNow() {
    if (_data->UpgradeEndTime == 0) return;
    // Sets the end to now rather than 0, because 0 means no timer and the finished upgrade would
    // be lost.
    _data->UpgradeEndTime = NowTicks();
    MarkDirty(SavePriority::Deferred);
    RefreshAndReschedule();
}

// ---- badges and the timer watch ----

void ForgeSystem::SetUpRedDots() {
    auto& redDots = SystemRegistry::Get<ReddotSystem>();
    redDots.RegisterNode(UpgradePath);
    redDots.RegisterNode(SkipPath);
    redDots.RegisterNode(CompletePath);
    // A press can start the timer and a level-up clears it, so both restart the watch. Gold
    // affects only the press badge, so its handler below refreshes and leaves the watch running.
    OnUpgradeChanged.Subscribe([this](int) { RefreshAndReschedule(); });
    OnLevelUp.Subscribe([this](int) { RefreshAndReschedule(); });
    SystemRegistry::Get<CurrencySystem>().OnCurrencyChanged.Subscribe(ECurrencyType::Gold,
                                                                      [this](int) { RefreshRedDots(); });
    // Must be set before the call below, as RefreshRedDots does nothing until the nodes are
    // registered.
    _redDotsReady = true;
    RefreshAndReschedule();
}

void ForgeSystem::RefreshRedDots() {
    if (!_redDotsReady) return;
    const std::int64_t now = NowTicks();
    const std::int64_t end = _data->UpgradeEndTime;
    const ForgeLevelData* row = CurrentLevelData();
    const bool canPress =
        CanAccumulate() && HasNextLevel() && row &&
        SystemRegistry::Get<CurrencySystem>().Get(ECurrencyType::Gold) >= row->UpgradeCost();
    const bool complete = end > 0 && now >= end;
    // Shuts out a finished timer, so the skip and complete badges are never lit together. The
    // limit is strict: with exactly SkipThresholdTicks left the badge is still off.
    const bool canSkip = end > 0 && !complete && end - now < SkipThresholdTicks;
    auto& redDots = SystemRegistry::Get<ReddotSystem>();
    redDots.SetLeafValue(UpgradePath, canPress ? 1 : 0);
    redDots.SetLeafValue(SkipPath, canSkip ? 1 : 0);
    redDots.SetLeafValue(CompletePath, complete ? 1 : 0);
}

// Stops the old watch before starting another, so at most one is active however often the timer
// changes. No watch is started without a running timer or a current scheduler; the badges then
// change only when something else refreshes them.
void ForgeSystem::RefreshAndReschedule() {
    RefreshRedDots();
    StopWatch();
    if (_data->UpgradeEndTime == 0 || IsUpgradeComplete()) return;
    if (!Engine::Scheduler::HasCurrent()) return;
    // A new source each time, since a cancelled one would stop the next watch as well.
    _redDotCts.emplace();
    WatchAsync(_redDotCts->Token()).Forget();
}

void ForgeSystem::StopWatch() {
    if (!_redDotCts) return;
    _redDotCts->Cancel();
    _redDotCts.reset();
}

Engine::Task<void> ForgeSystem::WatchAsync(Engine::CancellationToken token) {
    // Wakes when the timer crosses "30 minutes left" and when it ends. Each wait is re-measured
    // against the wall clock, so a clock set back never lights the badges early.
    for (;;) {
        // Read again on each pass, so a changed end time is used in the next wait.
        const std::int64_t end = _data->UpgradeEndTime;
        const std::int64_t now = NowTicks();
        if (end == 0 || now >= end) co_return;
        const std::int64_t skipFrom = end - SkipThresholdTicks;
        const std::int64_t target = now < skipFrom ? skipFrom : end;
        // With 45 minutes left the target is 15 minutes off, but the wait is cut to one second;
        // with 0.4 seconds left it is 0.4.
        const std::int64_t wait = std::min(target - now, WatchSliceTicks);
        co_await Engine::Delay(static_cast<double>(wait) / static_cast<double>(TicksPerSecond),
                               Engine::Clock::Real, token);
        // Calls the plain refresh, because RefreshAndReschedule would cancel this very watch.
        // After the last wait this lights the complete badge, and the next pass then ends the
        // loop.
        RefreshRedDots();
    }
}

} // namespace Brimhold
