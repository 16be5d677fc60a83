/*
 * Ties the battle's entities and numbered skill views to the scene objects that show them, behind
 * the IBattlePresenter calls. Characters are pulled: a CharacterView fetches pose and position
 * from the model on each Tick until it is unbound or starts to die. Zones and lasers are pushed,
 * with new values arriving under the number given at their spawn. Live, dying and idle objects sit
 * in separate containers.
 */
#pragma once
#include "Common/Enums/EEnemyType.hpp"
#include "InGame/Battle/IBattlePresenter.hpp"
#include "InGame/Battle/MapNodeSpares.hpp"
#include "core/Event.hpp"
#include "core/Ref.hpp"
#include "scene/Component.hpp"
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <unordered_map>
#include <vector>

namespace Engine {
class Node;
class RigData;
class Skeleton;
class Sprite;
class SkeletonRenderer;
} // namespace Engine

namespace Brimhold {

class BattleController;
class CharacterView;
class HeroOutfitView;
class LaserView;
class ZoneView;
class IBattleTarget;
struct HitContext;
namespace VFX {
class VFX_Damage;
}

// The fight in the window: character views on the model's skeletons, hit texts, projectiles and
// one-shot effects. Scatter comes from a generator of its own, so attaching views never changes
// the fight. Everything it spawns is pooled; a view back in its pool is never touched again.
class BattleViewPresenter : public Engine::Component, public IBattlePresenter {
public:
    static constexpr float EffectDuration = 0.4f;
    // CharacterView multiplies its bar width of 1.0 world unit by the scale, so an elite's bar is
    // 1.5 units wide and a boss's 2.
    static constexpr float EliteBarScale = 1.5f;
    static constexpr float BossBarScale = 2.0f;

    void HeroSpawned(HeroEntity& hero) override;
    void UnitSpawned(MinionEntity& unit) override;
    void UnitsCleared() override;
    void EnemySpawned(EnemyEntity& enemy) override;
    void EnemyDespawned(EnemyEntity& enemy) override;
    void ProjectileSpawned(ProjectileEntity& projectile, std::string_view viewTemplate,
                           std::string_view suffix) override;
    void PlayEffect(std::string_view effectTemplate, Engine::Vec2 position, float rotationDeg) override;
    void FocusCamera(EnemyEntity& target, float zoom, float zoomDuration, float followLerp) override;
    void ReleaseCamera(float duration) override;
    void PlayIntroAttack(EnemyEntity&) override {}
    void TransientCleared() override;
    void Tick(float dt) override;
    void PlayZoneView(std::string_view viewTemplate, Engine::Vec2 position, float delay, float duration,
                      float radius) override;
    void ZoneViewSpawned(int view, std::string_view viewTemplate, Engine::Vec2 center, float radius) override;
    void ZoneViewMoved(int view, Engine::Vec2 center) override;
    void LaserViewSpawned(int view, std::string_view viewTemplate, Engine::Vec2 origin, float rotationDeg,
                          float length, float thickness) override;
    void LaserViewUpdated(int view, Engine::Vec2 origin, float rotationDeg, float length, float thickness,
                          bool visible) override;
    void ViewReleased(int view) override;

    void SetSeed(std::uint32_t seed) { _rng.seed(seed); }
    std::size_t LiveCharacters() const;
    std::size_t LiveTexts() const { return _texts.size(); }
    // Zone views placed for a fall and a duration, and the lasting ones the battle world names.
    const std::vector<ZoneView*>& PlacedZones() const { return _placedZones; }
    const ZoneView* ZoneViewOf(int view) const;
    const LaserView* LaserViewOf(int view) const;
    std::size_t LiveSkillViews() const { return _placedZones.size() + _lastingZones.size() + _lasers.size(); }
    const std::vector<CharacterView*>& Dying() const { return _dying; }
    const HeroOutfitView* Outfit() const { return _outfit; }
    const CharacterView* ViewOf(EnemyEntity& enemy) const;
    const Engine::Node* ViewOf(ProjectileEntity& projectile) const;
    const Engine::SkeletonRenderer* HeroSkin() const;

private:
    struct Effect {
        Engine::Node* node;
        float elapsed;
    };
    // A CharacterView calls both functions inside Bind and again on each Tick, so they must work
    // at once, and what they capture must live until Unbind or BeginDeath drops them.
    CharacterView& TakeView(std::function<const Engine::Skeleton*()> pose,
                            std::function<Engine::Vec2()> position, float maxHp, bool bar,
                            const Engine::RigData* rig = nullptr);
    // An idle view still reports LastRig and keeps a fall skeleton for each rig it has died as, so
    // one that died as this rig before can do so again without building a skeleton.
    CharacterView* TakeIdleView(const Engine::RigData* rig);
    void ReleaseView(CharacterView* view);
    // Has to follow Bind, which puts the bar scale back to 1 and drops the badge.
    void DressTier(CharacterView& view, Enums::EEnemyType type);
    void WatchHits(IBattleTarget& target, CharacterView& view);
    void SpawnText(const HitContext& hit, Engine::Vec2 at);
    Engine::Node& TakeSprite(const std::string& path, int order, Engine::Vec2 position);
    Engine::Node& TakeSprite(std::shared_ptr<Engine::Sprite> sprite, int order, Engine::Vec2 position);
    static std::shared_ptr<Engine::Sprite> ThrownWeaponSprite();
    std::shared_ptr<Engine::Sprite> EffectSprite(std::string_view effectTemplate);
    void ReleaseSprite(Engine::Node* node);
    std::function<const Engine::Skeleton*()> PoseOf(const void* owner);
    BattleController* Controller();
    void TickTexts(float dt);
    void TickEffects(float dt);
    ZoneView& TakeZone();
    void ReleaseZone(ZoneView* zone);
    void TickSkillViews(float dt);
    // Each call advances _rng, so a given seed repeats the same scatter only if the draws come in
    // the same order.
    std::uint32_t ViewSeed() { return static_cast<std::uint32_t>(_rng()); }

    std::mt19937 _rng{0x5eed};
    Engine::Ref<BattleController> _controller;
    CharacterView* _hero = nullptr;
    HeroOutfitView* _outfit = nullptr;
    const HeroEntity* _heroEntity = nullptr;
    std::vector<std::pair<MinionEntity*, CharacterView*>> _units;
    // The key is an address: an entry left behind could be taken for a later enemy built at the
    // same place.
    std::unordered_map<EnemyEntity*, CharacterView*> _enemies;
    MapNodeSpares<std::unordered_map<EnemyEntity*, CharacterView*>> _enemySpares;
    std::shared_ptr<Engine::Sprite> _eliteBadge, _bossBadge;
    // After BeginDeath a view plays on a skeleton of its own and no longer reads pose or position
    // from its entity, so it can outlast it until DeathFinished, 0.75 s of ticks later.
    std::vector<CharacterView*> _dying;
    std::vector<CharacterView*> _idleViews;
    std::vector<VFX::VFX_Damage*> _texts;
    std::vector<VFX::VFX_Damage*> _idleTexts;
    std::unordered_map<ProjectileEntity*, Engine::Node*> _projectiles;
    // A map node taken out with extract keeps its memory; giving it a new key and inserting it
    // again saves allocating an entry.
    std::vector<std::unordered_map<ProjectileEntity*, Engine::Node*>::node_type> _spareProjectileEntries;
    // std::less<> lets find take a string_view without building a std::string first.
    std::map<std::string, std::shared_ptr<Engine::Sprite>, std::less<>> _effectSprites;
    std::vector<Effect> _effects;
    std::vector<Engine::Node*> _idleSprites;
    std::vector<ZoneView*> _placedZones;
    // ViewReleased gets a bare number, so a zone here and a laser in _lasers must not hold the
    // same one at once.
    std::unordered_map<int, ZoneView*> _lastingZones;
    std::vector<ZoneView*> _idleZones;
    std::unordered_map<int, LaserView*> _lasers;
    std::vector<LaserView*> _idleLasers;
};

} // namespace Brimhold
