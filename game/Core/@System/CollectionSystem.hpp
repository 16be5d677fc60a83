#pragma once
#include "Common/Enums/ERarityType.hpp"
#include "Core/@System/PersistentSystem.hpp"
#include "core/Event.hpp"
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace Brimhold {

// A collection of owned, levelled ids over a row table and an upgrade table: owned ids, their
// levels and seen flags, the runtime data of an id at a level, and the badges of the collection
// screen. Nothing here spends or credits: the screens pay the shards first and then call LevelUp.
//
// TTraits names the kinds and texts of one collection:
//   Record, Container, Row, RowTable, UpgradeRow, UpgradeTable, Runtime (types);
//   Tag, Noun, RowTableName, UpgradeTableName, RedDotRoot (const char*).
// The two instantiations are built in CollectionSystem.cpp.
template <class TTraits>
class CollectionSystem : public PersistentSystem<typename TTraits::Record> {
public:
    using Record = typename TTraits::Record;
    using Container = typename TTraits::Container;
    using Row = typename TTraits::Row;
    using UpgradeRow = typename TTraits::UpgradeRow;
    using Runtime = typename TTraits::Runtime;

    void Init() override;

    Enums::ERarityType Higher() const { return this->_data->Higher; }

    // Adds an id not yet owned at level 0, unseen; false (and nothing changes) when it is owned
    // already or has no row.
    bool Add(int id);
    // Raises an owned id one level. Refused, with a warning, when the new level has no upgrade
    // row: the row of every owned level must exist. Returns whether the level rose.
    bool LevelUp(int id);
    // Marks an owned, unseen id as seen.
    void MarkSeen(int id);

    // -1: false and nothing. Owned: true and the data at its level. Not owned: false and the data
    // at level 0 (a screen can show an unowned card). Nothing when the rows are missing.
    bool TryGet(int id, std::shared_ptr<const Runtime>& data);
    // Owned, priced by the current level's row, the next level has a row, and the shards held
    // reach the price.
    bool CanLevelUp(int id) const;
    // Some owned id, in collection order, passes CanLevelUp.
    bool HasAnyUpgradable() const;

    static std::string InventoryRedDotPath(int id);
    static std::string UpgradeRedDotPath();

    // Raised by Add, LevelUp and MarkSeen.
    Engine::Event<> OnInventoryChanged;

protected:
    Record CreateDefault() override;
    const std::vector<Container>& Items() const { return this->_data->Items; }

private:
    Container* Find(int id);
    const Container* Find(int id) const;
    // The cached runtime data of id at level, built on first use; null when its rows are missing.
    std::shared_ptr<const Runtime> Get(int id, int level);
    static const Row* FindRow(int id);
    static const UpgradeRow* FindUpgradeRow(int id, std::int64_t level);
    static std::string Subject(int id);

    void SetUpRedDots();
    void EvaluateRedDots();

    // Id to the index of its container in the record (later duplicates win).
    std::unordered_map<int, std::size_t> _packs;
    // id x 100 + level to its runtime data; never pruned, so an old level keeps its entry.
    std::unordered_map<std::int64_t, std::shared_ptr<const Runtime>> _cache;
};

} // namespace Brimhold
