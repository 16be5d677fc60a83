#include "Core/@System/SkillSystem.hpp"
#include "Core/@System/CurrencySystem.hpp"
#include "Core/@System/RedDot/ReddotSystem.hpp"
#include "Core/@System/SystemRegistry.hpp"
#include "Core/Table/Scripts/TableSystem.hpp"
#include "Core/Table/Tables/SkillTable.hpp"
#include "Core/Table/Tables/SkillUpgradeTable.hpp"
#include "InGame/Battle/SkillFactory.hpp"
#include "Models/RuntimeData/RuntimeSkillData.hpp"
#include "platform/Log.hpp"
#include <limits>
#include <set>

namespace Brimhold {

namespace {

constexpr std::int64_t CacheKey(int id, std::int64_t level) {
    return static_cast<std::int64_t>(id) * 100 + level;
}

const SkillTable* SkillRows() { return SystemRegistry::Get<TableSystem>().GetTable<SkillTable>(); }

} // namespace

SkillInventoryDTO SkillSystem::CreateDefault() {
    SkillInventoryDTO record;
    record.Higher = Enums::ERarityType::Common;
    return record;
}

void SkillSystem::Init() {
    _packs.clear();
    for (std::size_t i = 0; i < _data->Items.size(); ++i) _packs[_data->Items[i].Id] = i;
    SetUpRedDots();
}

bool SkillSystem::Add(int id) {
    if (Find(id)) return false;
    const SkillData* row = Row(id);
    if (!row) {
        Engine::Log::Warning("[SkillSystem] skill " + std::to_string(id) +
                             " has no SkillTable row; not added");
        return false;
    }
    _data->Items.push_back(SkillContainer{id, 0, false});
    _packs[id] = _data->Items.size() - 1;
    Get(id, 0);
    if (static_cast<int>(_data->Higher) < static_cast<int>(row->Rarity())) _data->Higher = row->Rarity();
    MarkDirty(SavePriority::Deferred);
    OnInventoryChanged.Invoke();
    return true;
}

bool SkillSystem::LevelUp(int id) {
    SkillContainer* pack = Find(id);
    if (!pack) return false;
    // Refused before anything changes: a level without its row would break every later read.
    if (!UpgradeRow(id, static_cast<std::int64_t>(pack->Level) + 1)) {
        Engine::Log::Warning("[SkillSystem] skill " + std::to_string(id) + " has no upgrade row for level " +
                             std::to_string(static_cast<std::int64_t>(pack->Level) + 1) +
                             "; the level stays " + std::to_string(pack->Level));
        return false;
    }
    ++pack->Level;
    MarkDirty(SavePriority::Deferred);
    OnInventoryChanged.Invoke();
    return true;
}

void SkillSystem::MarkSeen(int id) {
    SkillContainer* pack = Find(id);
    if (!pack || pack->Seen) return;
    pack->Seen = true;
    MarkDirty(SavePriority::Deferred);
    OnInventoryChanged.Invoke();
}

bool SkillSystem::TryGet(int id, std::shared_ptr<const RuntimeSkillData>& data) {
    data = nullptr;
    if (id == -1) return false;
    const SkillContainer* pack = Find(id);
    data = Get(id, pack ? pack->Level : 0);
    return pack && data;
}

bool SkillSystem::CanLevelUp(int id) const {
    const SkillContainer* pack = Find(id);
    if (!pack) return false;
    const SkillUpgradeData* current = UpgradeRow(id, pack->Level);
    if (!current || !UpgradeRow(id, static_cast<std::int64_t>(pack->Level) + 1)) return false;
    const SkillData* row = Row(id);
    return row && SystemRegistry::Get<CurrencySystem>().Get(row->Shard()) >= current->UpgradeCost();
}

bool SkillSystem::HasAnyUpgradable() const {
    for (const SkillContainer& pack : _data->Items)
        if (CanLevelUp(pack.Id)) return true;
    return false;
}

std::shared_ptr<RuntimeEntitySkillData> SkillSystem::Get(int id,
                                                         RuntimeEntitySkillData::RuntimeStatData stat) {
    return RuntimeEntitySkillData::Create(id, std::move(stat));
}

std::string SkillSystem::InventoryRedDotPath(int id) {
    return "Root/Loadout/Skill/Inventory/" + std::to_string(id);
}

SkillContainer* SkillSystem::Find(int id) {
    auto it = _packs.find(id);
    return it == _packs.end() ? nullptr : &_data->Items[it->second];
}

const SkillContainer* SkillSystem::Find(int id) const {
    auto it = _packs.find(id);
    return it == _packs.end() ? nullptr : &_data->Items[it->second];
}

std::shared_ptr<const RuntimeSkillData> SkillSystem::Get(int id, int level) {
    const std::int64_t key = CacheKey(id, level);
    if (auto it = _skills.find(key); it != _skills.end()) return it->second;
    std::shared_ptr<const RuntimeSkillData> data;
    if (Row(id) && UpgradeRow(id, level)) {
        data = std::make_shared<const RuntimeSkillData>(id, level);
    } else {
        // Remembered as missing, so the warning comes once per id and level.
        Engine::Log::Warning("[SkillSystem] skill " + std::to_string(id) + " at level " +
                             std::to_string(level) + " has no SkillTable or SkillUpgradeTable row");
    }
    _skills.emplace(key, data);
    return data;
}

const SkillData* SkillSystem::Row(int id) {
    const SkillTable* table = SkillRows();
    return table ? table->GetData(id) : nullptr;
}

const SkillUpgradeData* SkillSystem::UpgradeRow(int id, std::int64_t level) {
    const std::int64_t key = CacheKey(id, level);
    if (level < 0 || key < std::numeric_limits<int>::min() || key > std::numeric_limits<int>::max())
        return nullptr;
    const auto* table = SystemRegistry::Get<TableSystem>().GetTable<SkillUpgradeTable>();
    return table ? table->GetData(static_cast<int>(key)) : nullptr;
}

void SkillSystem::SetUpRedDots() {
    auto& redDots = SystemRegistry::Get<ReddotSystem>();
    std::set<Enums::ECurrencyType> shards;
    if (const SkillTable* table = SkillRows()) {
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

void SkillSystem::EvaluateRedDots() {
    auto& redDots = SystemRegistry::Get<ReddotSystem>();
    if (const SkillTable* table = SkillRows()) {
        for (const auto& row : table->DataList()) {
            if (!row) continue;
            const SkillContainer* pack = Find(row->Id());
            const bool fresh = pack && !pack->Seen;
            redDots.SetLeafValue(InventoryRedDotPath(row->Id()), fresh || CanLevelUp(row->Id()) ? 1 : 0);
        }
    }
    redDots.SetLeafValue(UpgradePath, HasAnyUpgradable() ? 1 : 0);
}

std::shared_ptr<SkillBase> SkillSystem::GetSkillInstance(RuntimeEntitySkillData& skill) {
    return SkillFactory::Create(skill);
}

} // namespace Brimhold
