#pragma once
#include "InGame/Battle/IBattlePresenter.hpp"
#include "core/Event.hpp"
#include "scene/Component.hpp"
#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <unordered_map>
#include <vector>

namespace Engine {
class Node;
class Skeleton;
} // namespace Engine

namespace Brimhold {

class BattleController;
class CharacterView;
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

    void SetSeed(std::uint32_t seed) { _rng.seed(seed); }
    std::size_t LiveCharacters() const;
    std::size_t LiveTexts() const { return _texts.size(); }
    const std::vector<CharacterView*>& Dying() const { return _dying; }

private:
    struct Effect {
        Engine::Node* node;
        float elapsed;
    };
    CharacterView& TakeView(std::function<const Engine::Skeleton*()> pose,
                            std::function<Engine::Vec2()> position, float maxHp, bool bar);
    void ReleaseView(CharacterView* view);
    void WatchHits(IBattleTarget& target, CharacterView& view);
    void SpawnText(const HitContext& hit, Engine::Vec2 at);
    Engine::Node& TakeSprite(const std::string& path, int order, Engine::Vec2 position);
    void ReleaseSprite(Engine::Node* node);
    std::function<const Engine::Skeleton*()> PoseOf(const void* owner);
    void TickTexts(float dt);
    void TickEffects(float dt);

    std::mt19937 _rng{0x5eed};
    CharacterView* _hero = nullptr;
    const HeroEntity* _heroEntity = nullptr;
    std::vector<std::pair<MinionEntity*, CharacterView*>> _units;
    std::unordered_map<EnemyEntity*, CharacterView*> _enemies;
    std::vector<CharacterView*> _dying;
    std::vector<CharacterView*> _idleViews;
    std::vector<VFX::VFX_Damage*> _texts;
    std::vector<VFX::VFX_Damage*> _idleTexts;
    std::unordered_map<ProjectileEntity*, Engine::Node*> _projectiles;
    std::vector<Effect> _effects;
    std::vector<Engine::Node*> _idleSprites;
};

} // namespace Brimhold
