/*
 * Shows the hero, units, enemies and projectiles as sprites on pooled nodes. Each spawn call takes
 * a node and ties it to the entity's address, and Tick copies positions from the entities to the
 * nodes. Tick reads through those raw pointers, so an entity must be reported as despawned,
 * cleared or retired before it is destroyed. Released nodes are only switched off and wait in
 * _idle for the next figure of whatever kind.
 */
#include "InGame/BattleSpritePresenter.hpp"
#include "Core/@System/CameraSystem.hpp"
#include "Core/@System/ResourceSystem.hpp"
#include "Core/@System/SystemRegistry.hpp"
#include "Core/Table/Data/EnemyData.hpp"
#include "Core/Table/Data/ProjectileData.hpp"
#include "Core/Table/Data/UnitData.hpp"
#include "InGame/Battle/EnemyEntity.hpp"
#include "InGame/Battle/HeroEntity.hpp"
#include "InGame/Battle/MinionEntity.hpp"
#include "InGame/Battle/ProjectileEntity.hpp"
#include "Models/RuntimeData/RuntimeUnitData.hpp"
#include "render/Sprite.hpp"
#include "render/SpriteRenderer.hpp"
#include "scene/Node.hpp"
#include <cmath>
#include <numbers>

namespace Brimhold {

namespace {
// "Rigs/Enemy/SootSprite" -> "Sprites/InGame/Enemy/SootSprite".
std::string FigureSprite(const std::string& prefab, const char* folder) {
    // A prefab name without a slash is used whole.
    const auto slash = prefab.find_last_of('/');
    return std::string("Sprites/InGame/") + folder + "/" +
           prefab.substr(slash == std::string::npos ? 0 : slash + 1);
}
} // namespace

Engine::Node& BattleSpritePresenter::TakeNode(const std::string& spritePath, int order,
                                              Engine::Vec2 position) {
    Engine::Node* node;
    if (!_idle.empty()) {
        node = _idle.back();
        _idle.pop_back();
    } else {
        node = &GetNode().AddChild("Figure");
        node->AddComponent<Engine::SpriteRenderer>();
    }
    auto* renderer = node->GetComponent<Engine::SpriteRenderer>();
    renderer->SetSprite(SystemRegistry::Get<ResourceSystem>().Load<Engine::Sprite>(spritePath));
    renderer->SetOrderInLayer(order);
    // The node may last have served a projectile, which Tick rotates; other figures are never
    // turned there and would keep the tilt.
    node->SetLocalRotation(0.0f);
    node->SetPosition(position);
    node->SetActive(true);
    return *node;
}

// A node must be released once only, or two later figures would share it. Callers therefore drop
// their own entry along with it.
void BattleSpritePresenter::ReleaseNode(Engine::Node* node) {
    if (!node) return;
    node->SetActive(false);
    _idle.push_back(node);
}

void BattleSpritePresenter::HeroSpawned(HeroEntity& hero) {
    _hero = &hero;
    // Order 10 lies above units (9) and enemies (5) and below projectiles (20).
    _heroNode = &TakeNode("Sprites/InGame/Hero", 10, hero.Position());
}

void BattleSpritePresenter::UnitSpawned(MinionEntity& unit) {
    // A unit without data still gets a node, with an empty sprite path, and is moved like the
    // others.
    const std::string path =
        unit.Data() ? FigureSprite(unit.Data()->Data().UnitPrefab(), "Unit") : std::string();
    _units.emplace_back(&unit, &TakeNode(path, 9, unit.Position()));
}

void BattleSpritePresenter::UnitsCleared() {
    // Nodes go back before the list is emptied, as it holds the only link from unit to node.
    for (auto& [unit, node] : _units) ReleaseNode(node);
    _units.clear();
}

void BattleSpritePresenter::EnemySpawned(EnemyEntity& enemy) {
    _enemies[&enemy] =
        &TakeNode(FigureSprite(enemy.Data().Data().EnemyPrefab(), "Enemy"), 5, enemy.Position());
}

void BattleSpritePresenter::EnemyDespawned(EnemyEntity& enemy) {
    // An enemy that is not listed is ignored, so a repeated call does not release the node twice.
    if (auto it = _enemies.find(&enemy); it != _enemies.end()) {
        ReleaseNode(it->second);
        _enemies.erase(it);
    }
}

void BattleSpritePresenter::ProjectileSpawned(ProjectileEntity& projectile, std::string_view,
                                              std::string_view) {
    // Without data there is no picture, so neither a node nor a subscription is made.
    if (!projectile.Data) return;
    _projectiles[&projectile] = &TakeNode(projectile.Data->SpriteImage(), 20, projectile.Position);
    // The projectile's address serves only as a key here and is not read through. The presenter
    // must still exist when the event fires.
    projectile.OnRetired.Subscribe([this, p = &projectile] {
        if (auto it = _projectiles.find(p); it != _projectiles.end()) {
            ReleaseNode(it->second);
            _projectiles.erase(it);
        }
    });
}

void BattleSpritePresenter::FocusCamera(EnemyEntity& target, float zoom, float zoomDuration,
                                        float followLerp) {
    auto it = _enemies.find(&target);
    // An enemy without a node gives the camera nothing to follow, so the call does nothing.
    if (it == _enemies.end()) return;
    SystemRegistry::Get<CameraSystem>().BeginFocus(it->second, zoom, zoomDuration, followLerp);
}

void BattleSpritePresenter::ReleaseCamera(float duration) {
    SystemRegistry::Get<CameraSystem>().BeginRelease(duration);
}

void BattleSpritePresenter::Tick(float /*dt*/) {
    if (_hero && _heroNode) _heroNode->SetPosition(_hero->Position());
    for (auto& [unit, node] : _units) node->SetPosition(unit->Position());
    for (auto& [enemy, node] : _enemies) node->SetPosition(enemy->Position());
    for (auto& [p, node] : _projectiles) {
        node->SetPosition(p->Position);
        // Turns the flight direction into degrees: (1, 0) gives 0 and (0, 1) gives 90, so the
        // picture is expected to point along +x.
        node->SetLocalRotation(std::atan2(p->Direction.y, p->Direction.x) * 180.0f /
                               std::numbers::pi_v<float>);
    }
}

} // namespace Brimhold
