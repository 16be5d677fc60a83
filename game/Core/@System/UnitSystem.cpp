/*
 * Keeps the player's owned units in a saved list and finds them by id through an index beside it.
 * Adding, levelling up or marking a unit seen changes the record, marks it for saving and then
 * raises OnInventoryChanged, which recomputes the red dots. Runtime data is built on demand from
 * the table rows and cached per id and level. Init must run first, because lookups go through the
 * index it builds.
 */
#include "Core/@System/UnitSystem.hpp"
#include "Core/@System/CurrencySystem.hpp"
#include "Core/@System/RedDot/ReddotSystem.hpp"
#include "Core/@System/SystemRegistry.hpp"
#include "Core/Table/Scripts/TableSystem.hpp"
#include "Core/Table/Tables/UnitTable.hpp"
#include "Core/Table/Tables/UnitUpgradeTable.hpp"
#include "Models/RuntimeData/RuntimeUnitData.hpp"
#include "platform/Log.hpp"
#include <limits>
#include <set>

namespace Brimhold {

namespace {

// Id 3 at level 7 gives 307. Keys stay distinct only for levels 0 to 99: id 3 at level 100 would
// share 400 with id 4 at level 0.
constexpr std::int64_t CacheKey(int id, std::int64_t level) {
    return static_cast<std::int64_t>(id) * 100 + level;
}

const UnitTable* UnitRows() { return SystemRegistry::Get<TableSystem>().GetTable<UnitTable>(); }

} // namespace

UnitInventoryDTO UnitSystem::CreateDefault() {
    UnitInventoryDTO record;
    record.Higher = Enums::ERarityType::Common;
    return record;
}

void UnitSystem::Init() {
    _packs.clear();
    // Positions are stored rather than pointers, because a later push_back may move the items. If
    // a saved id occurs twice, the later entry is the one found.
    for (std::size_t i = 0; i < _data->Items.size(); ++i) _packs[_data->Items[i].Id] = i;
    SetUpRedDots();
}

bool UnitSystem::Add(int id) {
    if (Find(id)) return false;
    const UnitData* row = Row(id);
    if (!row) {
        Engine::Log::Warning("[UnitSystem] unit " + std::to_string(id) + " has no UnitTable row; not added");
        return false;
    }
    _data->Items.push_back(UnitContainer{id, 0, false});
    _packs[id] = _data->Items.size() - 1;
    // The result is dropped: the call fills the cache for level 0 and warns now if that level has
    // no upgrade row.
    Get(id, 0);
    if (static_cast<int>(_data->Higher) < static_cast<int>(row->Rarity())) _data->Higher = row->Rarity();
    MarkDirty(SavePriority::Deferred);
    // Raised last, so the red-dot listener already finds the new unit in the list and the index.
    OnInventoryChanged.Invoke();
    return true;
}

// Takes no currency and does not look at the balance; CanLevelUp answers whether the shards
// suffice.
bool UnitSystem::LevelUp(int id) {
    UnitContainer* pack = Find(id);
    if (!pack) return false;
    // Refused before anything changes: a level without its row would break every later read.
    if (!UpgradeRow(id, static_cast<std::int64_t>(pack->Level) + 1)) {
        Engine::Log::Warning("[UnitSystem] unit " + std::to_string(id) + " has no upgrade row for level " +
                             std::to_string(static_cast<std::int64_t>(pack->Level) + 1) +
                             "; the level stays " + std::to_string(pack->Level));
        return false;
    }
    ++pack->Level;
    MarkDirty(SavePriority::Deferred);
    OnInventoryChanged.Invoke();
    return true;
}

void UnitSystem::MarkSeen(int id) {
    UnitContainer* pack = Find(id);
    if (!pack || pack->Seen) return;
    pack->Seen = true;
    MarkDirty(SavePriority::Deferred);
    OnInventoryChanged.Invoke();
}

// An unowned unit still fills data, at level 0, while the result is false, so false does not mean
// that data is null. Id -1 and missing rows leave it null.
bool UnitSystem::TryGet(int id, std::shared_ptr<const RuntimeUnitData>& data) {
    data = nullptr;
    if (id == -1) return false;
    const UnitContainer* pack = Find(id);
    data = Get(id, pack ? pack->Level : 0);
    return pack && data;
}

// The price comes from the current level's row, but the next level's row must exist too: going
// from level 3 to 4, row 3 gives the cost and row 4 only has to be there.
bool UnitSystem::CanLevelUp(int id) const {
    const UnitContainer* pack = Find(id);
    if (!pack) return false;
    const UnitUpgradeData* current = UpgradeRow(id, pack->Level);
    if (!current || !UpgradeRow(id, static_cast<std::int64_t>(pack->Level) + 1)) return false;
    const UnitData* row = Row(id);
    return row && SystemRegistry::Get<CurrencySystem>().Get(row->Shard()) >= current->UpgradeCost();
}

bool UnitSystem::HasAnyUpgradable() const {
    for (const UnitContainer& pack : _data->Items)
        if (CanLevelUp(pack.Id)) return true;
    return false;
}

std::string UnitSystem::InventoryRedDotPath(int id) {
    return "Root/Loadout/Unit/Inventory/" + std::to_string(id);
}

// The pointer goes into the item list and holds only until the next Add, which may reallocate it.
UnitContainer* UnitSystem::Find(int id) {
    auto it = _packs.find(id);
    return it == _packs.end() ? nullptr : &_data->Items[it->second];
}

const UnitContainer* UnitSystem::Find(int id) const {
    auto it = _packs.find(id);
    return it == _packs.end() ? nullptr : &_data->Items[it->second];
}

std::shared_ptr<const RuntimeUnitData> UnitSystem::Get(int id, int level) {
    const std::int64_t key = CacheKey(id, level);
    if (auto it = _units.find(key); it != _units.end()) return it->second;
    std::shared_ptr<const RuntimeUnitData> data;
    if (Row(id) && UpgradeRow(id, level)) {
        data = std::make_shared<const RuntimeUnitData>(id, level);
    } else {
        // Remembered as missing, so the warning comes once per id and level.
        Engine::Log::Warning("[UnitSystem] unit " + std::to_string(id) + " at level " +
                             std::to_string(level) + " has no UnitTable or UnitUpgradeTable row");
    }
    _units.emplace(key, data);
    return data;
}

const UnitData* UnitSystem::Row(int id) {
    const UnitTable* table = UnitRows();
    return table ? table->GetData(id) : nullptr;
}

const UnitUpgradeData* UnitSystem::UpgradeRow(int id, std::int64_t level) {
    const std::int64_t key = CacheKey(id, level);
    // Checked in 64 bits before the cast below, so an oversized key finds no row instead of
    // wrapping round to another one.
    if (level < 0 || key < std::numeric_limits<int>::min() || key > std::numeric_limits<int>::max())
        return nullptr;
    const auto* table = SystemRegistry::Get<TableSystem>().GetTable<UnitUpgradeTable>();
    return table ? table->GetData(static_cast<int>(key)) : nullptr;
}

void UnitSystem::SetUpRedDots() {
    auto& redDots = SystemRegistry::Get<ReddotSystem>();
    // A set, so units sharing one shard currency lead to a single subscription.
    std::set<Enums::ECurrencyType> shards;
    if (const UnitTable* table = UnitRows()) {
        for (const auto& row : table->DataList()) {
            if (!row) continue;
            redDots.RegisterNode(InventoryRedDotPath(row->Id()));
            shards.insert(row->Shard());
        }
    }
    redDots.RegisterNode(UpgradePath);
    EvaluateRedDots();
    OnInventoryChanged.Subscribe([this] { EvaluateRedDots(); });
    auto& wallet = SystemRegistry::Get<CurrencySystem>();
    for (Enums::ECurrencyType shard : shards)
        wallet.OnCurrencyChanged.Subscribe(shard, [this](int) { EvaluateRedDots(); });
}

void UnitSystem::EvaluateRedDots() {
    auto& redDots = SystemRegistry::Get<ReddotSystem>();
    if (const UnitTable* table = UnitRows()) {
        for (const auto& row : table->DataList()) {
            if (!row) continue;
            const UnitContainer* pack = Find(row->Id());
            const bool fresh = pack && !pack->Seen;
            // An unowned unit gets 0, as CanLevelUp is false without an entry.
            redDots.SetLeafValue(InventoryRedDotPath(row->Id()), fresh || CanLevelUp(row->Id()) ? 1 : 0);
        }
    }
    redDots.SetLeafValue(UpgradePath, HasAnyUpgradable() ? 1 : 0);
}

} // namespace Brimhold
