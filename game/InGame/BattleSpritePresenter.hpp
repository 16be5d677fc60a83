#pragma once
#include "InGame/Battle/IBattlePresenter.hpp"
#include "scene/Component.hpp"
#include <string>
#include <unordered_map>
#include <vector>

namespace Engine {
class Node;
}

namespace Brimhold {

// The least look of the fight for the window until the character views exist: each entity is
// drawn as its table sprite at its position, and the camera follows the boss focus. It reads the
// model and never changes it.
class BattleSpritePresenter : public Engine::Component, public IBattlePresenter {
public:
    void HeroSpawned(HeroEntity& hero) override;
    void UnitSpawned(MinionEntity& unit) override;
    void UnitsCleared() override;
    void EnemySpawned(EnemyEntity& enemy) override;
    void EnemyDespawned(EnemyEntity& enemy) override;
    void ProjectileSpawned(ProjectileEntity& projectile, std::string_view viewTemplate,
                           std::string_view suffix) override;
    void PlayEffect(std::string_view, Engine::Vec2, float) override {}
    void FocusCamera(EnemyEntity& target, float zoom, float zoomDuration, float followLerp) override;
    void ReleaseCamera(float duration) override;
    void PlayIntroAttack(EnemyEntity&) override {}
    void TransientCleared() override {}
    void Tick(float dt) override;

private:
    Engine::Node& TakeNode(const std::string& spritePath, int order, Engine::Vec2 position);
    void ReleaseNode(Engine::Node* node);

    HeroEntity* _hero = nullptr;
    Engine::Node* _heroNode = nullptr;
    std::vector<std::pair<MinionEntity*, Engine::Node*>> _units;
    std::unordered_map<EnemyEntity*, Engine::Node*> _enemies;
    std::unordered_map<ProjectileEntity*, Engine::Node*> _projectiles;
    std::vector<Engine::Node*> _idle;
};

} // namespace Brimhold
