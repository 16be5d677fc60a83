/*
 * Shows the battle as scene nodes: character views, projectile sprites, effects, damage texts,
 * zones and lasers. Spawn calls take a node from an idle pool or create one, keep it in a live map
 * or list, and subscribe it to its entity's events where it needs them. Tick then moves live views
 * to the model's current state and returns finished ones to their pools. A node must sit in a live
 * collection or an idle pool, not both, or two owners would draw with it. Skill zones and lasers
 * that last are addressed by an integer id and stay until that id is released.
 */
#include "InGame/Battle/BattleViewPresenter.hpp"
#include "Common/Enums/EEquipmentSlotType.hpp"
#include "Core/@System/CameraSystem.hpp"
#include "Core/@System/EquipmentSystem.hpp"
#include "Core/@System/LoadoutSystem.hpp"
#include "Core/@System/ResourceSystem.hpp"
#include "Core/@System/SystemRegistry.hpp"
#include "Core/Table/Data/EnemyData.hpp"
#include "Core/Table/Data/EquipmentData.hpp"
#include "Core/Table/Data/ProjectileData.hpp"
#include "Core/Table/Scripts/TableSystem.hpp"
#include "Core/Table/Tables/EquipmentTable.hpp"
#include "InGame/Battle/BattleController.hpp"
#include "InGame/Battle/BattleRig.hpp"
#include "InGame/Battle/CharacterView.hpp"
#include "InGame/Battle/EnemyEntity.hpp"
#include "InGame/Battle/HeroEntity.hpp"
#include "InGame/Battle/HeroOutfitView.hpp"
#include "InGame/Battle/LaserView.hpp"
#include "InGame/Battle/MinionEntity.hpp"
#include "InGame/Battle/ProjectileEntity.hpp"
#include "InGame/Battle/ZoneView.hpp"
#include "Models/RuntimeData/RuntimeEquipmentData.hpp"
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
// Texts get the higher layer, so damage numbers stay readable over effects and projectiles.
constexpr int TextLayer = 5;
constexpr int EffectLayer = 4;
} // namespace

// The owner's address serves only as the lookup key for RigOf. The returned function answers null
// while there is no controller or no rig.
std::function<const Engine::Skeleton*()> BattleViewPresenter::PoseOf(const void* owner) {
    // The rig may be attached after the spawn call, so it is looked up each step.
    return [this, owner]() -> const Engine::Skeleton* {
        auto* controller = Controller();
        const BattleRig* rig = controller ? controller->RigOf(owner) : nullptr;
        return rig ? &rig->Pose() : nullptr;
    };
}

BattleController* BattleViewPresenter::Controller() {
    // Every view asks each step; the node's component list is searched only until it is found.
    if (auto* controller = _controller.Get()) return controller;
    // The controller has to be a component of this same node. A failed search leaves the reference
    // empty, so the next call searches again.
    _controller.Reset(GetNode().GetComponent<BattleController>());
    return _controller.Get();
}

// An idle view that last drew `rig` keeps its death skeleton and sprites for it; else the last one.
CharacterView* BattleViewPresenter::TakeIdleView(const Engine::RigData* rig) {
    if (_idleViews.empty()) return nullptr;
    // Searching from the back finds the most recently released match. A null rig matches nothing.
    auto it = std::find_if(_idleViews.rbegin(), _idleViews.rend(),
                           [rig](const CharacterView* v) { return rig && v->LastRig() == rig; });
    // Turns the reverse iterator into a forward index. With three idle views and a match at index
    // 1, rend minus it is 2, so the index is 1; with no match the last index, 2, is used.
    const auto index = it == _idleViews.rend() ? _idleViews.size() - 1
                                               : static_cast<std::size_t>(_idleViews.rend() - it - 1);
    CharacterView* view = _idleViews[index];
    _idleViews.erase(_idleViews.begin() + static_cast<std::ptrdiff_t>(index));
    return view;
}

// Gives out a view that is active, freshly seeded and bound. The caller must store it in a live
// collection, since nothing here remembers it.
CharacterView& BattleViewPresenter::TakeView(std::function<const Engine::Skeleton*()> pose,
                                             std::function<Engine::Vec2()> position, float maxHp, bool bar,
                                             const Engine::RigData* rig) {
    CharacterView* view = TakeIdleView(rig);
    if (!view) {
        Engine::Node& node = GetNode().AddChild("CharacterView");
        node.AddComponent<Engine::SkeletonRenderer>();
        view = &node.AddComponent<CharacterView>();
    }
    // Pooled views were switched off by ReleaseView, so they have to be switched on again.
    view->GetNode().SetActive(true);
    view->SetSeed(static_cast<std::uint32_t>(_rng()));
    view->Bind(std::move(pose), std::move(position), maxHp, bar);
    return *view;
}

// Hides the view and pools it for a later TakeView. It drops the view from _dying itself, but
// entries in _units, _enemies or _hero are the caller's to remove or replace.
void BattleViewPresenter::ReleaseView(CharacterView* view) {
    if (!view) return;
    view->Unbind();
    view->GetNode().SetActive(false);
    // Does nothing for a view that wasn't dying. Loops over _dying must expect the list to shrink
    // here.
    std::erase(_dying, view);
    _idleViews.push_back(view);
}

void BattleViewPresenter::WatchHits(IBattleTarget& target, CharacterView& view) {
    // Two pointers fit in the handler's own storage, so a spawn's subscription allocates nothing;
    // the view names its target.
    view.SetHitTarget(&target);
    target.OnHit.Subscribe([this, v = &view](const HitContext& hit) {
        // A hit without positive damage shows nothing. A dodged hit with positive damage gets its
        // text but no flash.
        if (hit.Damage <= 0.0f) return;
        if (!hit.IsDodged) v->Flash();
        // The text appears at the struck target's hit point as it is when the event fires, and is
        // left out when the view names no target.
        if (const IBattleTarget* struck = v->HitTarget()) SpawnText(hit, struck->HitPoint());
    });
}

void BattleViewPresenter::HeroSpawned(HeroEntity& hero) {
    if (_hero && _heroEntity == &hero) { // the same hero again: its subscriptions still hold
        _hero->Bind(
            PoseOf(&hero), [&hero] { return hero.Position(); }, hero.MaxHp(), true);
        return;
    }
    // A different hero replaces the current one. The old view goes to the pool first, so the
    // TakeView below can hand it out again.
    if (_hero) ReleaseView(_hero);
    _heroEntity = &hero;
    _hero = &TakeView(
        PoseOf(&hero), [&hero] { return hero.Position(); }, hero.MaxHp(), true);
    CharacterView* view = _hero;
    WatchHits(hero, *view);
    hero.OnHpChanged.Subscribe([view](float hp) { view->SetHp(hp); });
    // A new maximum and a respawn both change what a full bar means, so each passes the current HP
    // along with the maximum.
    hero.OnMaxHpChanged.Subscribe([view, &hero] { view->SetMaxHp(hero.MaxHp(), hero.Hp()); });
    hero.OnSpawned.Subscribe([view, &hero] { view->SetMaxHp(hero.MaxHp(), hero.Hp()); });
    // The outfit node is made once and bound again for a later hero, each time to the skin of the
    // view that hero got.
    if (!_outfit) _outfit = &GetNode().AddChild("HeroOutfit").AddComponent<HeroOutfitView>();
    _outfit->Bind(hero, view->Skin());
}

// Units are bound with the bar off and without hit or HP subscriptions, so they show neither
// flashes nor damage texts.
void BattleViewPresenter::UnitSpawned(MinionEntity& unit) {
    _units.emplace_back(&unit, &TakeView(
                                   PoseOf(&unit), [&unit] { return unit.Position(); }, 1.0f, false));
}

void BattleViewPresenter::UnitsCleared() {
    for (auto& [unit, view] : _units) ReleaseView(view);
    // ReleaseView leaves _units alone, so the loop above can run over it and the stale pointers go
    // here in one step.
    _units.clear();
}

void BattleViewPresenter::EnemySpawned(EnemyEntity& enemy) {
    // The rig only helps to choose an idle view that drew it before. If it isn't attached yet, any
    // idle view will do, because PoseOf finds the rig later.
    const BattleRig* rig = Controller() ? Controller()->RigOf(&enemy) : nullptr;
    CharacterView& view = TakeView(
        PoseOf(&enemy), [&enemy] { return enemy.Position(); }, enemy.MaxHp(), true,
        rig ? &rig->Pose().Rig() : nullptr);
    _enemySpares.Set(_enemies, &enemy, &view);
    // Needed on every spawn: a reused view still has the bar scale and badge of the enemy it
    // showed last.
    DressTier(view, enemy.Data().Data().Type());
    WatchHits(enemy, view);
    enemy.OnHpChanged.Subscribe([v = &view](float hp) { v->SetHp(hp); });
}

void BattleViewPresenter::DressTier(CharacterView& view, Enums::EEnemyType type) {
    // The badges are looked up once: their paths are longer than a string holds in place.
    const auto badge = [](std::shared_ptr<Engine::Sprite>& kept, const char* path) {
        // A failed load leaves the pointer null, so the next enemy of that tier tries again.
        if (!kept) kept = SystemRegistry::Get<ResourceSystem>().Load<Engine::Sprite>(path);
        return kept;
    };
    switch (type) {
    case Enums::EEnemyType::elite:
        view.SetBarScale(EliteBarScale);
        view.SetBadge(badge(_eliteBadge, "Sprites/InGame/Badge_Elite"));
        break;
    case Enums::EEnemyType::boss:
        view.SetBarScale(BossBarScale);
        view.SetBadge(badge(_bossBadge, "Sprites/InGame/Badge_Boss"));
        break;
    // Other types are reset explicitly, or a view last used for a boss would keep its long bar and
    // badge.
    default:
        view.SetBarScale(1.0f);
        view.SetBadge(nullptr);
        break;
    }
}

// Moves an enemy's view out of _enemies, either to play its death or straight back to the pool. An
// enemy without a view is ignored. IsDead must still describe the life that is ending when this is
// called.
void BattleViewPresenter::EnemyDespawned(EnemyEntity& enemy) {
    auto it = _enemies.find(&enemy);
    if (it == _enemies.end()) return;
    // The view is copied out before the erase, which ends the iterator's validity.
    CharacterView* view = it->second;
    _enemySpares.Erase(_enemies, &enemy);
    if (enemy.IsDead()) {
        // From here the view belongs to _dying, and Tick returns it to the pool once the death has
        // finished.
        view->BeginDeath();
        _dying.push_back(view);
    } else {
        ReleaseView(view);
    }
}

Engine::Node& BattleViewPresenter::TakeSprite(const std::string& path, int order, Engine::Vec2 position) {
    return TakeSprite(SystemRegistry::Get<ResourceSystem>().Load<Engine::Sprite>(path), order, position);
}

// Projectiles and effects share this pool, so every property either of them changes is set again
// here. Without that, a projectile could inherit the grown scale and faded colour of a finished
// effect.
Engine::Node& BattleViewPresenter::TakeSprite(std::shared_ptr<Engine::Sprite> sprite, int order,
                                              Engine::Vec2 position) {
    Engine::Node* node;
    if (!_idleSprites.empty()) {
        node = _idleSprites.back();
        _idleSprites.pop_back();
    } else {
        node = &GetNode().AddChild("Sprite");
        node->AddComponent<Engine::SpriteRenderer>();
    }
    auto* renderer = node->GetComponent<Engine::SpriteRenderer>();
    renderer->SetSprite(std::move(sprite));
    renderer->SetSortingLayer(EffectLayer);
    renderer->SetOrderInLayer(order);
    renderer->SetColor(Engine::Color::White());
    node->SetLocalRotation(0.0f);
    node->SetLocalScale({1.0f, 1.0f});
    node->SetPosition(position);
    // Switched on last, once the node has its new sprite and place.
    node->SetActive(true);
    return *node;
}

// Only hides and pools the node. The caller must drop its own pointer, or it would keep moving a
// sprite that already serves something else.
void BattleViewPresenter::ReleaseSprite(Engine::Node* node) {
    if (!node) return;
    node->SetActive(false);
    _idleSprites.push_back(node);
}

// The hero's thrown weapon shows the item in the weapon slot; with the slot empty, the base
// weapon's row (read from the table: asking the equipment system for it would add one).
std::shared_ptr<Engine::Sprite> BattleViewPresenter::ThrownWeaponSprite() {
    // Filled in by TryGet. If the slot names an instance the equipment system doesn't return, the
    // base weapon's row is used as well.
    int instanceId = 0;
    if (SystemRegistry::Get<LoadoutSystem>().TryGet(Enums::EEquipmentSlotType::Weapon, instanceId))
        if (auto item = SystemRegistry::Get<EquipmentSystem>().Get(instanceId)) return item->Sprite();
    const auto* table = SystemRegistry::Get<TableSystem>().GetTable<EquipmentTable>();
    const EquipmentData* row = table ? table->GetData(EquipmentSystem::BaseWeaponId) : nullptr;
    return row ? SystemRegistry::Get<ResourceSystem>().Load<Engine::Sprite>(row->Sprite()) : nullptr;
}

void BattleViewPresenter::ProjectileSpawned(ProjectileEntity& projectile, std::string_view viewTemplate,
                                            std::string_view) {
    // Without data there is no sprite to show, so no map entry and no subscription are made
    // either.
    if (!projectile.Data) return;
    std::shared_ptr<Engine::Sprite> weapon;
    // Matches on the last path segment, so a template ending in "/ThrowWeapon" takes the hero's
    // weapon sprite. When none is found, the projectile's own sprite is used below.
    if (viewTemplate.ends_with("/ThrowWeapon")) weapon = ThrownWeaponSprite();
    Engine::Node* sprite = weapon ? &TakeSprite(std::move(weapon), 0, projectile.Position)
                                  : &TakeSprite(projectile.Data->SpriteImage(), 0, projectile.Position);
    if (auto it = _projectiles.find(&projectile); it != _projectiles.end()) {
        // The same projectile object is still mapped to an earlier sprite, which is pooled before
        // its pointer is overwritten.
        ReleaseSprite(it->second);
        it->second = sprite;
    } else if (!_spareProjectileEntries.empty()) {
        // A map entry of an earlier shot: no allocation per shot once the crowd is warm.
        auto entry = std::move(_spareProjectileEntries.back());
        _spareProjectileEntries.pop_back();
        // A map key may be changed only while its entry is outside the map, which is why the entry
        // is refilled before the insert.
        entry.key() = &projectile;
        entry.mapped() = sprite;
        _projectiles.insert(std::move(entry));
    } else {
        _projectiles.emplace(&projectile, sprite);
    }
    projectile.OnRetired.Subscribe([this, p = &projectile] {
        // Looked up again instead of keeping the iterator: TransientCleared may have removed the
        // entry already, and then there is nothing to release.
        if (auto it = _projectiles.find(p); it != _projectiles.end()) {
            ReleaseSprite(it->second);
            // extract unhooks the entry without freeing it, so the next ProjectileSpawned can fill
            // it again.
            _spareProjectileEntries.push_back(_projectiles.extract(it));
        }
    });
}

void BattleViewPresenter::PlayEffect(std::string_view effectTemplate, Engine::Vec2 position,
                                     float rotationDeg) {
    if (effectTemplate.empty()) return;
    // Order 1 draws effects over projectiles, which use order 0 in the same layer.
    Engine::Node& node = TakeSprite(EffectSprite(effectTemplate), 1, position);
    node.SetLocalRotation(rotationDeg);
    _effects.push_back({&node, 0.0f});
}

std::shared_ptr<Engine::Sprite> BattleViewPresenter::EffectSprite(std::string_view effectTemplate) {
    // Effects play on every hit: each template's path is built and looked up once.
    if (auto it = _effectSprites.find(effectTemplate); it != _effectSprites.end()) return it->second;
    // "Prefabs/VFXs/EnemyDie" -> "Sprites/VFXs/EnemyDie".
    const auto slash = effectTemplate.find_last_of('/');
    // A template without a slash is used whole: "EnemyDie" also leads to "Sprites/VFXs/EnemyDie".
    const std::string name(effectTemplate.substr(slash == std::string_view::npos ? 0 : slash + 1));
    auto sprite = SystemRegistry::Get<ResourceSystem>().Load<Engine::Sprite>("Sprites/VFXs/" + name);
    if (sprite) _effectSprites.emplace(std::string(effectTemplate), sprite); // a miss looks again
    return sprite;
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
    // Up to a quarter unit each way on both axes, so the numbers of quick hits on one target don't
    // cover each other exactly.
    std::uniform_real_distribution<float> scatter(-0.25f, 0.25f);
    text->GetNode().SetPosition(at + Engine::Vec2{scatter(_rng), scatter(_rng)});
    text->GetNode().SetActive(true);
    text->Show(hit);
    _texts.push_back(text);
}

// The camera follows the node of the enemy's view, so an enemy without a live view leaves the
// camera as it is.
void BattleViewPresenter::FocusCamera(EnemyEntity& target, float zoom, float zoomDuration, float followLerp) {
    auto it = _enemies.find(&target);
    if (it == _enemies.end()) return;
    SystemRegistry::Get<CameraSystem>().BeginFocus(&it->second->GetNode(), zoom, zoomDuration, followLerp);
}

void BattleViewPresenter::ReleaseCamera(float duration) {
    SystemRegistry::Get<CameraSystem>().BeginRelease(duration);
}

// Returns projectiles, effects, texts, death animations and placed zones to their pools at once.
// The hero, units and living enemies stay, as do lasting zones and lasers, which end through
// ViewReleased.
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
    // ReleaseZone doesn't touch _placedZones, so the list can be walked here and emptied
    // afterwards.
    for (auto* zone : _placedZones) ReleaseZone(zone);
    _placedZones.clear();
}

void BattleViewPresenter::TickTexts(float dt) {
    std::erase_if(_texts, [this, dt](VFX::VFX_Damage* text) {
        // Advance answers true when the text has run out. It then joins the idle list in the same
        // pass that removes it from _texts.
        if (!text->Advance(dt)) return false;
        text->GetNode().SetActive(false);
        _idleTexts.push_back(text);
        return true;
    });
}

void BattleViewPresenter::TickEffects(float dt) {
    std::erase_if(_effects, [this, dt](Effect& e) {
        e.elapsed += dt;
        // The clamp keeps a long frame from pushing the fade below zero. Halfway through, t is
        // 0.5, giving scale 1.25 and alpha 0.5; at the end the scale is 1.5 and alpha 0, and the
        // sprite is released.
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
    // Runs after the hero's own tick, because the outfit's sorting order comes from the y of the
    // hero's node.
    if (_hero && _outfit) _outfit->Tick(dt, CharacterView::SortingOrder(_hero->GetNode().Position().y));
    for (auto& [unit, view] : _units) view->Tick(dt);
    for (auto& [enemy, view] : _enemies) view->Tick(dt);
    // The index moves on only when nothing was removed. If entry 1 of three finishes, ReleaseView
    // erases it and the former entry 2 becomes entry 1, which is ticked next.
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
        // Turns the flight direction into degrees from the positive x axis: (1, 0) gives 0, (0, 1)
        // gives 90 and (0, -1) gives -90.
        node->SetLocalRotation(std::atan2(p->Direction.y, p->Direction.x) * 180.0f /
                               std::numbers::pi_v<float>);
    }
    TickTexts(dt);
    TickEffects(dt);
    TickSkillViews(dt);
}

// Placed and lasting zones share this pool. The caller has to call Play and file the zone in
// _placedZones or _lastingZones, or it would be neither advanced nor released.
ZoneView& BattleViewPresenter::TakeZone() {
    if (!_idleZones.empty()) {
        ZoneView* zone = _idleZones.back();
        _idleZones.pop_back();
        return *zone;
    }
    return GetNode().AddChild("ZoneView").AddComponent<ZoneView>();
}

void BattleViewPresenter::ReleaseZone(ZoneView* zone) {
    zone->Stop();
    _idleZones.push_back(zone);
}

// For zones that run out by themselves: delay and duration are known at the start, no id is kept,
// and TickSkillViews releases the zone when it is done.
void BattleViewPresenter::PlayZoneView(std::string_view viewTemplate, Engine::Vec2 position, float delay,
                                       float duration, float radius) {
    ZoneView& zone = TakeZone();
    zone.Play(viewTemplate, position, delay, duration, radius, false, ViewSeed());
    _placedZones.push_back(&zone);
}

void BattleViewPresenter::ZoneViewSpawned(int view, std::string_view viewTemplate, Engine::Vec2 center,
                                          float radius) {
    // A repeated id ends its earlier zone first. That zone is then on top of the pool, so TakeZone
    // below hands the same one out again.
    if (auto it = _lastingZones.find(view); it != _lastingZones.end()) ReleaseZone(it->second);
    ZoneView& zone = TakeZone();
    // Lasting zones get no delay or duration; they stay until ViewReleased is called with their
    // id.
    zone.Play(viewTemplate, center, 0.0f, 0.0f, radius, true, ViewSeed());
    _lastingZones[view] = &zone;
}

void BattleViewPresenter::ZoneViewMoved(int view, Engine::Vec2 center) {
    if (auto it = _lastingZones.find(view); it != _lastingZones.end()) it->second->Move(center);
}

void BattleViewPresenter::LaserViewSpawned(int view, std::string_view viewTemplate, Engine::Vec2 origin,
                                           float rotationDeg, float length, float thickness) {
    LaserView* laser;
    // A repeated id plays again on the laser it already has, so no second beam is left behind.
    if (auto it = _lasers.find(view); it != _lasers.end()) {
        laser = it->second;
    } else if (!_idleLasers.empty()) {
        laser = _idleLasers.back();
        _idleLasers.pop_back();
    } else {
        laser = &GetNode().AddChild("LaserView").AddComponent<LaserView>();
    }
    laser->Play(viewTemplate, origin, rotationDeg, length, thickness, ViewSeed());
    _lasers[view] = laser;
}

void BattleViewPresenter::LaserViewUpdated(int view, Engine::Vec2 origin, float rotationDeg, float length,
                                           float thickness, bool visible) {
    // Ids without a live laser are ignored, so an update arriving after the release does no harm.
    if (auto it = _lasers.find(view); it != _lasers.end())
        it->second->Set(origin, rotationDeg, length, thickness, visible);
}

// Looks the id up in both maps, so the caller needn't say whether it was a zone or a laser. An
// unknown id does nothing.
void BattleViewPresenter::ViewReleased(int view) {
    if (auto it = _lastingZones.find(view); it != _lastingZones.end()) {
        ReleaseZone(it->second);
        _lastingZones.erase(it);
    }
    if (auto it = _lasers.find(view); it != _lasers.end()) {
        // Stopped and pooled before the erase, which would invalidate the iterator used to reach
        // it.
        it->second->Stop();
        _idleLasers.push_back(it->second);
        _lasers.erase(it);
    }
}

void BattleViewPresenter::TickSkillViews(float dt) {
    std::erase_if(_placedZones, [this, dt](ZoneView* zone) {
        const bool done = zone->Advance(dt);
        const auto& look = zone->GetLook();
        // Landing is checked after Advance and before the release, while the zone still has its
        // state. The camera system is optional here: without one, the zone simply lands without a
        // shake.
        if (zone->JustLanded() && look.shakeDuration > 0.0f && SystemRegistry::Has<CameraSystem>())
            SystemRegistry::Get<CameraSystem>().Shake(look.shakeDuration, look.shakeStrength);
        if (done) ReleaseZone(zone);
        return done;
    });
    // The result of Advance is ignored, because lasting zones and lasers end by id and not by
    // time.
    for (auto& [id, zone] : _lastingZones) zone->Advance(dt);
    for (auto& [id, laser] : _lasers) laser->Advance(dt);
}

const ZoneView* BattleViewPresenter::ZoneViewOf(int view) const {
    auto it = _lastingZones.find(view);
    return it == _lastingZones.end() ? nullptr : it->second;
}

const LaserView* BattleViewPresenter::LaserViewOf(int view) const {
    auto it = _lasers.find(view);
    return it == _lasers.end() ? nullptr : it->second;
}

// Dying views count although their enemies have left _enemies; idle ones don't. A hero, two units,
// three enemies and one dying view give 7.
std::size_t BattleViewPresenter::LiveCharacters() const {
    return (_hero ? 1u : 0u) + _units.size() + _enemies.size() + _dying.size();
}

} // namespace Brimhold

namespace Brimhold {
// Null once the enemy has despawned, even while its death is still playing, because that view has
// moved to _dying.
const CharacterView* BattleViewPresenter::ViewOf(EnemyEntity& enemy) const {
    auto it = _enemies.find(&enemy);
    return it == _enemies.end() ? nullptr : it->second;
}

// Null after the projectile has retired or the field was cleared.
const Engine::Node* BattleViewPresenter::ViewOf(ProjectileEntity& projectile) const {
    auto it = _projectiles.find(&projectile);
    return it == _projectiles.end() ? nullptr : it->second;
}

const Engine::SkeletonRenderer* BattleViewPresenter::HeroSkin() const {
    return _hero ? &_hero->Skin() : nullptr;
}
} // namespace Brimhold
