/*
 * Fights one battle world for whichever loop is bound, the stage or a dungeon. Frame advances the
 * physics and hands its time to the loop, whose steps come back through OnStageTick, where series,
 * hero, units, zones, beams, enemies and projectiles take their turns before finished enemies are
 * removed. The loop also requests enemies and reports a run's start and end, and is told of
 * spawns, kills and the hero's death. Bodies, rigs and pushes sit in side maps keyed by entity
 * address, while skill targets and the boss focus hold handles that are looked up through
 * _targetsById.
 */
#include "InGame/Battle/BattleController.hpp"
#include "Common/Enums/ECurrencyType.hpp"
#include "Common/Enums/EEnemyType.hpp"
#include "Common/Enums/EUnlockType.hpp"
#include "Common/Utils/RandomUtil.hpp"
#include "Common/Utils/TargetingUtil.hpp"
#include "Core/@System/CurrencySystem.hpp"
#include "Core/@System/DungeonSystem.hpp"
#include "Core/@System/EquipmentSystem.hpp"
#include "Core/@System/LoadoutSystem.hpp"
#include "Core/@System/SaveLoadSystem.hpp"
#include "Core/@System/SkillSystem.hpp"
#include "Core/@System/SoundSystem.hpp"
#include "Core/@System/StageSystem.hpp"
#include "Core/@System/SystemRegistry.hpp"
#include "Core/@System/UnitSystem.hpp"
#include "Core/@System/UnlockSystem.hpp"
#include "Core/Table/Data/EnemyData.hpp"
#include "Core/Table/Data/EntitySkillData.hpp"
#include "Core/Table/Data/UnitData.hpp"
#include "Core/Table/Scripts/TableSystem.hpp"
#include "Core/Table/Tables/TargetingPresetTable.hpp"
#include "InGame/Battle/BattleRig.hpp"
#include "InGame/Battle/Effects/EffectBase.hpp"
#include "InGame/Battle/Effects/EffectFactory.hpp"
#include "InGame/Battle/EnemyEntity.hpp"
#include "InGame/Battle/HeroEntity.hpp"
#include "InGame/Battle/IBattleLoop.hpp"
#include "InGame/Battle/IBattlePresenter.hpp"
#include "InGame/Battle/IEnemyMoveStrategy.hpp"
#include "InGame/Battle/MinionEntity.hpp"
#include "InGame/Battle/Skills/SkillBase.hpp"
#include "InGame/Battle/StatModifier.hpp"
#include "Models/RuntimeData/RuntimeEntitySkillData.hpp"
#include "Models/RuntimeData/RuntimeEquipmentData.hpp"
#include "Models/RuntimeData/RuntimeUnitData.hpp"
#include "Models/StaticData/SpawnPointConfig.hpp"
#include "anim/RigLibrary.hpp"
#include "anim/Skeleton.hpp"
#include "app/Application.hpp"
#include "app/Time.hpp"
#include "core/ReserveAtLeast.hpp"
#include "platform/Log.hpp"
#include <algorithm>
#include <array>
#include <cmath>
#include <stdexcept>
#include <string>

namespace Brimhold {

using Enums::EEnemyType;
using Enums::EModifierType;
using Enums::EStatType;
using Enums::EUnlockType;

namespace {
// Seconds a push lasts. Its speed is distance / duration, so a push of 1 unit travels at 5 units
// per second.
constexpr float KnockbackDuration = 0.2f;
constexpr float HeroRadius = 0.2f;
constexpr float UnitRadius = 0.2f;

std::uint32_t NextWorldSerial() {
    // Tells handles of one battle world from those of an earlier one.
    static std::uint32_t serial = 0;
    return ++serial;
}

std::string FormatSkillError(const char* text, int id) { return std::string(text) + std::to_string(id); }
} // namespace

// A fixed step of zero or less would leave the physics world without a usable step, so 1/60 s
// takes its place.
BattleController::BattleController(IBattlePresenter* presenter)
    : _world(Engine::Time::FixedDeltaTime() > 0.0f ? Engine::Time::FixedDeltaTime() : 1.0f / 60.0f),
      _serial(NextWorldSerial()), _projectiles(std::make_unique<ProjectileSystem>(*this)),
      _zoneSystem(std::make_unique<ZoneSystem>(*this)) {
    _presenter = presenter;
}

// Unbind comes first because it clears the zones through _zoneSystem. Both systems were built with
// a reference to this controller, so they are dropped here, before its other members go.
BattleController::~BattleController() {
    Unbind();
    _zoneSystem.reset();
    _projectiles.reset();
}

// ---- binding -------------------------------------------------------------------------------

void BattleController::OnEnable() {
    // A dungeon run fights its own loop at speed 1; otherwise the stage at its speed.
    auto& dungeons = SystemRegistry::Get<DungeonSystem>();
    if (dungeons.IsInDungeon())
        Bind(dungeons.RuntimeLoop(), false);
    else
        Bind(SystemRegistry::Get<StageSystem>(), true);
}

void BattleController::OnDisable() { Unbind(); }

void BattleController::Update(float dt) { Frame(dt, Engine::Time::UnscaledDeltaTime()); }

// Leaves the former loop first, so its subscriptions and the hero's range term do not carry over.
// _loop must be set before the spawns, which read the spawn points and the range multiplier from
// it. The rig library is made once and needs a current application; without one AttachRig returns
// null and the entities fight without rigs.
void BattleController::Bind(IBattleLoop& loop, bool stageLoop) {
    Unbind();
    _loop = &loop;
    _isStageLoop = stageLoop;
    if (!_rigLibrary && Engine::Application::HasCurrent())
        _rigLibrary =
            std::make_unique<Engine::RigLibrary>(Engine::Application::Current().Config().assetsRoot);
    Engine::Time::SetTimeScale(stageLoop ? SystemRegistry::Get<StageSystem>().Speed() : 1.0f);
    SubscribeLoop();
    SpawnHero();
    SpawnUnits();
    SystemRegistry::Get<SoundSystem>().PlayBgm(_loop->Bgm());
}

void BattleController::SubscribeLoop() {
    IBattleLoop& loop = *_loop;
    const auto tick = loop.OnTick.Subscribe([this](float dt) { OnStageTick(dt); });
    const auto spawn = loop.OnEnemySpawnRequested.Subscribe(
        [this](int id, Engine::Vec2 position) { SpawnEnemy(id, position); });
    const auto ended = loop.OnLoopEnded.Subscribe([this](bool success) { HandleLoopEnded(success); });
    const auto started = loop.OnLoopStarted.Subscribe([this] { HandleLoopStarted(); });
    // Each group of subscriptions leaves one closure holding its tokens, so Unbind can undo them
    // without knowing the sources. The loop is captured by reference and therefore has to live
    // until Unbind has run.
    _unsubscribe.push_back([&loop, tick, spawn, ended, started] {
        loop.OnTick.Unsubscribe(tick);
        loop.OnEnemySpawnRequested.Unsubscribe(spawn);
        loop.OnLoopEnded.Unsubscribe(ended);
        loop.OnLoopStarted.Unsubscribe(started);
    });
    auto& loadout = SystemRegistry::Get<LoadoutSystem>();
    const auto units = loadout.OnAnyUnitSlotChanged.Subscribe([this] { RespawnUnits(); });
    // A levelled unit has a new attack record; rebuild the units so the fight uses it at once.
    auto& collection = SystemRegistry::Get<UnitSystem>();
    const auto levelled = collection.OnInventoryChanged.Subscribe([this] { RespawnUnits(); });
    _unsubscribe.push_back([&loadout, &collection, units, levelled] {
        loadout.OnAnyUnitSlotChanged.Unsubscribe(units);
        collection.OnInventoryChanged.Unsubscribe(levelled);
    });
}

// Without a bound loop this returns at once, so the destructor may call it after OnDisable already
// has. The hero object is kept, and a later Bind revives it instead of building a second one.
void BattleController::Unbind() {
    if (!_loop) return;
    for (auto& unsubscribe : _unsubscribe) unsubscribe();
    _unsubscribe.clear();
    if (_hero) {
        WithdrawHeroRangeTerm();
        _hero->Dispose();
    }
    ClearRecordTargets();
    _series.Clear();
    _zoneSystem->Clear();
    _loop = nullptr;
}

void BattleController::ClearRecordTargets() {
    // Records outlive the world; a handle of this world must never reach the next one.
    const auto clear = [](const IBattleAttacker& a) {
        for (const auto& record : a.Skills())
            if (record) {
                // A wind-up left on would make TickRecord fire in the next world as soon as the
                // timer ran out, without announcing the attack there. The timer itself is not
                // reset.
                record->Target = {};
                record->WindupStarted = false;
            }
    };
    if (_hero) clear(*_hero);
    for (const auto& unit : _units) clear(*unit);
}

// ---- frame and step ------------------------------------------------------------------------

void BattleController::Frame(float dt, float unscaledDt) {
    // Enemies read this clock through their Clock function; a negative dt does not turn it back.
    _gameClock += std::max(0.0f, dt);
    _world.Advance(dt);
    if (_hero) {
        // The hero is pinned to the spawn point: whatever the physics step did to the body is
        // undone before the loop's step measures ranges from it.
        _world.SetPosition(_heroBody, _heroSpawnPos);
        _world.SetVelocity(_heroBody, {});
    }
    if (_loop) _loop->Tick(dt);
    // Runs on unscaled time, so a faster stage does not shorten the close-up.
    _bossFocus.Advance(unscaledDt);
}

void BattleController::OnStageTick(float dt) {
    // A run that fails inside the step (a leak, the hero shot down) skips the rest of it; the
    // field is cleared once the step has returned, never while its lists are being walked.
    _inStep = true;
    _stepHalted = false;
    _series.Tick(dt);
    if (!_stepHalted) TickHero(dt);
    if (!_stepHalted) TickUnits(dt);
    if (!_stepHalted) _zoneSystem->TickZones(dt);
    if (!_stepHalted) _zoneSystem->TickBeams(dt);
    if (!_stepHalted) TickEnemies(dt);
    if (!_stepHalted) _projectiles->Tick(dt);
    // Removal waits for the end of the step, so a handle to an enemy killed by a zone or beam
    // still resolves while the projectiles of the same step run.
    if (!_stepHalted) RemoveFinished();
    _inStep = false;
    if (_stepHalted) ClearField();
    // Rigs and presenter are advanced after a halted step too, once the field has been cleared.
    AdvanceRigs(dt);
    if (_presenter) _presenter->Tick(dt);
}

void BattleController::TickHero(float dt) {
    if (!_hero || _hero->IsDead()) return;
    _hero->TickEffects(dt);
    TickAttacker(*_hero, dt);
}

void BattleController::TickUnits(float dt) {
    for (std::size_t i = 0; i < _units.size(); ++i) {
        MinionEntity& unit = *_units[i];
        if (auto it = _unitBodies.find(&unit); it != _unitBodies.end()) _world.SetVelocity(it->second, {});
        TickAttacker(unit, dt);
    }
}

void BattleController::TickEnemies(float dt) {
    // The flag is read again for each enemy, because an attack that fells the hero can end the run
    // in the middle of the list.
    for (std::size_t i = 0; i < _enemies.size() && !_stepHalted; ++i) {
        EnemyEntity* e = _enemies[i];
        if (e && !e->IsDead()) TickEnemy(*e, dt);
    }
}

void BattleController::TickEnemy(EnemyEntity& e, float dt) {
    // Enemies are placed by SetPosition in Move and TickKnockback, so any velocity the physics
    // gave the body is wiped. This stands before the intro check so that the frozen boss does not
    // drift either.
    if (auto it = _enemyBodies.find(&e); it != _enemyBodies.end()) _world.SetVelocity(it->second, {});
    // The boss in its intro skips effects, attacks, pushes and walking alike. Asking IsSet first
    // spares the lookup while no intro is running.
    if (_bossFocus.IntroEnemy().IsSet() && Resolve(_bossFocus.IntroEnemy()) == &e) return;
    e.TickEffects(dt);
    const bool acted = e.CanAct() && TickAttacker(e, dt);
    // A push wins over walking and runs even when the enemy cannot act. Without a push, an enemy
    // that acted stands still, and acting includes waiting for its timer with a target in range.
    if (HasKnockback(e))
        TickKnockback(e, dt);
    else if (e.CanAct() && !acted)
        Move(e, dt);
    if (acted)
        if (BattleRig* rig = RigOf(&e)) rig->PlayMove(false);
}

void BattleController::RemoveFinished() {
    // Walks backwards so that an erase does not shift entries still to be visited. If a kill
    // notice halts the step, the current enemy is still released and erased before the loop stops,
    // so ClearField does not release it a second time.
    for (std::size_t i = _enemies.size(); i-- > 0 && !_stepHalted;) {
        EnemyEntity* e = _enemies[i];
        if (e && !e->IsDead() && !e->IsRemoveRequested) continue;
        if (e) {
            // Only a dead enemy pays a reward and counts as a kill; one that merely asked for
            // removal just goes. Both calls come before the body is destroyed, since the position
            // is read from that body.
            if (e->IsDead()) {
                PayKillReward(*e);
                _loop->NotifyEnemyKilled(*e);
            }
            DestroyEnemyBody(*e);
            ReleaseEnemy(*e);
        }
        _enemies.erase(_enemies.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

// ---- handles and queries -------------------------------------------------------------------

EntityHandle BattleController::HandleOf(const IBattleTarget* target) const {
    return target ? EntityHandle{_serial, target->InstanceId()} : EntityHandle{};
}

// The serial rejects handles from another world. Within this one, an enemy gets a new instance id
// at every spawn, so a handle to its earlier life stays null even when the same pooled object is
// back on the field.
IBattleTarget* BattleController::Resolve(EntityHandle handle) const {
    if (!handle.IsSet() || handle.World != _serial) return nullptr;
    return FindTarget(handle.InstanceId);
}

IBattleTarget* BattleController::FindTarget(int instanceId) const {
    const auto it = _targetsById.find(instanceId);
    return it == _targetsById.end() ? nullptr : it->second;
}

// A null attacker counts as the hero's side. Enemies look for the hero's mask alone, so bodies
// made with UnitMask are not what they search for.
std::uint16_t BattleController::OpposingMask(const IBattleAttacker* attacker) {
    return attacker && attacker->IsEnemySide() ? HeroMask : EnemyMask;
}

const EnemyEntity* BattleController::BossIntroEnemy() const {
    const IBattleTarget* target = Resolve(_bossFocus.IntroEnemy());
    return target ? target->AsEnemy() : nullptr;
}

// ---- attack cycle, targeting, movement -----------------------------------------------------

bool BattleController::TickAttacker(IBattleAttacker& owner, float dt) {
    bool acted = false;
    // There is no early exit: every record has to advance its timer, even when an earlier one has
    // already acted.
    for (std::size_t i = 0; i < owner.Skills().size(); ++i) {
        RuntimeEntitySkillData* record = owner.Skills()[i].get();
        if (record && TickRecord(owner, *record, dt)) acted = true;
    }
    return acted;
}

// The behaviour is made on first use and kept in the record. A skill without one, or without an
// interval or range stat, throws here, because TickRecord calls both stats without checking them.
SkillBase& BattleController::CheckedBehaviour(RuntimeEntitySkillData& record) {
    if (!record.Behaviour) record.Behaviour = SkillSystem::GetSkillInstance(record);
    if (!record.Behaviour)
        throw std::runtime_error(
            FormatSkillError("[BattleController] 구현되지 않은 스킬입니다. SkillId: ", record.Id()));
    const auto& stat = record.Stat();
    if (!stat.Interval || !stat.Range)
        throw std::runtime_error(FormatSkillError(
            "[BattleController] 스킬의 스탯 정보가 올바르지 않습니다. SkillId: ", record.Id()));
    return *record.Behaviour;
}

// One record's pass of the attack cycle; true when the owner acted (winding up, or its target in range).
bool BattleController::TickRecord(IBattleAttacker& owner, RuntimeEntitySkillData& record, float dt) {
    SkillBase& behaviour = CheckedBehaviour(record);
    const auto& stat = record.Stat();
    // Time adds up without a target as well, so a skill that has waited long enough goes off as
    // soon as something comes into range.
    record.Timer += dt;
    if (record.WindupStarted) {
        // The wind-up is part of the interval. With an interval of 1.0 s and a wind-up of 0.3 s,
        // it starts at 0.7 s and the shot follows 0.3 s later, 1.0 s in all. A wind-up of 1.5 s is
        // cut to 1.0 s here, and the wait before it becomes 0, which again makes 1.0 s.
        if (record.Timer >= std::min(owner.BaseWindupTime(), stat.Interval())) {
            record.WindupStarted = false;
            record.Timer = 0.0f;
            // The target may have gone during the wind-up. The shot is then dropped, but the timer
            // has restarted, so the owner waits a full cycle. The distance check further down is
            // not repeated here.
            if (behaviour.HasTarget(*this, owner)) behaviour.Fire(*this, owner);
        }
        return true;
    }
    if (!behaviour.HasTarget(*this, owner)) return false;
    const IBattleTarget* target = Resolve(record.Target);
    const float range = stat.Range();
    // Squared lengths save a square root; a range of 3 compares against 9, and a target exactly at
    // the range still counts.
    if (!target || (target->Position() - owner.Position()).SqrLength() > range * range) return false;
    // Only basic attacks wind up and send the attack notice that starts the rig's clip. Other
    // skills, and records without data, fire directly once the interval is full.
    if (record.Data() && record.Data()->IsBasic()) {
        if (record.Timer >= std::max(0.0f, stat.Interval() - owner.BaseWindupTime())) {
            record.WindupStarted = true;
            record.Timer = 0.0f;
            owner.NotifyAttack(record);
        }
    } else if (record.Timer >= stat.Interval()) {
        record.Timer = 0.0f;
        behaviour.Fire(*this, owner);
    }
    // In range but not yet due still counts as acting, which keeps an enemy standing between its
    // attacks instead of walking on.
    return true;
}

IBattleTarget* BattleController::ResolveTarget(Enums::ETargetingType type, IBattleAttacker& owner,
                                               RuntimeEntitySkillData& skill) {
    // The hero is returned whatever the range, with no preset row needed; the result is null when
    // there is no hero.
    if (type == Enums::ETargetingType::Hero) return _hero.get();
    const auto* presets = SystemRegistry::Get<TableSystem>().GetTable<TargetingPresetTable>();
    const TargetingPresetData* weights = presets ? presets->GetData(static_cast<int>(type)) : nullptr;
    const float range = skill.Stat().Range ? skill.Stat().Range() : 0.001f;
    // _overlapIds and _candidates are scratch lists shared by the queries of this class, so their
    // contents last only until the next one. The capacity is kept, which avoids an allocation for
    // each search.
    _overlapIds.clear();
    _world.OverlapCircle(owner.Position(), range, AllMask, _overlapIds);
    if (_overlapIds.empty()) return nullptr;
    _candidates.clear();
    for (int id : _overlapIds) {
        IBattleTarget* target = FindTarget(id);
        // The query covers all masks, so the hero and the units can turn up in it. The hero is no
        // enemy and the units are not in _targetsById, so both drop out here.
        if (target && target->AsEnemy()) _candidates.push_back(target);
    }
    if (_candidates.empty()) return nullptr;
    // A missing preset row matters only once there is an enemy to weigh; with an empty field the
    // search ends earlier without an error.
    if (!weights)
        throw std::runtime_error("[BattleController] no targeting preset row for type " +
                                 std::to_string(static_cast<int>(type)));
    return TargetingUtil::SelectBestTarget(owner, _candidates, skill, *weights, Resolve(skill.Target));
}

void BattleController::Move(EnemyEntity& e, float dt) {
    const auto it = _enemyBodies.find(&e);
    if (it == _enemyBodies.end() || !_loop) return;
    const Engine::Vec2 current = _world.GetPosition(it->second);
    const Engine::Vec2 hero = _world.GetPosition(_heroBody);
    const Engine::Vec2 next = _loop->MoveStrategy().ComputeNextPos(e, current, hero, dt);
    // Facing changes only on a sideways shift of more than 0.0001, so an enemy walking straight up
    // or down keeps the side it last faced.
    if (std::fabs(next.x - current.x) > 1e-4f) e.NotifyMove(next.x < current.x ? -1 : 1);
    _world.SetPosition(it->second, next);
    if (auto rig = _rigs.find(&e); rig != _rigs.end()) rig->second->PlayMove(true);
}

// ---- rigs ----------------------------------------------------------------------------------

BattleRig* BattleController::AttachRig(const void* owner, std::string_view path, std::string attackClip) {
    // The owner's former rig goes even if the load below fails, so callers must replace every
    // provider that captured it. A null result means no rig, and the callers then leave the
    // entity's providers alone.
    _rigs.erase(owner);
    if (!_rigLibrary) return nullptr;
    auto rig = BattleRig::Load(*_rigLibrary, path, std::move(attackClip));
    if (!rig) return nullptr;
    // The map owns the rig. The bare pointer stays good while the entry exists, since moving the
    // unique_ptr does not move the rig.
    BattleRig* raw = rig.get();
    _rigs[owner] = std::move(rig);
    return raw;
}

std::string BattleController::HeroAttackClip() {
    int instanceId = -1;
    if (!SystemRegistry::Get<LoadoutSystem>().TryGet(Enums::EEquipmentSlotType::Weapon, instanceId))
        return "attack_0";
    const auto item = SystemRegistry::Get<EquipmentSystem>().Get(instanceId);
    // The last digit of the item id picks the clip: id 1203 gives attack_3. An empty weapon slot
    // or an unknown item falls back to attack_0.
    return "attack_" + std::to_string(item ? item->Id() % 10 : 0);
}

void BattleController::AttachHeroRig() {
    BattleRig* rig = AttachRig(_hero.get(), "Rigs/Hero", HeroAttackClip());
    if (!rig) return;
    HeroEntity* hero = _hero.get();
    // The providers capture the bare rig pointer, so the hero's entry has to stay in _rigs for as
    // long as they can be called.
    hero->BaseWindupTimeProvider = [rig] { return rig->WindupTime(); };
    hero->MuzzleProvider = [rig, hero] { return rig->Muzzle(hero->Position()); };
    hero->HitPointProvider = [rig, hero] { return rig->HitPoint(hero->Position()); };
    hero->OnAttack.Subscribe([rig](const RuntimeEntitySkillData&) { rig->PlayAttack(); });
    // The clip follows the equipped weapon.
    auto& loadout = SystemRegistry::Get<LoadoutSystem>();
    const auto token = loadout.OnAnySlotChanged.Subscribe([rig] { rig->SetAttackClip(HeroAttackClip()); });
    _unsubscribe.push_back([&loadout, token] { loadout.OnAnySlotChanged.Unsubscribe(token); });
}

void BattleController::AttachUnitRig(MinionEntity& unit) {
    if (!unit.Data()) return;
    BattleRig* rig = AttachRig(&unit, unit.Data()->Data().UnitPrefab(), "attack");
    if (!rig) return;
    unit.BaseWindupTimeProvider = [rig] { return rig->WindupTime(); };
    unit.MuzzleProvider = [rig, &unit] { return rig->Muzzle(unit.Position()); };
    unit.OnAttack.Subscribe([rig](const RuntimeEntitySkillData&) { rig->PlayAttack(); });
}

void BattleController::AttachEnemyRig(EnemyEntity& e) {
    const std::string_view path = e.Data().Data().EnemyPrefab();
    BattleRig* rig = UnparkRig(e, path);
    if (!rig) rig = AttachRig(&e, path, "attack");
    if (!rig) return;
    // Set again at every spawn, because a pooled enemy that returns as another kind gets a
    // different rig.
    e.BaseWindupTimeProvider = [rig] { return rig->WindupTime(); };
    e.MuzzleProvider = [rig, &e] { return rig->Muzzle(e.Position()); };
    e.HitPointProvider = [rig, &e] { return rig->HitPoint(e.Position()); };
    e.OnAttack.Subscribe([rig](const RuntimeEntitySkillData&) { rig->PlayAttack(); });
    e.OnMove.Subscribe([rig](int facing) { rig->SetFacing(facing); });
}

BattleRig* BattleController::UnparkRig(const EnemyEntity& e, std::string_view path) {
    // A parked rig is a map node that still carries its enemy's address as the key, so an enemy
    // finds only the rig it wore last.
    const auto parked = std::find_if(_parkedRigs.begin(), _parkedRigs.end(),
                                     [&e](const auto& node) { return node.key() == &e; });
    if (parked == _parkedRigs.end()) return nullptr;
    auto node = std::move(*parked);
    *parked = std::move(_parkedRigs.back());
    _parkedRigs.pop_back();
    // Another kind's rig is dropped; the first load of a kind stays a load.
    const auto rigData = _rigLibrary ? _rigLibrary->Load(path) : nullptr;
    // Two rigs are of one kind when they share the same rig data, compared by pointer, which
    // relies on the library returning the same object for the same path. On a mismatch the node
    // dies on return and the caller loads a new rig.
    if (!rigData || node.mapped()->Pose().RigPtr() != rigData) return nullptr;
    node.mapped()->Restart("attack");
    BattleRig* rig = node.mapped().get();
    // Putting the node back reuses its allocation. The enemy must have no entry in _rigs at this
    // point; ReleaseEnemy saw to that by extracting it.
    _rigs.insert(std::move(node));
    return rig;
}

void BattleController::AdvanceRigs(float dt) {
    for (auto& [owner, rig] : _rigs) rig->Update(dt);
}

BattleRig* BattleController::RigOf(const void* owner) const {
    const auto it = _rigs.find(owner);
    return it == _rigs.end() ? nullptr : it->second.get();
}

// ---- hits ----------------------------------------------------------------------------------

bool BattleController::RollCritical(IBattleAttacker& owner, bool canCritical, float& damage) {
    // Damage is changed in place only on a critical: 10 with a CritDamage of 1.5 becomes 15. An
    // attack that cannot be critical makes no random roll.
    if (!canCritical) return false;
    if (!RandomUtil::GetResult(owner.Modifier().GetStat(EStatType::CritChance))) return false;
    damage *= owner.Modifier().GetStat(EStatType::CritDamage);
    return true;
}

void BattleController::ApplyRadialDamage(IBattleAttacker& owner, Engine::Vec2 center, float radius,
                                         float damage, float knockback, bool canCritical,
                                         const std::vector<Enums::EEffect>* effects, bool isDot) {
    HitContext hit;
    // Rolled once for the whole area, so all targets of one blast take the same damage and are
    // critical together.
    hit.IsCritical = RollCritical(owner, canCritical, damage);
    hit.Damage = damage;
    hit.IsDot = isDot;
    _overlapIds.clear();
    _world.OverlapCircle(center, radius, OpposingMask(&owner), _overlapIds);
    // The loop walks the shared scratch list itself, so a query started from inside it would
    // change the ids under the iteration.
    for (int id : _overlapIds) {
        IBattleTarget* target = FindTarget(id);
        if (!target || id == owner.InstanceId() || !target->IsTargetable()) continue;
        target->Apply(hit);
        ApplyKnockback(*target, knockback);
        ApplyEffects(*target, effects);
    }
}

void BattleController::ApplyKnockback(IBattleTarget& target, float distance) {
    EnemyEntity* enemy = target.AsEnemy();
    // Written as a negation so that a NaN distance is turned away too. The hit may just have
    // killed the enemy, hence the second look at IsTargetable.
    if (!(distance > 0.0f) || !enemy || !enemy->IsTargetable()) return;
    const float resistance =
        std::clamp(enemy->Modifier().GetStat(EStatType::KnockbackRegistance), 0.0f, 1.0f);
    const float d = distance * (1.0f - resistance);
    if (d <= 0.0f) return;
    const Engine::Vec2 from = _hero ? _hero->Position() : Engine::Vec2{};
    // The push points away from the hero, not from the centre of the blast, or from the origin
    // without a hero. A distance of 2 with a resistance of 0.25 leaves 1.5 units over 0.2 s, or
    // 7.5 units per second. A new push replaces a running one; they do not add up.
    _knockbacks[enemy] = Knockback{(enemy->Position() - from).Normalized(), KnockbackDuration, d, true};
}

bool BattleController::HasKnockback(const EnemyEntity& e) const {
    const auto it = _knockbacks.find(&e);
    return it != _knockbacks.end() && it->second.Active;
}

void BattleController::TickKnockback(EnemyEntity& e, float dt) {
    // Needs an existing entry, which TickEnemy ensures by asking HasKnockback first.
    auto it = _knockbacks.find(&e);
    Knockback& k = it->second;
    if (auto body = _enemyBodies.find(&e); body != _enemyBodies.end()) {
        const Engine::Vec2 p = _world.GetPosition(body->second);
        // The last step is cut to the time left: with 0.05 s remaining and a dt of 0.1 s, the
        // enemy moves for 0.05 s only. The whole push thus covers Distance whatever the step size.
        _world.SetPosition(body->second,
                           p + k.Direction * (k.Distance / KnockbackDuration * std::min(k.Remaining, dt)));
    }
    k.Remaining -= dt;
    // Switched off rather than erased, so the next push on this enemy finds its entry ready.
    if (k.Remaining <= 0.0f) k.Active = false;
}

void BattleController::ApplyEffects(IBattleTarget& target, const std::vector<Enums::EEffect>* effects) {
    if (!effects) return;
    for (Enums::EEffect type : *effects)
        if (type != Enums::EEffect::Splash) target.ApplyEffect(type);
}

void BattleController::SpawnView(std::string_view effectTemplate, Engine::Vec2 position, float rotationDeg) {
    if (_presenter && !effectTemplate.empty()) _presenter->PlayEffect(effectTemplate, position, rotationDeg);
}

// ---- spawning ------------------------------------------------------------------------------

void BattleController::SpawnHero() {
    const SpawnPointConfig* points = _loop ? _loop->SpawnPoints() : nullptr;
    _heroSpawnPos = points ? points->HeroSpawnPoint() : Engine::Vec2{};
    if (_hero) {
        // The hero's body, instance id and rig from the first spawn stay in use, so nothing is
        // registered again.
        _hero->Revive();
    } else {
        _hero = std::make_unique<HeroEntity>(_heroSpawnPos, SystemRegistry::Get<LoadoutSystem>().Hero());
        // The id has to be set before the body and the lookup entry are made, since both store it.
        _hero->SetInstanceId(_nextInstanceId++);
        _hero->OnDied.Subscribe([this] { HandleHeroDied(); });
        _heroBody = _world.CreateCircle(_heroSpawnPos, HeroRadius, HeroMask, _hero->InstanceId());
        _targetsById[_hero->InstanceId()] = _hero.get();
        _hero->PositionProvider = [this] { return _world.GetPosition(_heroBody); };
        AttachHeroRig();
        if (_presenter) _presenter->HeroSpawned(*_hero);
    }
    AddHeroRangeTerm();
    _heroDeathNotified = false;
}

void BattleController::AddHeroRangeTerm() {
    // This battle scene's range term; withdrawn on disable so it never carries over.
    if (_heroRangeAdded || !_loop) return;
    // The added value is remembered because the loop's multiplier may have changed by the time it
    // is withdrawn; taking back a freshly read one could leave a remainder. The flag keeps a
    // revival within the same binding from adding the term twice.
    _heroRangeTerm = _loop->Multiplier().GetStat(EStatType::AttackRange);
    _hero->Modifier().Add(EStatType::AttackRange, EModifierType::Multiple, _heroRangeTerm);
    _heroRangeAdded = true;
}

void BattleController::WithdrawHeroRangeTerm() {
    if (!_heroRangeAdded) return;
    _hero->Modifier().Add(EStatType::AttackRange, EModifierType::Multiple, -_heroRangeTerm);
    _heroRangeAdded = false;
}

// Counts from the first slot and stops at the first locked one: with slots 1 and 3 open but 2
// locked, the result is 1.
int BattleController::UnlockedUnitSlots() const {
    static constexpr std::array<EUnlockType, 4> Slots{EUnlockType::UnitSlot1Open, EUnlockType::UnitSlot2Open,
                                                      EUnlockType::UnitSlot3Open, EUnlockType::UnitSlot4Open};
    const auto& unlocks = SystemRegistry::Get<UnlockSystem>();
    int n = 0;
    while (n < static_cast<int>(Slots.size()) && unlocks.IsUnlocked(Slots[static_cast<std::size_t>(n)])) ++n;
    return n;
}

int BattleController::UnitPlacement(int unlocked, int slot) {
    // Spawn point of unit slot k (0-based) by the number of unlocked slots; -1: not placed.
    static constexpr int Table[5][4] = {
        {-1, -1, -1, -1}, {0, -1, -1, -1}, {0, 1, -1, -1}, {2, 3, 0, -1}, {2, 3, 0, 1}};
    // With three slots unlocked, slots 0, 1 and 2 stand at points 2, 3 and 0. The indices are not
    // checked, so unlocked must be 0 to 4 and slot 0 to 3.
    return Table[unlocked][slot];
}

void BattleController::SpawnUnits() {
    const SpawnPointConfig* points = _loop ? _loop->SpawnPoints() : nullptr;
    if (!points || !points->CanSpawnUnit()) return;
    const int n = UnlockedUnitSlots();
    const auto& slots = SystemRegistry::Get<LoadoutSystem>().Units();
    for (int k = 0; k < 4; ++k) {
        const int point = UnitPlacement(n, k);
        // A point missing from the loop's configured list leaves that slot empty instead of
        // reading past its end.
        if (point < 0 || static_cast<std::size_t>(point) >= points->UnitSpawnPoints().size()) continue;
        SpawnUnit(slots[static_cast<std::size_t>(k)],
                  points->UnitSpawnPoints()[static_cast<std::size_t>(point)]);
    }
}

void BattleController::SpawnUnit(int unitId, Engine::Vec2 position) {
    std::shared_ptr<const RuntimeUnitData> owned;
    // An id the player does not own, whatever the slot says, spawns nothing.
    if (!SystemRegistry::Get<UnitSystem>().TryGet(unitId, owned)) return;
    auto unit = std::make_unique<MinionEntity>(unitId, position);
    unit->SetInstanceId(_nextInstanceId++);
    const Engine::BodyHandle body = _world.CreateCircle(position, UnitRadius, UnitMask, unit->InstanceId());
    // Units get a body but no entry in _targetsById, so handles and area hits do not reach them.
    _unitBodies[unit.get()] = body;
    unit->PositionProvider = [this, body] { return _world.GetPosition(body); };
    AttachUnitRig(*unit);
    _unitList.push_back(unit.get());
    _units.push_back(std::move(unit));
    if (_presenter) _presenter->UnitSpawned(*_units.back());
}

void BattleController::RespawnUnits() {
    if (_presenter) _presenter->UnitsCleared();
    for (auto& [unit, body] : _unitBodies) _world.DestroyBody(body);
    _unitBodies.clear();
    for (auto& unit : _units) {
        _rigs.erase(unit.get());
        // Moved aside rather than destroyed, so the object's memory is not freed while a change
        // raised in mid-fight is still being handled.
        _retiredUnits.push_back(std::move(unit));
    }
    _units.clear();
    _unitList.clear();
    SpawnUnits();
}

float BattleController::EnemyRadius(const EnemyEntity& e) {
    switch (e.Data().Data().Type()) {
    case EEnemyType::normal: return 0.2f;
    case EEnemyType::elite: return 0.3f;
    case EEnemyType::boss: return 0.4f;
    }
    throw std::runtime_error("[BattleController] unknown enemy type of enemy " +
                             std::to_string(e.Data().Id()));
}

EnemyEntity& BattleController::AcquireEnemy(int id, Engine::Vec2 position) {
    EnemyEntity* e;
    if (!_enemyPool.empty()) {
        // One that was this kind last keeps its records and rig; else the last released.
        auto it = std::find_if(_enemyPool.rbegin(), _enemyPool.rend(),
                               [id](const EnemyEntity* p) { return p->HasData() && p->Data().Id() == id; });
        // Turns the reverse iterator into a forward index: in a pool of 5, a match one before the
        // last gives 4 - 1 = 3. Without a match the last entry is taken.
        const auto index = it == _enemyPool.rend() ? _enemyPool.size() - 1
                                                   : static_cast<std::size_t>(_enemyPool.rend() - it - 1);
        e = _enemyPool[index];
        _enemyPool.erase(_enemyPool.begin() + static_cast<std::ptrdiff_t>(index));
    } else {
        // _enemyStore owns the enemies; _enemies and _enemyPool hold bare pointers into it, and an
        // enemy belongs to one of those two at a time.
        _enemyStore.push_back(std::make_unique<EnemyEntity>());
        e = _enemyStore.back().get();
        e->Clock = [this] { return _gameClock; };
        // Its push entry is made with it (inactive), so a first push in the fight allocates nothing.
        _knockbacks.emplace(e, Knockback{});
    }
    e->Init(id, _loop->Multiplier(), position, _gameClock);
    return *e;
}

void BattleController::SpawnEnemy(int enemyId, Engine::Vec2 position) {
    EnemyEntity& e = AcquireEnemy(enemyId, position);
    _enemies.push_back(&e);
    // A new id for each life, set before the body, the lookup entry and the handle below are made
    // from it.
    e.SetInstanceId(_nextInstanceId++);
    const Engine::BodyHandle body = _world.CreateCircle(position, EnemyRadius(e), EnemyMask, e.InstanceId());
    _enemyBodySpares.Set(_enemyBodies, &e, body);
    _targetSpares.Set(_targetsById, e.InstanceId(), &e);
    ReserveQueries();
    e.PositionProvider = [this, body] { return _world.GetPosition(body); };
    AttachEnemyRig(e);
    if (_presenter) _presenter->EnemySpawned(e);
    // Elites take this path as well as bosses: anything but a normal enemy becomes the boss view
    // and gets the intro.
    if (e.Data().Data().Type() != EEnemyType::normal) {
        _bossView = HandleOf(&e);
        PlayBossFocus(e, true);
    }
    _loop->NotifyEnemySpawned();
}

// The extra 1 stands for the hero: 30 enemies and 4 units reserve room for 35. It must run after
// the new enemy has joined _enemies, or the count falls one short.
void BattleController::ReserveQueries() {
    // A query finds at most every body of the field; the lists grow with the field, not in a step.
    const std::size_t bodies = _enemies.size() + _units.size() + 1;
    Engine::ReserveAtLeast(_overlapIds, bodies);
    Engine::ReserveAtLeast(_candidates, bodies);
    _projectiles->ReserveTargets(bodies);
    _zoneSystem->ReserveTargets(bodies);
}

// From here on, handles to this enemy resolve to null. It has to run before ReleaseEnemy, while
// the enemy still carries the instance id it was registered under.
void BattleController::DestroyEnemyBody(EnemyEntity& e) {
    if (auto it = _enemyBodies.find(&e); it != _enemyBodies.end()) {
        _world.DestroyBody(it->second);
        _enemyBodySpares.Erase(_enemyBodies, &e);
    }
    _targetSpares.Erase(_targetsById, e.InstanceId());
    if (auto it = _knockbacks.find(&e); it != _knockbacks.end()) it->second.Active = false;
}

// The presenter is told before the reset, while the enemy still has its data. The caller must take
// the enemy out of _enemies, or it would be on the field and in the pool at once.
void BattleController::ReleaseEnemy(EnemyEntity& e) {
    if (_presenter) _presenter->EnemyDespawned(e);
    if (auto rig = _rigs.extract(&e)) _parkedRigs.push_back(std::move(rig));
    e.ResetForPool();
    _enemyPool.push_back(&e);
}

void BattleController::PayKillReward(EnemyEntity& e) {
    int stones = 0;
    switch (e.Data().Data().Type()) {
    case EEnemyType::normal:
        // A normal enemy drops one stone with the hero's Luck as the chance, and none when there
        // is no hero.
        stones = _hero && RandomUtil::GetResult(_hero->Modifier().GetStat(EStatType::Luck)) ? 1 : 0;
        break;
    case EEnemyType::elite: stones = 2; break;
    case EEnemyType::boss: stones = 3; break;
    }
    SystemRegistry::Get<CurrencySystem>().Add(Enums::ECurrencyType::ForgeStone, stones);
    for (int i = 0; i < stones; ++i) SpawnView(_vfxEggDrop, e.Position());
    SpawnView(_vfxEnemyDie, e.Position());
}

// ---- loop handlers -------------------------------------------------------------------------

void BattleController::HandleHeroDied() {
    if (_heroDeathNotified) return;
    _heroDeathNotified = true;
    if (_loop) _loop->NotifyHeroDied();
}

void BattleController::HandleLoopStarted() {
    // A dead hero goes through SpawnHero, which also rearms the death notice; a living one is only
    // healed.
    if (!_hero || _hero->IsDead())
        SpawnHero();
    else
        _hero->Heal();
}

// A won run only saves, and whatever is on the field stays there. A lost one clears the field, at
// once or, inside a step, when that step has returned.
void BattleController::HandleLoopEnded(bool success) {
    if (success) {
        try {
            SystemRegistry::Get<SaveLoadSystem>().FlushAll();
        } catch (const std::exception& error) {
            // The records stay dirty for the next flush; the battle goes on.
            Engine::Log::Error(std::string("[BattleController] saving at the run's end failed: ") +
                               error.what());
        }
        return;
    }
    if (_inStep)
        _stepHalted = true;
    else
        ClearField();
}

// Enemies leave here without reward or kill notice, unlike in RemoveFinished. The list is emptied
// only after the walk, and subscribers and presenter hear of it last, when enemies, shots, zones
// and series are already gone.
void BattleController::ClearField() {
    for (EnemyEntity* e : _enemies) {
        if (!e) continue;
        e->Remove();
        DestroyEnemyBody(*e);
        ReleaseEnemy(*e);
    }
    _enemies.clear();
    _projectiles->RetireAll();
    _zoneSystem->Clear();
    _series.Clear();
    OnTransientCleared.Invoke();
    if (_presenter) _presenter->TransientCleared();
}

// ---- boss focus ----------------------------------------------------------------------------

void BattleController::PlayBossFocus(EnemyEntity& boss, bool playIntroAttacks) {
    _bossFocus.Play(boss, playIntroAttacks);
}

} // namespace Brimhold
