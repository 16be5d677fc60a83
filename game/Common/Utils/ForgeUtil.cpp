/*
 * Carries out a sale from the ownership check to the closing event. The id overload looks the item
 * up and hands it to the other one, which pays first, then removes the item from forge and
 * inventory, plays the sound and raises OnSold. Handlers therefore run after the gold and both
 * removals are done.
 */
#include "Common/Utils/ForgeUtil.hpp"
#include "Core/@System/CurrencySystem.hpp"
#include "Core/@System/EquipmentSystem.hpp"
#include "Core/@System/ForgeSystem.hpp"
#include "Core/@System/LoadoutSystem.hpp"
#include "Core/@System/ResourceSystem.hpp"
#include "Core/@System/SoundSystem.hpp"
#include "Core/@System/SystemRegistry.hpp"
#include "Core/Table/Data/EquipmentData.hpp"
#include "Models/RuntimeData/RuntimeEquipmentData.hpp"
#include "audio/AudioClip.hpp"
#include <cmath>
#include <limits>

namespace Brimhold {

void ForgeUtil::Sell(int instanceId) { Sell(SystemRegistry::Get<EquipmentSystem>().Get(instanceId)); }

void ForgeUtil::Sell(const std::shared_ptr<const RuntimeEquipmentData>& item) {
    auto& equipment = SystemRegistry::Get<EquipmentSystem>();
    // Ownership is tested before paying, so a leftover pointer to an item no longer owned earns
    // nothing.
    if (!item || !equipment.Contains(item->InstanceId())) return;
    // Copied up front so that no step after the removals has to read the item.
    const int instanceId = item->InstanceId();
    const float coinBonus =
        SystemRegistry::Get<LoadoutSystem>().Hero().Modifier()->GetStat(Enums::EStatType::CoinBonus);
    SystemRegistry::Get<CurrencySystem>().Add(Enums::ECurrencyType::Gold,
                                              SellPrice(item->Data().Price(), coinBonus));
    SystemRegistry::Get<ForgeSystem>().RemoveSlot(instanceId);
    equipment.Remove(instanceId);
    SystemRegistry::Get<SoundSystem>().PlaySfx(
        SystemRegistry::Get<ResourceSystem>().Load<Engine::AudioClip>(CoinDropSound));
    OnSold.Invoke();
}

std::int32_t ForgeUtil::SellPrice(int price, float coinBonus) {
    // A price of 10 with a bonus of 0.25 gives 12.5, which rounds to the even 12.
    const double gold = std::rint((1.0 + static_cast<double>(coinBonus)) * static_cast<double>(price));
    if (std::isnan(gold)) return 0;
    constexpr double lo = std::numeric_limits<std::int32_t>::min();
    constexpr double hi = std::numeric_limits<std::int32_t>::max();
    // Converting a double outside the 32-bit range to an integer is undefined behaviour, so both
    // ends are handled before the cast.
    if (gold <= lo) return std::numeric_limits<std::int32_t>::min();
    if (gold >= hi) return std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(gold);
}

} // namespace Brimhold
