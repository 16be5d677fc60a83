#pragma once
#include "Common/Enums/ECurrencyType.hpp"
#include <cstdint>

namespace Brimhold {

// One currency reward: what a mission claim hands back and what a cleared dungeon run leaves
// for the stage HUD. Crediting it is the caller's job.
struct Reward {
    Enums::ECurrencyType Currency = Enums::ECurrencyType::Gold;
    std::int32_t Amount = 0;

    Reward() = default;
    Reward(Enums::ECurrencyType currency, std::int32_t amount) : Currency(currency), Amount(amount) {}

    bool operator==(const Reward&) const = default;
};

} // namespace Brimhold
