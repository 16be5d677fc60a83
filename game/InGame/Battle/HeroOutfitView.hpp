#pragma once
#include "core/ScopedSubscription.hpp"
#include "scene/Component.hpp"
#include <string>

namespace Engine {
class BoneFollower;
class SkeletonRenderer;
class SpriteRenderer;
} // namespace Engine

namespace Brimhold {

class HeroEntity;

// The hero's weapon and helmet, each a sprite on a bone follower of the hero's drawn skeleton, showing
// the equipped items' outfit pictures. The weapon leaves the hand when a basic attack fires (it is
// thrown) and comes back once the throw is over.
class HeroOutfitView : public Engine::Component {
public:
    static constexpr int WeaponOrder = 1; // above the body
    static constexpr int HelmetOrder = 2;

    void Awake() override;
    // Follows the skeleton drawn by `skin`, the loadout's weapon and helmet and the hero's attacks.
    void Bind(HeroEntity& hero, Engine::SkeletonRenderer& skin);
    void Unbind();
    // After the skeleton was posed for this step: followers at their bones, facing, throw timing.
    void Tick(float dt, int sortingOrder);
    void ChangeOutfit(int instanceId);

    // 1, 2, 3 for weapon ids ending in 0, 1, 2 (the green, red and yellow attack).
    int WeaponType() const { return _weaponType; }
    bool WeaponShown() const;
    bool HelmetShown() const;
    Engine::SpriteRenderer& Weapon() const { return *_weapon; }
    Engine::SpriteRenderer& Helmet() const { return *_helmet; }

private:
    void OnBasicAttack();

    HeroEntity* _hero = nullptr;
    Engine::SkeletonRenderer* _skin = nullptr;
    Engine::SpriteRenderer* _weapon = nullptr;
    Engine::SpriteRenderer* _helmet = nullptr;
    Engine::BoneFollower* _weaponBone = nullptr;
    Engine::BoneFollower* _helmetBone = nullptr;
    Engine::ScopedSubscription _weaponSlot, _helmetSlot, _attack;
    int _weaponType = 1;
    bool _thrown = false;
    float _fireIn = -1.0f;   // seconds until the pending attack throws the weapon
    float _backIn = 0.0f;    // seconds until a thrown weapon is back in the hand
    float _throwTime = 0.0f; // the wind-up of the pending attack, also the time the weapon is away
};

} // namespace Brimhold
