#pragma once
#include "core/Event.hpp"
#include <cstdint>
#include <memory>

namespace Brimhold {

class RuntimeEquipmentData;

// Sells a pending forged item for gold. Callers sell only pending items: the sale does not look
// at the loadout.
class ForgeUtil {
public:
    ForgeUtil() = delete;

    static constexpr const char* CoinDropSound = "Sounds/SFX/CoinDrop";

    // Pays (1 + the hero's CoinBonus) x the row's Price in gold, takes the item out of the forge
    // slots and the inventory, plays the coin sound and raises OnSold. An item that is absent or
    // no longer owned changes and raises nothing.
    static void Sell(int instanceId);
    static void Sell(const std::shared_ptr<const RuntimeEquipmentData>& item);

    // (1 + coinBonus) x price in double precision, rounded half to even, saturated to the
    // signed 32-bit range (a non-finite product saturates by its sign; NaN pays nothing).
    static std::int32_t SellPrice(int price, float coinBonus);

    // Raised at the end of each sale.
    static inline Engine::Event<> OnSold;
};

} // namespace Brimhold
