#pragma once
#include "Common/Enums/EEffect.hpp"
#include "Common/Enums/ETargetingType.hpp"
#include "InGame/Battle/BattleBossFocus.hpp"
#include "InGame/Battle/BattleScheduler.hpp"
#include "InGame/Battle/EntityHandle.hpp"
#include "InGame/Battle/MapNodeSpares.hpp"
#include "InGame/Battle/ProjectileSystem.hpp"
#include "InGame/Battle/ZoneSystem.hpp"
#include "core/Event.hpp"
#include "physics/PhysicsWorld.hpp"
#include "scene/Component.hpp"
#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace Engine {
class RigLibrary;
}

namespace Brimhold {

class BattleRig;
class EnemyEntity;
class HeroEntity;
class IBattleAttacker;
class IBattleLoop;
class IBattlePresenter;
class IBattleTarget;
class MinionEntity;
class RuntimeEntitySkillData;
class SkillBase;

// The battle world of a battle scene: it binds to the active battle loop, owns every entity with
// a circle body in a physics world and simulates the whole battle inside the loop's tick in a
// fixed order (hero, units, zones, beams, enemies, projectiles, removal, views).
class BattleController : public Engine::Component {
public:
    static constexpr std::uint16_t HeroMask = 1;
    static constexpr std::uint16_t EnemyMask = 2;
    static constexpr std::uint16_t UnitMask = 4;
    static constexpr std::uint16_t AllMask = 0xFFFF;

    // Boss focus settings (scene fields).
    float _bossFocusZoom = 6.0f;
    float _bossFocusZoomDuration = 0.4f;
    float _bossFocusFollowLerp = 0.1f;
    float _bossFocusHold = 0.6f;
    float _bossFocusRelease = 0.4f;
    float _bossIntroAttackInterval = 0.25f;
    // One-shot effect templates; empty: none.
    std::string _vfxEnemyDie = "Prefabs/VFXs/EnemyDie";
    std::string _vfxEggDrop = "Prefabs/VFXs/EggDrop";

    // The presenter is given here: the component may be enabled (and spawn the hero) as it is added.
    explicit BattleController(IBattlePresenter* presenter = nullptr);
    ~BattleController() override;

    // Views attach here; null (headless) means none.
    void SetPresenter(IBattlePresenter* presenter) { _presenter = presenter; }
    IBattlePresenter* Presenter() const { return _presenter; }

    // Binding: enable binds to the active loop; tests and benchmarks bind to a loop of their own.
    void Bind(IBattleLoop& loop, bool stageLoop);
    void Unbind();
    bool IsBound() const { return _loop != nullptr; }
    // One frame: physics at its fixed step, the hero pinned, the loop ticked, the boss focus
    // advanced on unscaled time.
    void Frame(float dt, float unscaledDt);
    // The battle step, subscribed to the loop's tick.
    void OnStageTick(float dt);

    HeroEntity* Hero() const { return _hero.get(); }
    const std::vector<MinionEntity*>& Minions() const { return _unitList; }
    const std::vector<EnemyEntity*>& Enemies() const { return _enemies; }
    ProjectileSystem& Projectiles() { return *_projectiles; }
    ZoneSystem& Zones() { return *_zoneSystem; }
    Engine::PhysicsWorld& Physics() { return _world; }
    IBattleLoop* Loop() const { return _loop; }
    BattleScheduler& Series() { return _series; }
    const EnemyEntity* BossIntroEnemy() const;
    double GameClock() const { return _gameClock; }
    // The posed rig of the hero, a unit or an enemy; null without a rig asset.
    BattleRig* RigOf(const void* owner) const;

    // Checked references between entities.
    EntityHandle HandleOf(const IBattleTarget* target) const;
    IBattleTarget* Resolve(EntityHandle handle) const;
    // The hero or a live enemy by instance id (the physics user data).
    IBattleTarget* FindTarget(int instanceId) const;
    // The opposing side's category of an attacker.
    static std::uint16_t OpposingMask(const IBattleAttacker* attacker);

    // Attack cycle, targeting and movement.
    bool TickAttacker(IBattleAttacker& owner, float dt);
    IBattleTarget* ResolveTarget(Enums::ETargetingType type, IBattleAttacker& owner,
                                 RuntimeEntitySkillData& skill);
    void Move(EnemyEntity& e, float dt);

    // Hits outside projectiles.
    void ApplyRadialDamage(IBattleAttacker& owner, Engine::Vec2 center, float radius, float damage,
                           float knockback, bool canCritical, const std::vector<Enums::EEffect>* effects,
                           bool isDot);
    bool RollCritical(IBattleAttacker& owner, bool canCritical, float& damage);
    void ApplyKnockback(IBattleTarget& target, float distance);
    static void ApplyEffects(IBattleTarget& target, const std::vector<Enums::EEffect>* effects);
    void SpawnView(std::string_view effectTemplate, Engine::Vec2 position, float rotationDeg = 0.0f);
    // Zooms on the boss; with intro attacks the boss also freezes (a model timer of unscaled
    // time that ends early when the boss dies or leaves).
    void PlayBossFocus(EnemyEntity& boss, bool playIntroAttacks);

    // Knockbacks run instead of the walk.
    bool HasKnockback(const EnemyEntity& e) const;

    // Spawning.
    void SpawnHero();
    void SpawnUnits();
    void SpawnUnit(int unitId, Engine::Vec2 position);
    void RespawnUnits();
    void SpawnEnemy(int enemyId, Engine::Vec2 position);

    // A run failed inside the current step: the rest of the step is skipped.
    bool IsStepHalted() const { return _stepHalted; }

    // Raised when a failed run clears the field.
    Engine::Event<> OnTransientCleared;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update(float dt) override;

private:
    struct Knockback {
        Engine::Vec2 Direction;
        float Remaining = 0.0f;
        float Distance = 0.0f;
        // Ended entries stay, inactive, so the next push of the same enemy allocates nothing.
        bool Active = false;
    };

    void SubscribeLoop();
    void UnsubscribeLoop();
    void TickHero(float dt);
    void TickUnits(float dt);
    void TickEnemies(float dt);
    void TickEnemy(EnemyEntity& e, float dt);
    void TickKnockback(EnemyEntity& e, float dt);
    SkillBase& CheckedBehaviour(RuntimeEntitySkillData& record);
    bool TickRecord(IBattleAttacker& owner, RuntimeEntitySkillData& record, float dt);
    void RemoveFinished();
    void PayKillReward(EnemyEntity& e);
    void DestroyEnemyBody(EnemyEntity& e);
    void ReserveQueries();
    void ReleaseEnemy(EnemyEntity& e);
    EnemyEntity& AcquireEnemy(int id, Engine::Vec2 position);
    void HandleHeroDied();
    void HandleLoopStarted();
    void HandleLoopEnded(bool success);
    void ClearField();
    void AddHeroRangeTerm();
    void WithdrawHeroRangeTerm();
    static float EnemyRadius(const EnemyEntity& e);
    static int UnitPlacement(int unlocked, int slot);
    int UnlockedUnitSlots() const;
    void ClearRecordTargets();
    // Rigs: posed by the model, so wind-ups and muzzles match headless and window.
    BattleRig* AttachRig(const void* owner, std::string_view path, std::string attackClip);
    void AttachHeroRig();
    void AttachEnemyRig(EnemyEntity& e);
    BattleRig* UnparkRig(const EnemyEntity& e, std::string_view path);
    void AttachUnitRig(MinionEntity& unit);
    static std::string HeroAttackClip();
    void AdvanceRigs(float dt);

    Engine::PhysicsWorld _world;
    IBattleLoop* _loop = nullptr;
    bool _isStageLoop = false;
    IBattlePresenter* _presenter = nullptr;
    std::uint32_t _serial;

    std::unique_ptr<HeroEntity> _hero;
    Engine::BodyHandle _heroBody;
    Engine::Vec2 _heroSpawnPos;
    float _heroRangeTerm = 0.0f;
    bool _heroRangeAdded = false;
    bool _heroDeathNotified = false;

    std::vector<std::unique_ptr<MinionEntity>> _units;
    std::vector<MinionEntity*> _unitList;
    // Units dropped by a respawn stay allocated until the world ends: shots and series in
    // flight may still name them as their shooter.
    std::vector<std::unique_ptr<MinionEntity>> _retiredUnits;
    std::unordered_map<const MinionEntity*, Engine::BodyHandle> _unitBodies;

    std::vector<EnemyEntity*> _enemies;
    std::vector<std::unique_ptr<EnemyEntity>> _enemyStore;
    std::vector<EnemyEntity*> _enemyPool;
    std::unordered_map<const EnemyEntity*, Engine::BodyHandle> _enemyBodies;
    MapNodeSpares<std::unordered_map<const EnemyEntity*, Engine::BodyHandle>> _enemyBodySpares;
    std::unordered_map<int, IBattleTarget*> _targetsById;
    MapNodeSpares<std::unordered_map<int, IBattleTarget*>> _targetSpares;
    std::unordered_map<const EnemyEntity*, Knockback> _knockbacks;
    int _nextInstanceId = 1;

    std::unique_ptr<ProjectileSystem> _projectiles;
    std::unique_ptr<ZoneSystem> _zoneSystem;
    BattleScheduler _series;
    BattleBossFocus _bossFocus{*this};
    EntityHandle _bossView;
    double _gameClock = 0.0;
    bool _inStep = false;
    bool _stepHalted = false;

    std::unique_ptr<Engine::RigLibrary> _rigLibrary;
    std::unordered_map<const void*, std::unique_ptr<BattleRig>> _rigs;
    // Released enemies keep their rig (and its map node) for their next spawn of the same kind.
    std::vector<std::unordered_map<const void*, std::unique_ptr<BattleRig>>::node_type> _parkedRigs;
    std::vector<int> _overlapIds;
    std::vector<IBattleTarget*> _candidates;
    std::vector<std::function<void()>> _unsubscribe;
};

} // namespace Brimhold
