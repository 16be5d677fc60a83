#pragma once
#include "Core/@System/CurrencySystem.hpp"
#include "Core/@System/EquipmentSystem.hpp"
#include "Core/@System/ForgeSystem.hpp"
#include "Core/@System/LoadoutSystem.hpp"
#include "Core/@System/SaveLoadSystem.hpp"
#include "Core/@System/SystemRegistry.hpp"
#include "Core/Table/Data/EquipmentData.hpp"
#include "Models/RuntimeData/RuntimeEquipmentData.hpp"
#include "support/EconomyWorld.hpp"
#include <cstdint>
#include <nlohmann/json.hpp>

namespace ForgeTests {

using Json = nlohmann::ordered_json;
using Assets = TestSupport::CurrentAssets;

// One process's game world for the forge: a fresh save folder, a frame loop whose wall clock
// keeps pace with real time, and the built assets with the numbers the tests depend on pinned:
// every rarity factor 1 except Rare 2, and a hero whose combat power is 4 x attack + 50.
class World : public TestSupport::EconomyWorld {
protected:
    static constexpr std::int64_t Minute = Brimhold::ForgeSystem::TicksPerMinute;

    World() {
        PinRarityValues([](int rarity) { return rarity == 2 ? 2.0 : 1.0; });
    }

    static Brimhold::EquipmentSystem& Inventory() {
        return Brimhold::SystemRegistry::Get<Brimhold::EquipmentSystem>();
    }
    static Brimhold::ForgeSystem& Forge() { return Brimhold::SystemRegistry::Get<Brimhold::ForgeSystem>(); }
    static Brimhold::LoadoutSystem& Loadout() {
        return Brimhold::SystemRegistry::Get<Brimhold::LoadoutSystem>();
    }
    static Brimhold::CurrencySystem& Wallet() {
        return Brimhold::SystemRegistry::Get<Brimhold::CurrencySystem>();
    }
    static Brimhold::SaveLoadSystem& Saves() {
        return Brimhold::SystemRegistry::Get<Brimhold::SaveLoadSystem>();
    }

    static Brimhold::Enums::EEquipmentSlotType SlotOf(int instanceId) {
        auto item = Inventory().Get(instanceId);
        return item ? item->SlotType() : Brimhold::Enums::EEquipmentSlotType::Wing;
    }
};

} // namespace ForgeTests
