#include "InGame/Battle/BattleViewPresenter.hpp"
#include "Core/@System/CameraSystem.hpp"
#include "Core/@System/ResourceSystem.hpp"
#include "Core/@System/SystemRegistry.hpp"
#include "Core/Table/Data/ProjectileData.hpp"
#include "InGame/Battle/BattleController.hpp"
#include "InGame/Battle/BattleRig.hpp"
#include "InGame/Battle/CharacterView.hpp"
#include "InGame/Battle/EnemyEntity.hpp"
#include "InGame/Battle/HeroEntity.hpp"
#include "InGame/Battle/MinionEntity.hpp"
#include "InGame/Battle/ProjectileEntity.hpp"
#include "UIs/VFXs/VFX_Damage.hpp"
#include "anim/SkeletonRenderer.hpp"
#include "render/Sprite.hpp"
#include "render/SpriteRenderer.hpp"
#include "scene/Node.hpp"
#include <algorithm>
#include <cmath>
#include <numbers>

namespace Brimhold {

namespace {
constexpr int TextLayer = 5;
constexpr int EffectLayer = 4;
} // namespace

std::function<const Engine::Skeleton*()> BattleViewPresenter::PoseOf(const void* owner) {
    // The rig may be attached after the spawn call, so it is looked up each step.
    return [this, owner]() -> const Engine::Skeleton* {
        auto* controller = GetNode().GetComponent<BattleController>();
        const BattleRig* rig = controller ? controller->RigOf(owner) : nullptr;
        return rig ? &rig->Pose() : nullptr;
    };
}

CharacterView& BattleViewPresenter::TakeView(std::function<const Engine::Skeleton*()> pose,
                                             std::function<Engine::Vec2()> position, float maxHp, bool bar) {
    CharacterView* view;
    if (!_idleViews.empty()) {
        view = _idleViews.back();
        _idleViews.pop_back();
    } else {
        Engine::Node& node = GetNode().AddChild("CharacterView");
        node.AddComponent<Engine::SkeletonRenderer>();
        view = &node.AddComponent<CharacterView>();
    }
    view->GetNode().SetActive(true);
    view->Bind(std::move(pose), std::move(position), maxHp, bar);
    return *view;
}

void BattleViewPresenter::ReleaseView(CharacterView* view) {
    if (!view) return;
    view->Unbind();
    view->GetNode().SetActive(false);
    std::erase(_dying, view);
    _idleViews.push_back(view);
}

void BattleViewPresenter::WatchHits(IBattleTarget& target, CharacterView& view) {
    target.OnHit.Subscribe([this, &target, &view](const HitContext& hit) {
        if (hit.Damage <= 0.0f) return;
        if (!hit.IsDodged) view.Flash();
        SpawnText(hit, target.HitPoint());
    });
}

void BattleViewPresenter::HeroSpawned(HeroEntity& hero) {
    if (_hero && _heroEntity == &hero) { // the same hero again: its subscriptions still hold
        _hero->Bind(
            PoseOf(&hero), [&hero] { return hero.Position(); }, hero.MaxHp(), true);
        return;
    }
    if (_hero) ReleaseView(_hero);
    _heroEntity = &hero;
    _hero = &TakeView(
        PoseOf(&hero), [&hero] { return hero.Position(); }, hero.MaxHp(), true);
    CharacterView* view = _hero;
    WatchHits(hero, *view);
    hero.OnHpChanged.Subscribe([view](float hp) { view->SetHp(hp); });
    hero.OnMaxHpChanged.Subscribe([view, &hero] { view->SetMaxHp(hero.MaxHp(), hero.Hp()); });
    hero.OnSpawned.Subscribe([view, &hero] { view->SetMaxHp(hero.MaxHp(), hero.Hp()); });
}

void BattleViewPresenter::UnitSpawned(MinionEntity& unit) {
    _units.emplace_back(&unit, &TakeView(
                                   PoseOf(&unit), [&unit] { return unit.Position(); }, 1.0f, false));
}

void BattleViewPresenter::UnitsCleared() {
    for (auto& [unit, view] : _units) ReleaseView(view);
    _units.clear();
}

void BattleViewPresenter::EnemySpawned(EnemyEntity& enemy) {
    CharacterView& view = TakeView(
        PoseOf(&enemy), [&enemy] { return enemy.Position(); }, enemy.MaxHp(), true);
    _enemies[&enemy] = &view;
    WatchHits(enemy, view);
    enemy.OnHpChanged.Subscribe([v = &view](float hp) { v->SetHp(hp); });
}

void BattleViewPresenter::EnemyDespawned(EnemyEntity& enemy) {
    auto it = _enemies.find(&enemy);
    if (it == _enemies.end()) return;
    CharacterView* view = it->second;
    _enemies.erase(it);
    if (enemy.IsDead()) {
        view->BeginDeath();
        _dying.push_back(view);
    } else {
        ReleaseView(view);
    }
}

Engine::Node& BattleViewPresenter::TakeSprite(const std::string& path, int order, Engine::Vec2 position) {
    Engine::Node* node;
    if (!_idleSprites.empty()) {
        node = _idleSprites.back();
        _idleSprites.pop_back();
    } else {
        node = &GetNode().AddChild("Sprite");
        node->AddComponent<Engine::SpriteRenderer>();
    }
    auto* renderer = node->GetComponent<Engine::SpriteRenderer>();
    renderer->SetSprite(SystemRegistry::Get<ResourceSystem>().Load<Engine::Sprite>(path));
    renderer->SetSortingLayer(EffectLayer);
    renderer->SetOrderInLayer(order);
    renderer->SetColor(Engine::Color::White());
    node->SetLocalRotation(0.0f);
    node->SetLocalScale({1.0f, 1.0f});
    node->SetPosition(position);
    node->SetActive(true);
    return *node;
}

void BattleViewPresenter::ReleaseSprite(Engine::Node* node) {
    if (!node) return;
    node->SetActive(false);
    _idleSprites.push_back(node);
}

void BattleViewPresenter::ProjectileSpawned(ProjectileEntity& projectile, std::string_view,
                                            std::string_view) {
    if (!projectile.Data) return;
    _projectiles[&projectile] = &TakeSprite(projectile.Data->SpriteImage(), 0, projectile.Position);
    projectile.OnRetired.Subscribe([this, p = &projectile] {
        if (auto it = _projectiles.find(p); it != _projectiles.end()) {
            ReleaseSprite(it->second);
            _projectiles.erase(it);
        }
    });
}

void BattleViewPresenter::PlayEffect(std::string_view effectTemplate, Engine::Vec2 position,
                                     float rotationDeg) {
    if (effectTemplate.empty()) return;
    // "Prefabs/VFXs/EnemyDie" -> "Sprites/VFXs/EnemyDie".
    const auto slash = effectTemplate.find_last_of('/');
    const std::string name(effectTemplate.substr(slash == std::string_view::npos ? 0 : slash + 1));
    Engine::Node& node = TakeSprite("Sprites/VFXs/" + name, 1, position);
    node.SetLocalRotation(rotationDeg);
    _effects.push_back({&node, 0.0f});
}

void BattleViewPresenter::SpawnText(const HitContext& hit, Engine::Vec2 at) {
    VFX::VFX_Damage* text;
    if (!_idleTexts.empty()) {
        text = _idleTexts.back();
        _idleTexts.pop_back();
    } else {
        text = &GetNode().AddChild("VFX_Damage_Text").AddComponent<VFX::VFX_Damage>();
        text->SetSortingLayer(TextLayer);
    }
    std::uniform_real_distribution<float> scatter(-0.25f, 0.25f);
    text->GetNode().SetPosition(at + Engine::Vec2{scatter(_rng), scatter(_rng)});
    text->GetNode().SetActive(true);
    text->Show(hit);
    _texts.push_back(text);
}

void BattleViewPresenter::FocusCamera(EnemyEntity& target, float zoom, float zoomDuration, float followLerp) {
    auto it = _enemies.find(&target);
    if (it == _enemies.end()) return;
    SystemRegistry::Get<CameraSystem>()
        .FocusOn(&it->second->GetNode(), zoom, zoomDuration, followLerp)
        .Forget();
}

void BattleViewPresenter::ReleaseCamera(float duration) {
    SystemRegistry::Get<CameraSystem>().Release(duration).Forget();
}

void BattleViewPresenter::TransientCleared() {
    for (auto& [p, node] : _projectiles) ReleaseSprite(node);
    _projectiles.clear();
    for (auto& e : _effects) ReleaseSprite(e.node);
    _effects.clear();
    for (auto* text : _texts) {
        text->GetNode().SetActive(false);
        _idleTexts.push_back(text);
    }
    _texts.clear();
    while (!_dying.empty()) ReleaseView(_dying.back());
}

void BattleViewPresenter::TickTexts(float dt) {
    std::erase_if(_texts, [this, dt](VFX::VFX_Damage* text) {
        if (!text->Advance(dt)) return false;
        text->GetNode().SetActive(false);
        _idleTexts.push_back(text);
        return true;
    });
}

void BattleViewPresenter::TickEffects(float dt) {
    std::erase_if(_effects, [this, dt](Effect& e) {
        e.elapsed += dt;
        const float t = std::min(1.0f, e.elapsed / EffectDuration);
        e.node->SetLocalScale({1.0f + 0.5f * t, 1.0f + 0.5f * t});
        e.node->GetComponent<Engine::SpriteRenderer>()->SetColor({1, 1, 1, 1.0f - t});
        if (t < 1.0f) return false;
        ReleaseSprite(e.node);
        return true;
    });
}

void BattleViewPresenter::Tick(float dt) {
    if (_hero) _hero->Tick(dt);
    for (auto& [unit, view] : _units) view->Tick(dt);
    for (auto& [enemy, view] : _enemies) view->Tick(dt);
    for (std::size_t i = 0; i < _dying.size();) {
        CharacterView* view = _dying[i];
        view->Tick(dt);
        if (view->DeathFinished())
            ReleaseView(view); // erases it from _dying
        else
            ++i;
    }
    for (auto& [p, node] : _projectiles) {
        node->SetPosition(p->Position);
        node->SetLocalRotation(std::atan2(p->Direction.y, p->Direction.x) * 180.0f /
                               std::numbers::pi_v<float>);
    }
    TickTexts(dt);
    TickEffects(dt);
}

std::size_t BattleViewPresenter::LiveCharacters() const {
    return (_hero ? 1u : 0u) + _units.size() + _enemies.size() + _dying.size();
}

} // namespace Brimhold
