/*
 * Manages the owned items of one kind, skills or units, with the traits class supplying the
 * tables, record and names. Items live in the saved record, and _packs maps an id to its position
 * there, so Init must build that index before lookups work. Changes mark the record dirty and then
 * raise OnInventoryChanged, which re-evaluates the red dots; shard balance changes do the same.
 */
#include "Core/@System/CollectionSystem.hpp"
#include "Core/@System/CurrencySystem.hpp"
#include "Core/@System/RedDot/ReddotSystem.hpp"
#include "Core/@System/SkillSystem.hpp"
#include "Core/@System/SystemRegistry.hpp"
#include "Core/@System/UnitSystem.hpp"
#include "Core/Table/Scripts/TableSystem.hpp"
#include "Core/Table/Tables/SkillTable.hpp"
#include "Core/Table/Tables/SkillUpgradeTable.hpp"
#include "Core/Table/Tables/UnitTable.hpp"
#include "Core/Table/Tables/UnitUpgradeTable.hpp"
#include "Models/RuntimeData/RuntimeSkillData.hpp"
#include "Models/RuntimeData/RuntimeUnitData.hpp"
#include "platform/Log.hpp"
#include <limits>
#include <set>

namespace Brimhold {

namespace {

// Joins id and level into one number, also used as the upgrade table's row id: id 12 at level 3
// gives 1203. Keys are distinct only for levels 0 to 99, as id 12 at level 100 would equal id 13
// at level 0. Widening the id first keeps the product from overflowing int.
constexpr std::int64_t CacheKey(int id, std::int64_t level) {
    return static_cast<std::int64_t>(id) * 100 + level;
}

// Null when the table system has no such table, which the callers check.
template <class TTraits>
const typename TTraits::RowTable* Rows() {
    return SystemRegistry::Get<TableSystem>().GetTable<typename TTraits::RowTable>();
}

} // namespace

template <class TTraits>
typename TTraits::Record CollectionSystem<TTraits>::CreateDefault() {
    Record record;
    record.Higher = Enums::ERarityType::Common;
    return record;
}

// Positions are stored rather than pointers because push_back in Add may move the containers; they
// hold only while nothing is removed or reordered. The index comes before the red dots, whose
// evaluation looks items up through it.
template <class TTraits>
void CollectionSystem<TTraits>::Init() {
    _packs.clear();
    for (std::size_t i = 0; i < Items().size(); ++i) _packs[Items()[i].Id] = i;
    SetUpRedDots();
}

template <class TTraits>
bool CollectionSystem<TTraits>::Add(int id) {
    if (Find(id)) return false;
    const Row* row = FindRow(id);
    if (!row) {
        Engine::Log::Warning(Subject(id) + " has no " + TTraits::RowTableName + " row; not added");
        return false;
    }
    this->_data->Items.push_back(Container{id, 0, false});
    _packs[id] = Items().size() - 1;
    // The result is dropped: the call fills the cache, and warns now if the level 0 upgrade row is
    // missing. The item stays added either way.
    Get(id, 0);
    // Only ever raised, so it holds the highest rarity value added so far.
    auto& higher = this->_data->Higher;
    if (static_cast<int>(higher) < static_cast<int>(row->Rarity())) higher = row->Rarity();
    this->MarkDirty(SavePriority::Deferred);
    OnInventoryChanged.Invoke();
    return true;
}

// Raises the level without checking or charging the shard balance; CanLevelUp does the checking.
template <class TTraits>
bool CollectionSystem<TTraits>::LevelUp(int id) {
    Container* pack = Find(id);
    if (!pack) return false;
    // Refused before anything changes: a level without its row would break every later read.
    const std::int64_t next = static_cast<std::int64_t>(pack->Level) + 1;
    if (!FindUpgradeRow(id, next)) {
        Engine::Log::Warning(Subject(id) + " has no upgrade row for level " + std::to_string(next) +
                             "; the level stays " + std::to_string(pack->Level));
        return false;
    }
    ++pack->Level;
    this->MarkDirty(SavePriority::Deferred);
    OnInventoryChanged.Invoke();
    return true;
}

// An unknown or already seen item returns early, so repeated calls cause no save and no event.
template <class TTraits>
void CollectionSystem<TTraits>::MarkSeen(int id) {
    Container* pack = Find(id);
    if (!pack || pack->Seen) return;
    pack->Seen = true;
    this->MarkDirty(SavePriority::Deferred);
    OnInventoryChanged.Invoke();
}

// For an item not owned, the result is false but data still receives the level 0 form when its
// rows exist. An id of -1 returns before the lookup and so logs no warning.
template <class TTraits>
bool CollectionSystem<TTraits>::TryGet(int id, std::shared_ptr<const Runtime>& data) {
    data = nullptr;
    if (id == -1) return false;
    const Container* pack = Find(id);
    data = Get(id, pack ? pack->Level : 0);
    return pack && data;
}

template <class TTraits>
bool CollectionSystem<TTraits>::CanLevelUp(int id) const {
    const Container* pack = Find(id);
    if (!pack) return false;
    // The cost of a step sits on the row of the level being left: for id 12 at level 3, row 1203
    // holds the price and row 1204 only has to exist.
    const UpgradeRow* current = FindUpgradeRow(id, pack->Level);
    if (!current || !FindUpgradeRow(id, static_cast<std::int64_t>(pack->Level) + 1)) return false;
    const Row* row = FindRow(id);
    return row && SystemRegistry::Get<CurrencySystem>().Get(row->Shard()) >= current->UpgradeCost();
}

template <class TTraits>
bool CollectionSystem<TTraits>::HasAnyUpgradable() const {
    for (const Container& pack : Items())
        if (CanLevelUp(pack.Id)) return true;
    return false;
}

template <class TTraits>
std::string CollectionSystem<TTraits>::InventoryRedDotPath(int id) {
    return std::string(TTraits::RedDotRoot) + "/Inventory/" + std::to_string(id);
}

template <class TTraits>
std::string CollectionSystem<TTraits>::UpgradeRedDotPath() {
    return std::string(TTraits::RedDotRoot) + "/Upgrade";
}

// The pointer goes into the item vector, so it must not be kept across an Add.
template <class TTraits>
typename TTraits::Container* CollectionSystem<TTraits>::Find(int id) {
    auto it = _packs.find(id);
    return it == _packs.end() ? nullptr : &this->_data->Items[it->second];
}

template <class TTraits>
const typename TTraits::Container* CollectionSystem<TTraits>::Find(int id) const {
    auto it = _packs.find(id);
    return it == _packs.end() ? nullptr : &Items()[it->second];
}

// The level is part of the key, so a level-up reads a new entry and nothing needs invalidating.
template <class TTraits>
std::shared_ptr<const typename TTraits::Runtime> CollectionSystem<TTraits>::Get(int id, int level) {
    const std::int64_t key = CacheKey(id, level);
    if (auto it = _cache.find(key); it != _cache.end()) return it->second;
    std::shared_ptr<const Runtime> data;
    if (FindRow(id) && FindUpgradeRow(id, level)) {
        data = std::make_shared<const Runtime>(id, level);
    } else {
        // Remembered as missing, so the warning comes once per id and level.
        Engine::Log::Warning(Subject(id) + " at level " + std::to_string(level) + " has no " +
                             TTraits::RowTableName + " or " + TTraits::UpgradeTableName + " row");
    }
    _cache.emplace(key, data);
    return data;
}

template <class TTraits>
const typename TTraits::Row* CollectionSystem<TTraits>::FindRow(int id) {
    const auto* table = Rows<TTraits>();
    return table ? table->GetData(id) : nullptr;
}

template <class TTraits>
const typename TTraits::UpgradeRow* CollectionSystem<TTraits>::FindUpgradeRow(int id, std::int64_t level) {
    const std::int64_t key = CacheKey(id, level);
    // A negative level would reach into another id's rows: id 12 at level -1 gives 1199, which is
    // id 11 at level 99. The range test makes the cast to int below lossless.
    if (level < 0 || key < std::numeric_limits<int>::min() || key > std::numeric_limits<int>::max())
        return nullptr;
    const auto* table = SystemRegistry::Get<TableSystem>().GetTable<typename TTraits::UpgradeTable>();
    return table ? table->GetData(static_cast<int>(key)) : nullptr;
}

template <class TTraits>
std::string CollectionSystem<TTraits>::Subject(int id) {
    return std::string("[") + TTraits::Tag + "] " + TTraits::Noun + " " + std::to_string(id);
}

template <class TTraits>
void CollectionSystem<TTraits>::SetUpRedDots() {
    auto& redDots = SystemRegistry::Get<ReddotSystem>();
    // A set, so a currency shared by several rows is subscribed to once and its change triggers
    // one evaluation.
    std::set<Enums::ECurrencyType> shards;
    if (const auto* table = Rows<TTraits>()) {
        for (const auto& row : table->DataList()) {
            if (!row) continue;
            redDots.RegisterNode(InventoryRedDotPath(row->Id()));
            shards.insert(row->Shard());
        }
    }
    redDots.RegisterNode(UpgradeRedDotPath());
    // The subscriptions report only later changes, so the starting state is set here.
    EvaluateRedDots();
    OnInventoryChanged.Subscribe([this] { EvaluateRedDots(); });
    auto& wallet = SystemRegistry::Get<CurrencySystem>();
    for (Enums::ECurrencyType shard : shards)
        wallet.OnCurrencyChanged.Subscribe(shard, [this](int) { EvaluateRedDots(); });
}

// Recomputes every dot from the table's rows, not from the owned items, so an item not owned gets
// an explicit 0.
template <class TTraits>
void CollectionSystem<TTraits>::EvaluateRedDots() {
    auto& redDots = SystemRegistry::Get<ReddotSystem>();
    if (const auto* table = Rows<TTraits>()) {
        for (const auto& row : table->DataList()) {
            if (!row) continue;
            const Container* pack = Find(row->Id());
            const bool fresh = pack && !pack->Seen;
            // Lit for an owned item that is either unseen or affordable to level up, so marking it
            // seen may leave the dot on.
            redDots.SetLeafValue(InventoryRedDotPath(row->Id()), fresh || CanLevelUp(row->Id()) ? 1 : 0);
        }
    }
    redDots.SetLeafValue(UpgradeRedDotPath(), HasAnyUpgradable() ? 1 : 0);
}

// The member templates are defined in this source file, so each traits type needs its
// instantiation here for other files to link against it.
template class CollectionSystem<SkillCollectionTraits>;
template class CollectionSystem<UnitCollectionTraits>;

} // namespace Brimhold
