/*
 * Keeps the hero's worn equipment and the skills and units in their slots, and turns them into
 * stats and one combat power number. The saved record holds the ids; _slots is the view of the
 * equipment ids that can really be worn, and the stat modifier is rebuilt from that view. A change
 * runs through record, stats, combat power, events and then the dirty mark, so listeners already
 * read the new state. Skills and units do not enter the modifier; they count only in the combat
 * power formula. The slot badges are refreshed by events, including the ones raised here.
 */
#include "Core/@System/LoadoutSystem.hpp"
#include "Common/Utils/StatUtil.hpp"
#include "Core/@System/ConfigSystem.hpp"
#include "Core/@System/CurrencySystem.hpp"
#include "Core/@System/EquipmentSystem.hpp"
#include "Core/@System/RedDot/ReddotSystem.hpp"
#include "Core/@System/SkillSystem.hpp"
#include "Core/@System/SystemRegistry.hpp"
#include "Core/@System/UnitSystem.hpp"
#include "Core/@System/UnlockSystem.hpp"
#include "Core/Table/Data/EquipmentData.hpp"
#include "Core/Table/Data/SkillData.hpp"
#include "Core/Table/Data/UnitData.hpp"
#include "Core/Table/Scripts/TableSystem.hpp"
#include "Core/Table/Tables/SkillTable.hpp"
#include "Core/Table/Tables/UnitTable.hpp"
#include "Models/RuntimeData/RuntimeSkillData.hpp"
#include "Models/RuntimeData/RuntimeUnitData.hpp"
#include "Models/StaticData/CombatPowerConfig.hpp"
#include "Models/StaticData/HeroConfig.hpp"
#include "platform/Log.hpp"
#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace Brimhold {

using Enums::ECurrencyType;
using Enums::EEquipmentSlotType;
using Enums::EModifierType;
using Enums::EStatType;
using Enums::EUnlockType;

namespace {

// Relies on the slot unlocks being consecutive enum values: index 2 gives the value two above
// SkillSlot1Open. Inserting another value between them would tie slots to the wrong unlock.
EUnlockType SkillSlotUnlock(int index) {
    return static_cast<EUnlockType>(static_cast<int>(EUnlockType::SkillSlot1Open) + index);
}

EUnlockType UnitSlotUnlock(int index) {
    return static_cast<EUnlockType>(static_cast<int>(EUnlockType::UnitSlot1Open) + index);
}

// False as well when the whole table is missing, so callers treat both cases as an unknown id.
template <class TTable>
bool HasRow(int id) {
    const TTable* table = SystemRegistry::Get<TableSystem>().GetTable<TTable>();
    return table && table->GetData(id);
}

} // namespace

LoadoutDTO LoadoutSystem::CreateDefault() {
    // The starting item is added in Init, where it can be written at once together with this
    // record; adding it here would add another one on every launch until the record is saved.
    _firstStart = true;
    return LoadoutDTO{};
}

// The order matters: the configs feed the modifier, the record's ids are reserved before a
// starting item can be added, and the worn items must be known before their stats are summed.
void LoadoutSystem::Init() {
    LoadConfigs();
    SystemRegistry::Get<EquipmentSystem>().ReserveInstanceIds(_data->EquipmentIds);
    if (_firstStart) EquipStartingItem();
    TakeSavedItems();
    RestoreWeaponAfterReset();
    ReportMissingSlotIds();
    BuildModifiers();
    // Has to come before the first combat power computation, which asks for runtime skills and
    // units; these read the hero, and Hero() throws while it is unset.
    _hero = std::make_unique<RuntimeHeroData>();
    RecomputeCombatPower();
    // A skill's level is part of the combat power, so inventory changes matter even when no slot
    // changes.
    SystemRegistry::Get<SkillSystem>().OnInventoryChanged.Subscribe([this] { RecomputeCombatPower(); });
    SystemRegistry::Get<UnitSystem>().OnInventoryChanged.Subscribe([this] { RecomputeCombatPower(); });
    SetUpRedDots();
}

// The hero config is required because the stats start from it; the weights have usable defaults,
// so their absence is only logged.
void LoadoutSystem::LoadConfigs() {
    auto& configs = SystemRegistry::Get<ConfigSystem>();
    _stats = configs.Get<HeroConfig>();
    if (!_stats) throw std::runtime_error("[LoadoutSystem] the hero config \"Config/HeroConfig\" is missing");
    _weights = configs.Get<CombatPowerConfig>();
    if (!_weights) {
        Engine::Log::Warning(
            "[LoadoutSystem] \"Config/CombatPowerConfig\" is missing; combat power uses the default weights");
        _weights = std::make_shared<const CombatPowerConfig>();
    }
    _modifier = std::make_shared<StatModifier>(_stats->Modifier());
}

// Changes only the record, not _slots; TakeSavedItems has to run afterwards for the item to be
// worn.
void LoadoutSystem::EquipStartingItem() {
    // The inventory writes itself first, then this record: a crash between the two writes can at
    // worst give the item twice, never lose it.
    const int instanceId = SystemRegistry::Get<EquipmentSystem>().AddStartingItem();
    _data->EquipmentIds.push_back(instanceId);
    _firstStart = false;
    try {
        MarkDirty(SavePriority::Immediate);
    } catch (const std::exception&) {
        // Already logged by the save system; the record stays dirty for the next flush, and a
        // full disk must not keep the game from starting.
    }
}

// Ids the inventory cannot show (no item, or an item whose row the tables lack) are skipped in use
// but stay in the record: a bad or older asset folder must never erase the loadout for good.
void LoadoutSystem::TakeSavedItems() {
    auto& inventory = SystemRegistry::Get<EquipmentSystem>();
    // Cleared first because Init can reach this a second time through RestoreWeaponAfterReset.
    _slots.clear();
    for (const int instanceId : _data->EquipmentIds) {
        auto item = inventory.Contains(instanceId) ? inventory.Get(instanceId) : nullptr;
        if (item) {
            _slots[item->SlotType()] = instanceId; // two ids of one slot: the later wins
            continue;
        }
        Engine::Log::Warning("[LoadoutSystem] equipped item " + std::to_string(instanceId) +
                             " cannot be found in the inventory or the tables; it is not worn but kept");
    }
}

// After the inventory fell back to its default, the starting weapon is given again, so the hero
// never fights bare-handed. Only then: a missing row alone (bad assets) would add one each start.
void LoadoutSystem::RestoreWeaponAfterReset() {
    if (_slots.count(EEquipmentSlotType::Weapon)) return;
    auto& inventory = SystemRegistry::Get<EquipmentSystem>();
    // Goes on only if the inventory was reset and reports 0 as its starting item id; any other id
    // means that no second one is added.
    if (!inventory.WasReset() || inventory.StartingItemInstanceId() != 0) return;
    Engine::Log::Warning("[LoadoutSystem] the inventory was reset; the starting weapon is given again");
    EquipStartingItem();
    // Reads the record again so that the id just added gets into _slots before the modifiers are
    // built.
    TakeSavedItems();
}

// Only logs. The ids stay in their slots, and TryGetSkill and TryGetUnit filter them out on each
// read.
void LoadoutSystem::ReportMissingSlotIds() const {
    auto report = [](std::int32_t id, const char* kind, int index, bool exists) {
        if (id == LoadoutDTO::Empty || exists) return;
        Engine::Log::Warning(std::string("[LoadoutSystem] ") + kind + " slot " + std::to_string(index) +
                             " holds " + std::to_string(id) +
                             ", which the tables lack; it is not used but kept");
    };
    for (int i = 0; i < SkillSlotCount; ++i)
        report(_data->Skills[i], "skill", i, HasRow<SkillTable>(_data->Skills[i]));
    for (int i = 0; i < UnitSlotCount; ++i)
        report(_data->Units[i], "unit", i, HasRow<UnitTable>(_data->Units[i]));
}

// Lists worn items only; ids that are kept in the record but cannot be shown are left out.
std::vector<int> LoadoutSystem::Equipments() const {
    std::vector<int> ids;
    ids.reserve(_slots.size());
    for (const auto& [slot, instanceId] : _slots) ids.push_back(instanceId);
    return ids;
}

// Sets instanceId to 0 when nothing is worn in the slot.
bool LoadoutSystem::TryGet(EEquipmentSlotType slot, int& instanceId) const {
    auto it = _slots.find(slot);
    instanceId = it == _slots.end() ? 0 : it->second;
    return it != _slots.end();
}

// The id is written even when the result is false: a slot holding 7 without a table row gives 7
// and false, while an empty slot or a bad index gives Empty and false.
bool LoadoutSystem::TryGetSkill(int index, int& id) const {
    id = index >= 0 && index < SkillSlotCount ? _data->Skills[index] : LoadoutDTO::Empty;
    return id != LoadoutDTO::Empty && HasRow<SkillTable>(id);
}

bool LoadoutSystem::TryGetUnit(int index, int& id) const {
    id = index >= 0 && index < UnitSlotCount ? _data->Units[index] : LoadoutDTO::Empty;
    return id != LoadoutDTO::Empty && HasRow<UnitTable>(id);
}

// Empty is ruled out first, since it would match any unfilled slot. A saved id without a table row
// still counts as equipped.
bool LoadoutSystem::IsSkillEquipped(int id) const {
    return id != LoadoutDTO::Empty &&
           std::find(_data->Skills.begin(), _data->Skills.end(), id) != _data->Skills.end();
}

bool LoadoutSystem::IsUnitEquipped(int id) const {
    return id != LoadoutDTO::Empty &&
           std::find(_data->Units.begin(), _data->Units.end(), id) != _data->Units.end();
}

// Does nothing for an id without an item. Otherwise the new id takes the place of the one worn in
// its slot: with ids 4 and 9 saved and 4 worn as the helmet, equipping helmet 12 leaves 9 and 12.
void LoadoutSystem::Equip(int instanceId) {
    const auto item = SystemRegistry::Get<EquipmentSystem>().Get(instanceId);
    if (!item) return;
    const EEquipmentSlotType slot = item->SlotType();
    auto& ids = _data->EquipmentIds;
    if (auto held = _slots.find(slot); held != _slots.end()) {
        // Removes just the id that was worn, so saved ids that cannot be shown survive. Equipping
        // the worn item again removes and re-adds it, which avoids a duplicate.
        if (auto it = std::find(ids.begin(), ids.end(), held->second); it != ids.end()) ids.erase(it);
    }
    // Goes to the end because TakeSavedItems lets the later of two ids win a slot.
    ids.push_back(instanceId);
    _slots[slot] = instanceId;
    // The modifier must be rebuilt before the power is computed from it, and both before the
    // events.
    BuildModifiers();
    RecomputeCombatPower();
    OnEquipmentSlotChanged.Invoke(slot, instanceId);
    OnAnySlotChanged.Invoke();
    MarkDirty(SavePriority::Deferred);
}

// Takes the lowest slot that is both unlocked and empty; false when there is none, with nothing
// changed. A slot holding an id the tables lack is not empty and is passed over.
bool LoadoutSystem::TryEquipSkill(int id) {
    auto& unlocks = SystemRegistry::Get<UnlockSystem>();
    for (int i = 0; i < SkillSlotCount; ++i) {
        if (!unlocks.IsUnlocked(SkillSlotUnlock(i)) || _data->Skills[i] != LoadoutDTO::Empty) continue;
        EquipSkill(i, id);
        return true;
    }
    return false;
}

bool LoadoutSystem::TryEquipUnit(int id) {
    auto& unlocks = SystemRegistry::Get<UnlockSystem>();
    for (int i = 0; i < UnitSlotCount; ++i) {
        if (!unlocks.IsUnlocked(UnitSlotUnlock(i)) || _data->Units[i] != LoadoutDTO::Empty) continue;
        EquipUnit(i, id);
        return true;
    }
    return false;
}

// Does not check the unlock; TryEquipSkill does that for its own choice of slot. Passing Empty as
// the id clears the slot.
void LoadoutSystem::EquipSkill(int index, int id) {
    if (index < 0 || index >= SkillSlotCount) return;
    // The skill leaving the slot starts its next turn in the slots from a fresh attack cycle.
    std::shared_ptr<const RuntimeSkillData> previous;
    if (SystemRegistry::Get<SkillSystem>().TryGet(_data->Skills[index], previous)) {
        previous->Skill()->Timer = 0.0f;
        previous->Skill()->WindupStarted = false;
    }
    _data->Skills[index] = id;
    // No modifier rebuild is needed here, because skills add nothing to it.
    RecomputeCombatPower();
    OnSkillSlotChanged.Invoke(index, id);
    OnAnySkillSlotChanged.Invoke();
    MarkDirty(SavePriority::Deferred);
}

// Works like EquipSkill, including the reset of the attack cycle of the unit that leaves the slot.
void LoadoutSystem::EquipUnit(int index, int id) {
    if (index < 0 || index >= UnitSlotCount) return;
    std::shared_ptr<const RuntimeUnitData> previous;
    if (SystemRegistry::Get<UnitSystem>().TryGet(_data->Units[index], previous)) {
        previous->Skill()->Timer = 0.0f;
        previous->Skill()->WindupStarted = false;
    }
    _data->Units[index] = id;
    RecomputeCombatPower();
    OnUnitSlotChanged.Invoke(index, id);
    OnAnyUnitSlotChanged.Invoke();
    MarkDirty(SavePriority::Deferred);
}

void LoadoutSystem::BuildModifiers() {
    // Without clearing, the stats of items already taken off would stay and the worn ones would be
    // added twice.
    _modifier->Clear();
    auto& inventory = SystemRegistry::Get<EquipmentSystem>();
    for (const auto& [slot, instanceId] : _slots)
        if (const auto item = inventory.Get(instanceId)) AddItemStats(*_modifier, *item);
}

// Each stat is scaled by the item's rarity value: with a rarity value of 1.5, a stat of 10 adds
// 15. The same code serves worn items and candidates, so their power numbers can be compared.
void LoadoutSystem::AddItemStats(StatModifier& m, const RuntimeEquipmentData& item) {
    const float rarityValue = StatUtil::GetRarityValue(item.Rarity());
    for (const StatEntry& stat : item.Stats())
        m.Add(stat.StatType, stat.ModifierType, rarityValue * stat.Value);
}

// Computes the power as if the candidate were worn, on a separate modifier, so the real stats and
// the stored power stay as they are and no event is raised.
float LoadoutSystem::EvaluateCombatPower(const RuntimeEquipmentData& candidate) {
    StatModifier m(_stats->Modifier());
    auto& inventory = SystemRegistry::Get<EquipmentSystem>();
    for (const auto& [slot, instanceId] : _slots) {
        // The candidate would replace this item, so its stats must not count as well.
        if (slot == candidate.SlotType()) continue;
        if (const auto item = inventory.Get(instanceId)) AddItemStats(m, *item);
    }
    AddItemStats(m, candidate);
    return GetCombatPower(m);
}

RuntimeHeroData& LoadoutSystem::Hero() {
    // Runtime skill and unit data read the hero; none may be built before the hero exists.
    if (!_hero) throw std::logic_error("[LoadoutSystem] the hero is read before the loadout has built it");
    return *_hero;
}

void LoadoutSystem::RecomputeCombatPower() {
    // Kept aside because the field is overwritten before the event, which passes both values. An
    // unchanged result raises nothing.
    const float previous = _combatPower;
    _combatPower = GetCombatPower(*_modifier);
    if (previous != _combatPower) OnCombatPowerChanged.Invoke(previous, _combatPower);
}

// Sums four weighted terms for skills, basic attacks, units and defence. The slotted skills and
// units are read from the record, so only the stats vary with m.
float LoadoutSystem::GetCombatPower(const StatModifier& m) {
    const auto s = [&m](EStatType stat) { return m.GetStat(stat); };
    const CombatPowerConfig& w = *_weights;
    const float critChance = s(EStatType::CritChance);
    // Average damage of a hit with crits included: 100 damage, a crit chance of 0.2 and crit
    // damage of 1.5 give 100 x (0.8 + 0.3) = 110.
    const float e = s(EStatType::AttackDamage) * (1.0f - critChance + critChance * s(EStatType::CritDamage));
    const float cooldown = s(EStatType::SkillCooldown);
    // The share of the cooldown that remains: 0.25 leaves 0.75. The cap of 0.99 keeps the divisor
    // at 0.01 or more, so a full reduction cannot divide by zero; a negative value counts as no
    // reduction.
    const float c = cooldown < 0.0f ? 1.0f : 1.0f - std::min(cooldown, 0.99f);
    const float skillTerm = SkillValue() * (e * s(EStatType::SkillDamage) / c) * w.SkillWeight();

    const float doubleChance = s(EStatType::DoubleAttackChance);
    const float multiChance = s(EStatType::MultiAttackChance);
    const float killChance = s(EStatType::InstantKillChance);
    // The bracket adds three averages. With all chances at 0 it is 1 + 2 + 1 = 4; a double chance
    // of 0.1 and a multi chance of 0.2 with count 3 make it 1.1 + 2.8 + 1 = 4.9.
    const float attackTerm = ((1.0f - doubleChance) + 2.0f * doubleChance +
                              2.0f * ((1.0f - multiChance) + multiChance * s(EStatType::MultiAttackCount)) +
                              (1.0f - killChance) + killChance * w.IKWeight()) *
                             e * s(EStatType::AttackSpeed) * (s(EStatType::PhysicalDamage) + 1.0f) *
                             w.AtkWeight();

    const float unitTerm = e * s(EStatType::UnitDamage) * UnitValue() * w.UnitWeight();

    // The share of damage that gets through armor: with a constant of 100, armor of 100 gives 0.5.
    // It is a divisor below, so less damage taken means more power.
    const float mitigation = w.DefConstant() / (w.DefConstant() + s(EStatType::Armor));
    // A sum, not a product: 3 with dodge, block and stun at 0, and 2.7 with a dodge of 0.3. The
    // exponential keeps it above 0 even when dodge and block both reach 1.
    const float avoidance = (1.0f - s(EStatType::DodgeChance)) + (1.0f - s(EStatType::BlockChance)) +
                            std::exp(-s(EStatType::AttackSpeed) * s(EStatType::StunChance));
    // For example, a weight of 1, health of 900, mitigation of 0.5 and avoidance of 3 give 900 /
    // 1.5 = 600.
    const float defenceTerm = w.DefWeight() * s(EStatType::Health) / (mitigation * avoidance);

    return skillTerm + attackTerm + unitTerm + defenceTerm;
}

// Adds rarity value x (level + 1) per slotted skill, so one at level 0 still counts: a rarity
// value of 2 at level 3 adds 8. Slots for which the skill system finds nothing add 0, and with
// none filled the whole skill term is 0.
float LoadoutSystem::SkillValue() {
    auto& skills = SystemRegistry::Get<SkillSystem>();
    float value = 0.0f;
    for (std::int32_t id : _data->Skills) {
        std::shared_ptr<const RuntimeSkillData> skill;
        if (skills.TryGet(id, skill))
            value +=
                StatUtil::GetRarityValue(skill->Data().Rarity()) * static_cast<float>(skill->Level() + 1);
    }
    return value;
}

// The same sum for units; it scales the unit term of the combat power.
float LoadoutSystem::UnitValue() {
    auto& units = SystemRegistry::Get<UnitSystem>();
    float value = 0.0f;
    for (std::int32_t id : _data->Units) {
        std::shared_ptr<const RuntimeUnitData> unit;
        if (units.TryGet(id, unit))
            value += StatUtil::GetRarityValue(unit->Data().Rarity()) * static_cast<float>(unit->Level() + 1);
    }
    return value;
}

std::string LoadoutSystem::SkillRedDotPath(int index) {
    return "Root/Loadout/Skill/Slots/" + std::to_string(index);
}

std::string LoadoutSystem::UnitRedDotPath(int index) {
    return "Root/Loadout/Unit/Slots/" + std::to_string(index);
}

void LoadoutSystem::SetUpRedDots() {
    // The unlock system first: its own start may unlock slots, and the badges start from that.
    auto& unlocks = SystemRegistry::Get<UnlockSystem>();
    auto& redDots = SystemRegistry::Get<ReddotSystem>();
    // All nodes are registered before the first evaluation, which sets a value on each of them.
    for (int i = 0; i < SkillSlotCount; ++i) redDots.RegisterNode(SkillRedDotPath(i));
    for (int i = 0; i < UnitSlotCount; ++i) redDots.RegisterNode(UnitRedDotPath(i));
    EvaluateSkillRedDots();
    EvaluateUnitRedDots();

    auto& wallet = SystemRegistry::Get<CurrencySystem>();
    // Equipping refreshes the badges only through this event, so code that changes a skill slot
    // has to raise it. Each handler re-evaluates all skill slots, because a spare skill or enough
    // stones affects them together.
    OnAnySkillSlotChanged.Subscribe([this] { EvaluateSkillRedDots(); });
    SystemRegistry::Get<SkillSystem>().OnInventoryChanged.Subscribe([this] { EvaluateSkillRedDots(); });
    wallet.OnCurrencyChanged.Subscribe(ECurrencyType::SkillStone, [this](int) { EvaluateSkillRedDots(); });
    for (int i = 0; i < SkillSlotCount; ++i)
        unlocks.OnUnlockChanged.Subscribe(SkillSlotUnlock(i), [this](bool) { EvaluateSkillRedDots(); });

    OnAnyUnitSlotChanged.Subscribe([this] { EvaluateUnitRedDots(); });
    SystemRegistry::Get<UnitSystem>().OnInventoryChanged.Subscribe([this] { EvaluateUnitRedDots(); });
    wallet.OnCurrencyChanged.Subscribe(ECurrencyType::UnitStone, [this](int) { EvaluateUnitRedDots(); });
    for (int i = 0; i < UnitSlotCount; ++i)
        unlocks.OnUnlockChanged.Subscribe(UnitSlotUnlock(i), [this](bool) { EvaluateUnitRedDots(); });
}

// A slot is lit when it is unlocked and empty and there is something to fill it with: an owned
// skill not yet equipped, or stones for a draw. One spare skill lights all such slots, not just
// one.
void LoadoutSystem::EvaluateSkillRedDots() {
    const auto& owned = SystemRegistry::Get<SkillSystem>().Skills();
    const bool spare = std::any_of(owned.begin(), owned.end(),
                                   [this](const SkillContainer& s) { return !IsSkillEquipped(s.Id); });
    const bool canDraw =
        SystemRegistry::Get<CurrencySystem>().Get(ECurrencyType::SkillStone) >= DrawBatchPrice;
    auto& unlocks = SystemRegistry::Get<UnlockSystem>();
    auto& redDots = SystemRegistry::Get<ReddotSystem>();
    for (int i = 0; i < SkillSlotCount; ++i) {
        const bool lit = unlocks.IsUnlocked(SkillSlotUnlock(i)) && _data->Skills[i] == LoadoutDTO::Empty &&
                         (spare || canDraw);
        redDots.SetLeafValue(SkillRedDotPath(i), lit ? 1 : 0);
    }
}

// The same rule for units, with unit stones and the unit slot unlocks.
void LoadoutSystem::EvaluateUnitRedDots() {
    const auto& owned = SystemRegistry::Get<UnitSystem>().units();
    const bool spare = std::any_of(owned.begin(), owned.end(),
                                   [this](const UnitContainer& u) { return !IsUnitEquipped(u.Id); });
    const bool canDraw =
        SystemRegistry::Get<CurrencySystem>().Get(ECurrencyType::UnitStone) >= DrawBatchPrice;
    auto& unlocks = SystemRegistry::Get<UnlockSystem>();
    auto& redDots = SystemRegistry::Get<ReddotSystem>();
    for (int i = 0; i < UnitSlotCount; ++i) {
        const bool lit = unlocks.IsUnlocked(UnitSlotUnlock(i)) && _data->Units[i] == LoadoutDTO::Empty &&
                         (spare || canDraw);
        redDots.SetLeafValue(UnitRedDotPath(i), lit ? 1 : 0);
    }
}

} // namespace Brimhold
