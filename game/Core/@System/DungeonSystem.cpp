#include "Core/@System/DungeonSystem.hpp"
#include "Core/@System/ConfigSystem.hpp"
#include "Core/@System/CurrencySystem.hpp"
#include "Core/@System/RedDot/ReddotSystem.hpp"
#include "Core/@System/SaveLoadSystem.hpp"
#include "Core/@System/SystemRegistry.hpp"
#include "Core/@System/UnlockSystem.hpp"
#include "Core/Table/Scripts/TableSystem.hpp"
#include "Core/Table/Tables/DungeonTable.hpp"
#include "Core/Table/Tables/Dungeon_SkillTable.hpp"
#include "Core/Table/Tables/Dungeon_UnitTable.hpp"
#include "Models/StaticData/DungeonSkillConfig.hpp"
#include "Models/StaticData/DungeonUnitConfig.hpp"
#include "platform/Log.hpp"
#include <limits>
#include <stdexcept>

namespace Brimhold {

using Enums::EDungeonType;

namespace {

constexpr EDungeonType DungeonTypes[] = {EDungeonType::SkillDungeon, EDungeonType::UnitDungeon};

std::string TypeName(EDungeonType type) {
    const std::string_view name = Enums::ToString(type);
    return name.empty() ? std::to_string(static_cast<int>(type)) : std::string(name);
}

// The config Id that the dungeon's level rows are keyed from; nothing when its config is missing.
std::optional<int> ConfigId(EDungeonType type) {
    auto& configs = SystemRegistry::Get<ConfigSystem>();
    std::shared_ptr<const DungeonConfig> config;
    if (type == EDungeonType::SkillDungeon) config = configs.Get<DungeonSkillConfig>();
    if (type == EDungeonType::UnitDungeon) config = configs.Get<DungeonUnitConfig>();
    if (!config) return std::nullopt;
    return config->Id();
}

// The keys of the dungeon's level table; empty when the set has no such table.
const std::vector<int>& LevelKeys(EDungeonType type) {
    static const std::vector<int> none;
    const auto& tables = SystemRegistry::Get<TableSystem>();
    if (type == EDungeonType::SkillDungeon)
        if (const auto* table = tables.GetTable<Dungeon_SkillTable>()) return table->GetKeys();
    if (type == EDungeonType::UnitDungeon)
        if (const auto* table = tables.GetTable<Dungeon_UnitTable>()) return table->GetKeys();
    return none;
}

template <class TTable>
std::optional<Reward> RewardOf(int id) {
    const auto* table = SystemRegistry::Get<TableSystem>().GetTable<TTable>();
    const auto* row = table ? table->GetData(id) : nullptr;
    if (!row) return std::nullopt;
    return Reward{row->RewardId(), row->RewardAmount()};
}

} // namespace

DungeonDTO DungeonSystem::CreateDefault() {
    DungeonDTO record;
    for (EDungeonType type : DungeonTypes) record.Entries.push_back(DungeonDTO::Entry{type, 1});
    return record;
}

void DungeonSystem::Init() {
    EnsureDefaultEntries();
    BuildRuntimeData();
    SetUpRedDots();
    WireUnlocks();
}

void DungeonSystem::EnsureDefaultEntries() {
    for (const DungeonDTO::Entry& fresh : CreateDefault().Entries) {
        bool present = false;
        for (const DungeonDTO::Entry& entry : _data->Entries) present = present || entry.Type == fresh.Type;
        if (!present) _data->Entries.push_back(fresh);
    }
}

void DungeonSystem::BuildRuntimeData() {
    _entries.clear();
    _dungeons.clear();
    for (std::size_t i = 0; i < _data->Entries.size(); ++i) {
        DungeonDTO::Entry& entry = _data->Entries[i];
        const std::int32_t level = SettleLevel(entry.Type, entry.Level);
        if (level != entry.Level) {
            Engine::Log::Warning("[DungeonSystem] " + TypeName(entry.Type) + " level " +
                                 std::to_string(entry.Level) + " has no level row; continuing at level " +
                                 std::to_string(level));
            entry.Level = level;
        }
        _entries[entry.Type] = i;
        _dungeons[entry.Type] = std::make_shared<const RuntimeDungeonData>(entry.Type, entry.Level);
    }
}

std::int32_t DungeonSystem::SettleLevel(EDungeonType type, std::int32_t level) const {
    if (HasLevelRow(type, level)) return level;
    const std::optional<int> configId = ConfigId(type);
    if (!configId || level < 1) return 1;
    // The highest level below the saved one that has a row; 1 when there is none.
    std::int64_t best = 1;
    for (int key : LevelKeys(type)) {
        const std::int64_t candidate = static_cast<std::int64_t>(key) - *configId;
        if (candidate > best && candidate <= level) best = candidate;
    }
    return static_cast<std::int32_t>(best);
}

bool DungeonSystem::HasLevelRow(EDungeonType type, std::int64_t level) const {
    if (level < 1) return false;
    const std::optional<int> configId = ConfigId(type);
    if (!configId) return false;
    const std::int64_t key = *configId + level;
    if (key < std::numeric_limits<int>::min() || key > std::numeric_limits<int>::max()) return false;
    return GetReward(type, static_cast<int>(key)).has_value();
}

std::shared_ptr<const RuntimeDungeonData> DungeonSystem::Get(EDungeonType type) const {
    auto it = _dungeons.find(type);
    // The braces are part of the message.
    if (it == _dungeons.end())
        throw std::runtime_error("[DungeonSystem] {dungeonType} 던전의 기본값이 추가되지 않음");
    return it->second;
}

bool DungeonSystem::TryEnter(EDungeonType type) {
    if (_isInDungeon) return false;
    auto it = _dungeons.find(type);
    if (it == _dungeons.end()) return false;
    const int id = it->second->Id();
    // Prepared before the run is recorded: a level the loop cannot fight must not leave the
    // system stuck in a run that nothing will ever end.
    try {
        if (type == EDungeonType::SkillDungeon)
            _skillLoop.Init(id);
        else
            _unitLoop.Init(id);
    } catch (const std::exception& error) {
        Engine::Log::Error(std::string("[DungeonSystem] cannot enter: ") + error.what());
        return false;
    }
    _currentType = type;
    _isInDungeon = true;
    _currentDungeonId = id;
    OnDungeonEntered.Invoke(_currentDungeonId);
    return true;
}

IBattleLoop& DungeonSystem::RuntimeLoop() {
    if (_currentType == EDungeonType::SkillDungeon) return _skillLoop;
    return _unitLoop;
}

void DungeonSystem::AbortRuntimeLoop() {
    if (!_isInDungeon) return;
    if (_currentType == EDungeonType::SkillDungeon)
        _skillLoop.Abort();
    else
        _unitLoop.Abort();
}

void DungeonSystem::Exit(bool cleared) {
    if (!_isInDungeon) return;
    _isInDungeon = false;
    // Only the level row's reward is paid and listed. The entry ticket is neither spent nor
    // credited by a run, so it has no place in the run's summary.
    // A failure keeps an unclaimed clear's result for the stage HUD; a clear replaces the result
    // and an earlier failure with it.
    if (!cleared) _pendingFail = true;
    if (cleared) {
        _pendingRewards.clear();
        _pendingFail = false;
        if (const std::optional<Reward> reward = GetReward(_currentType, _currentDungeonId)) {
            SystemRegistry::Get<CurrencySystem>().Add(reward->Currency, reward->Amount);
            _pendingRewards.push_back(*reward);
        } else {
            Engine::Log::Error("[DungeonSystem] " + TypeName(_currentType) + " has no level row " +
                               std::to_string(_currentDungeonId) + "; the clear pays nothing");
        }
    }
    // Listeners still see the run's level and type.
    OnDungeonExited.Invoke(_currentDungeonId, cleared);
    if (cleared) LevelUp(_currentType);
    MarkDirty(SavePriority::Deferred);
    FlushSaves();
}

void DungeonSystem::LevelUp(EDungeonType type) {
    auto entry = _entries.find(type);
    auto current = _dungeons.find(type);
    if (entry == _entries.end() || current == _dungeons.end()) return;
    const std::int64_t next = static_cast<std::int64_t>(current->second->Level()) + 1;
    // The top level stays and is replayed.
    if (!HasLevelRow(type, next)) return;
    _data->Entries[entry->second].Level = static_cast<std::int32_t>(next);
    current->second = std::make_shared<const RuntimeDungeonData>(type, static_cast<int>(next));
}

void DungeonSystem::FlushSaves() {
    try {
        SystemRegistry::Get<SaveLoadSystem>().FlushAll();
    } catch (const std::exception&) {
        // The save system has logged the failure and keeps the records dirty for its flush loop;
        // the run is settled in memory either way.
    }
}

std::optional<Reward> DungeonSystem::GetReward(EDungeonType type, int id) const {
    switch (type) {
    case EDungeonType::SkillDungeon: return RewardOf<Dungeon_SkillTable>(id);
    case EDungeonType::UnitDungeon: return RewardOf<Dungeon_UnitTable>(id);
    }
    return std::nullopt;
}

void DungeonSystem::NotifySwept() { OnDungeonSwept.Invoke(); }

bool DungeonSystem::TryConsumePendingRewards(std::vector<Reward>& rewards) {
    if (_pendingRewards.empty()) return false;
    rewards = _pendingRewards;
    _pendingRewards.clear();
    return true;
}

bool DungeonSystem::TryConsumePendingFail() {
    const bool failed = _pendingFail;
    _pendingFail = false;
    return failed;
}

std::string DungeonSystem::RedDotPath(EDungeonType type) { return "Root/Dungeon/" + TypeName(type); }

void DungeonSystem::SetUpRedDots() {
    const auto* table = SystemRegistry::Get<TableSystem>().GetTable<DungeonTable>();
    if (!table) return;
    auto& redDots = SystemRegistry::Get<ReddotSystem>();
    auto& wallet = SystemRegistry::Get<CurrencySystem>();
    auto& unlocks = SystemRegistry::Get<UnlockSystem>();
    for (const auto& row : table->DataList()) {
        if (!row) continue;
        // Built once: the wallet's handler runs on every change of the dungeon's token.
        std::string path = RedDotPath(row->Type());
        redDots.RegisterNode(path);
        EvaluateRedDot(*row, path);
        // Table rows live as long as the table system, that is for the process.
        const DungeonData* data = row.get();
        wallet.OnCurrencyChanged.Subscribe(row->RequiredToken(),
                                           [this, data, path](int) { EvaluateRedDot(*data, path); });
        unlocks.OnUnlockChanged.Subscribe(row->Condition(),
                                          [this, data, path](bool) { EvaluateRedDot(*data, path); });
    }
}

void DungeonSystem::EvaluateRedDot(const DungeonData& row, std::string_view path) const {
    const bool lit =
        SystemRegistry::Get<UnlockSystem>().IsUnlocked(row.Condition()) &&
        SystemRegistry::Get<CurrencySystem>().CanSpend(row.RequiredToken(), row.RequiredAmount());
    SystemRegistry::Get<ReddotSystem>().SetLeafValue(path, lit ? 1 : 0);
}

void DungeonSystem::WireUnlocks() {
    // A cleared run opens its dungeon's sweep; CurrentType still names the run's dungeon here.
    OnDungeonExited.Subscribe([this](int, bool cleared) {
        SystemRegistry::Get<UnlockSystem>().HandleDungeonExited(_currentType, cleared);
    });
}

} // namespace Brimhold
