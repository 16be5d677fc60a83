#pragma once
#include "Common/Enums/ERarityType.hpp"
#include "Common/Enums/ETargetingType.hpp"
#include "core/Vec2.hpp"
#include <optional>
#include <string>

namespace Brimhold {

// Text keys and colours built from game values.
class LkeyUtil {
public:
    // The rarity row's Name key; nothing when the row is missing.
    static std::optional<std::string> GetRarity(Enums::ERarityType rarity);
    // The rarity row's ColorCode as an HTML colour; white when missing or unreadable.
    static Engine::Color GetColor(Enums::ERarityType rarity);
    static std::string GetTargeting(Enums::ETargetingType targeting) {
        return "lkey_targeting_" + std::string(Enums::ToString(targeting));
    }
};

} // namespace Brimhold
