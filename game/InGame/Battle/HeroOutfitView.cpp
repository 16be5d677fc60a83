/*
 * Attaches a weapon and a helmet sprite to the hero's skeleton and hides the weapon while it is
 * thrown. Awake creates the sprites and followers that Bind uses unchecked, so it has to run
 * first. Bind connects loadout changes and basic attacks; both slots lead to ChangeOutfit, which
 * goes by the item's own slot type. An attack only arms a countdown, which Tick runs before it
 * passes visibility, facing, order and flash on to the sprites.
 */
#include "InGame/Battle/HeroOutfitView.hpp"
#include "Common/Enums/EEquipmentSlotType.hpp"
#include "Common/Enums/EStatType.hpp"
#include "Core/@System/EquipmentSystem.hpp"
#include "Core/@System/LoadoutSystem.hpp"
#include "Core/@System/SystemRegistry.hpp"
#include "Core/Table/Data/EntitySkillData.hpp"
#include "InGame/Battle/HeroEntity.hpp"
#include "InGame/Battle/StatModifier.hpp"
#include "Models/RuntimeData/RuntimeEntitySkillData.hpp"
#include "Models/RuntimeData/RuntimeEquipmentData.hpp"
#include "anim/BoneFollower.hpp"
#include "anim/Skeleton.hpp"
#include "anim/SkeletonRenderer.hpp"
#include "render/SpriteRenderer.hpp"
#include "scene/Node.hpp"
#include <algorithm>

namespace Brimhold {

using Enums::EEquipmentSlotType;

void HeroOutfitView::Awake() {
    Engine::Node& weapon = GetNode().AddChild("Weapon");
    _weapon = &weapon.AddComponent<Engine::SpriteRenderer>();
    _weaponBone = &weapon.AddComponent<Engine::BoneFollower>();
    Engine::Node& helmet = GetNode().AddChild("Helmet");
    _helmet = &helmet.AddComponent<Engine::SpriteRenderer>();
    _helmetBone = &helmet.AddComponent<Engine::BoneFollower>();
    _helmetBone->SetFollowRotation(false);
}

void HeroOutfitView::Bind(HeroEntity& hero, Engine::SkeletonRenderer& skin) {
    // Rebinding drops the previous hero's subscriptions and timers before new ones are made.
    Unbind();
    _hero = &hero;
    _skin = &skin;
    _weaponBone->SetTarget(&skin, "weapon");
    _helmetBone->SetTarget(&skin, "head");
    auto& loadout = SystemRegistry::Get<LoadoutSystem>();
    _weaponSlot = loadout.OnEquipmentSlotChanged.SubscribeScoped(EEquipmentSlotType::Weapon,
                                                                 [this](int id) { ChangeOutfit(id); });
    _helmetSlot = loadout.OnEquipmentSlotChanged.SubscribeScoped(EEquipmentSlotType::Helmet,
                                                                 [this](int id) { ChangeOutfit(id); });
    _attack = hero.OnAttack.SubscribeScoped([this](const RuntimeEntitySkillData& skill) {
        if (skill.Data() && skill.Data()->IsBasic()) OnBasicAttack();
    });
    // A slot with nothing in the loadout never reaches ChangeOutfit below, so the pictures and
    // weapon type of an earlier binding are reset here.
    _weapon->SetSprite(nullptr);
    _helmet->SetSprite(nullptr);
    _weaponType = 1;
    for (auto slot : {EEquipmentSlotType::Weapon, EEquipmentSlotType::Helmet}) {
        int instanceId = 0;
        if (loadout.TryGet(slot, instanceId)) ChangeOutfit(instanceId);
    }
    _fireIn = -1.0f;
    _backIn = 0.0f;
    _thrown = false;
}

void HeroOutfitView::Unbind() {
    _weaponSlot = {};
    _helmetSlot = {};
    // Released before _hero becomes null, because OnBasicAttack uses _hero without a check.
    _attack = {};
    _hero = nullptr;
    _skin = nullptr;
    _fireIn = -1.0f;
    _backIn = 0.0f;
    _thrown = false;
}

void HeroOutfitView::ChangeOutfit(int instanceId) {
    const auto item = SystemRegistry::Get<EquipmentSystem>().Get(instanceId);
    // An id the equipment system does not know leaves the current picture and weapon type as they
    // were.
    if (!item) return;
    switch (item->Data().SlotType()) {
    case EEquipmentSlotType::Weapon:
        _weapon->SetSprite(item->Outfit());
        // The last digit of the id plus one: id 102 gives 2 + 1 = 3.
        _weaponType = item->Id() % 10 + 1;
        break;
    case EEquipmentSlotType::Helmet: _helmet->SetSprite(item->Outfit()); break;
    default: break;
    }
}

void HeroOutfitView::OnBasicAttack() {
    // The floor keeps the division below finite when attack speed is zero or negative. A wind-up
    // of 0.5 s at speed 2 throws after 0.25 s.
    const float speed = std::max(0.01f, _hero->Modifier().GetStat(Enums::EStatType::AttackSpeed));
    _throwTime = _hero->BaseWindupTime() / speed;
    // A new attack puts the weapon back in the hand at once, even if the last throw is not over.
    _thrown = false;
    _fireIn = _throwTime;
    _backIn = 0.0f;
}

bool HeroOutfitView::WeaponShown() const { return _weapon->Enabled() && _weapon->GetSprite() != nullptr; }

bool HeroOutfitView::HelmetShown() const { return _helmet->Enabled() && _helmet->GetSprite() != nullptr; }

void HeroOutfitView::Tick(float dt, int sortingOrder) {
    if (!_skin) return;
    if (_fireIn >= 0.0f) {
        _fireIn -= dt;
        if (_fireIn < 0.0f) { // fired: the weapon is in the air until the throw is over
            _thrown = true;
            // _fireIn is negative here, so adding it takes the time past the throw off the
            // absence: a throw time of 0.25 s overrun by 0.01 s leaves 0.24 s. Very fast attacks
            // still count from 0.125 s.
            _backIn = std::max(_throwTime, 0.125f) + _fireIn;
            _fireIn = -1.0f;
        }
    } else if (_backIn > 0.0f) {
        _backIn -= dt;
        if (_backIn <= 0.0f) _thrown = false;
    }
    _weaponBone->Refresh();
    _helmetBone->Refresh();
    const Engine::Skeleton* pose = _skin->GetSkeleton();
    // Nothing to hold them while the hero is not drawn (dead, or no rig).
    _weapon->SetEnabled(pose && !_thrown && _weaponBone->HasBone());
    _helmet->SetEnabled(pose && _helmetBone->HasBone());
    const bool flip = pose ? pose->FlipX() : _skin->FlipX();
    _weapon->SetFlipX(flip);
    _helmet->SetFlipX(flip);
    _weapon->SetOrderInLayer(sortingOrder + WeaponOrder);
    _helmet->SetOrderInLayer(sortingOrder + HelmetOrder);
    _weapon->SetFlashAmount(_skin->FlashAmount());
    _helmet->SetFlashAmount(_skin->FlashAmount());
    _weapon->SetFlashColor(_skin->FlashColor());
    _helmet->SetFlashColor(_skin->FlashColor());
}

} // namespace Brimhold
