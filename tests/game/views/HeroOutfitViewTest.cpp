/*
 * Plays a battle with its views attached and checks that the hero's drawn gear agrees with the
 * loadout and the skeleton. Field builds the world, presenter and controller, and Run advances
 * them in fixed steps of 1/64 s. One test changes equipment, then compares gear and bones after
 * each step until a throw has come and gone; the other looks up the views of flying projectiles
 * and compares their sprites with the equipped item.
 */
#include "InGame/Battle/HeroOutfitView.hpp"
#include "Common/Enums/EEquipmentSlotType.hpp"
#include "Core/@System/EquipmentSystem.hpp"
#include "Core/@System/LoadoutSystem.hpp"
#include "Core/@System/SystemRegistry.hpp"
#include "Core/Table/Data/ProjectileData.hpp"
#include "InGame/Battle/BattleController.hpp"
#include "InGame/Battle/BattleViewPresenter.hpp"
#include "InGame/Battle/CharacterView.hpp"
#include "InGame/Battle/ProjectileEntity.hpp"
#include "InGame/Battle/ProjectileSystem.hpp"
#include "Models/RuntimeData/RuntimeEquipmentData.hpp"
#include "anim/SkeletonRenderer.hpp"
#include "game/battle/BattleFixture.hpp"
#include "render/SpriteRenderer.hpp"
#include "scene/Node.hpp"
#include "support/TempFolder.hpp"
#include <gtest/gtest.h>

using namespace Brimhold;
using namespace BattleTests;

namespace {
// Member order matters: world needs the folder's path, and views and controller are references to
// components that live on root, the controller being given the presenter built just before it.
struct Field {
    TestSupport::TempFolder data;
    World world{data.Path(), Start};
    Engine::Node root{"Battle"};
    BattleViewPresenter& views = root.AddComponent<BattleViewPresenter>();
    BattleController& controller = root.AddComponent<BattleController>(&views);

    // This body runs before any member is destroyed, so the components go while the world and its
    // folder still exist.
    ~Field() { root.Destroy(); }
    void Run(float seconds) {
        // The cast drops any part of a frame: 0.25 s gives 16 frames and 1/64 s exactly one, but
        // anything shorter gives none.
        for (int i = 0; i < static_cast<int>(seconds * 64.0f); ++i)
            controller.Frame(1.0f / 64.0f, 1.0f / 64.0f);
    }
};
} // namespace

// The weapon and helmet follow the loadout, sit on their bones and leave the hand while a throw
// is in the air.
TEST(HeroOutfit, FollowsTheLoadoutSitsOnItsBonesAndIsThrownWithEachBasicAttack) {
    Field f;
    f.Run(0.25f);
    const HeroOutfitView* outfit = f.views.Outfit();
    ASSERT_NE(outfit, nullptr);
    auto& loadout = SystemRegistry::Get<LoadoutSystem>();
    auto& items = SystemRegistry::Get<EquipmentSystem>();
    int weaponId = 0;
    ASSERT_TRUE(loadout.TryGet(Enums::EEquipmentSlotType::Weapon, weaponId));
    EXPECT_EQ(outfit->Weapon().GetSprite(), items.Get(weaponId)->Outfit());
    EXPECT_EQ(outfit->WeaponType(), items.Get(weaponId)->Id() % 10 + 1);
    EXPECT_FALSE(outfit->HelmetShown()); // no helmet worn yet

    // Weapon ids ending in 0, 1, 2 choose the three attack colours; a helmet shows its own picture.
    const std::pair<int, int> weapons[] = {{10001, 2}, {10102, 3}, {10200, 1}};
    // Type and sprite are read right after Equip with no frame in between, so the outfit must
    // react to the loadout change itself. The helmet below gets one frame before it is checked.
    for (const auto& [equipmentId, type] : weapons) {
        const int instance = items.Add(equipmentId, 1, {});
        loadout.Equip(instance);
        EXPECT_EQ(outfit->WeaponType(), type) << equipmentId;
        EXPECT_EQ(outfit->Weapon().GetSprite(), items.Get(instance)->Outfit()) << equipmentId;
    }
    const int helmet = items.Add(11001, 1, {});
    loadout.Equip(helmet);
    EXPECT_EQ(outfit->WeaponType(), 1); // the helmet leaves the weapon alone
    f.Run(1.0f / 64.0f);
    EXPECT_EQ(outfit->Helmet().GetSprite(), items.Get(helmet)->Outfit());
    EXPECT_TRUE(outfit->HelmetShown());

    // On the bones of the hero's drawn skeleton, every step.
    bool thrown = false, back = false;
    // At most 384 steps, or 6 s. The loop stops early once the weapon has been hidden and then
    // shown again; being visible before the first throw does not count as back.
    for (int i = 0; i < 64 * 6 && !back; ++i) {
        f.Run(1.0f / 64.0f);
        const auto* skin = f.views.HeroSkin();
        ASSERT_NE(skin, nullptr);
        const Engine::Vec2 hand = skin->BoneWorldPosition("weapon");
        const Engine::Vec2 head = skin->BoneWorldPosition("head");
        EXPECT_NEAR(outfit->Weapon().GetNode().Position().x, hand.x, 1e-4f);
        EXPECT_NEAR(outfit->Weapon().GetNode().Position().y, hand.y, 1e-4f);
        EXPECT_NEAR(outfit->Helmet().GetNode().Position().x, head.x, 1e-4f);
        EXPECT_NEAR(outfit->Helmet().GetNode().Position().y, head.y, 1e-4f);
        if (!outfit->WeaponShown())
            thrown = true;
        else if (thrown)
            back = true;
    }
    EXPECT_TRUE(thrown); // the hero fights: some throw fired
    EXPECT_TRUE(back);
}

// The hero's thrown weapon is drawn as the item in the weapon slot.
TEST(HeroOutfit, TheThrownWeaponShowsTheEquippedItem) {
    Field f;
    auto& items = SystemRegistry::Get<EquipmentSystem>();
    const int instance = items.Add(10102, 1, {});
    SystemRegistry::Get<LoadoutSystem>().Equip(instance);
    // A projectile is compared with the item's Sprite(), while the worn weapon above uses
    // Outfit(). The null check matters because two missing sprites would compare equal.
    const auto expected = items.Get(instance)->Sprite();
    ASSERT_NE(expected, nullptr);
    int seen = 0;
    for (int i = 0; i < 64 * 4; ++i) {
        f.Run(1.0f / 64.0f);
        for (ProjectileEntity* p : f.controller.Projectiles().Active()) {
            const Engine::Node* node = f.views.ViewOf(*p);
            if (!node || p->Data == nullptr || p->Data->Id() != 100) continue; // the hero's basic throw
            EXPECT_EQ(node->GetComponent<Engine::SpriteRenderer>()->GetSprite(), expected);
            ++seen;
        }
    }
    // Without this count the test would pass even if no matching projectile had ever been
    // compared.
    EXPECT_GT(seen, 0);
}
