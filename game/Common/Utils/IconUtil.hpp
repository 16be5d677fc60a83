#pragma once
#include "Common/Enums/EEquipmentSlotType.hpp"
#include "Common/Enums/ERarityType.hpp"
#include <memory>
#include <string>

namespace Engine {
class Sprite;
}

namespace Brimhold {

// Sprite paths built from game values; each sprite is loaded through ResourceSystem.
class IconUtil {
public:
    static constexpr const char* IconPath = "Sprites/UIs/Icon";
    static constexpr const char* FramePath = "Sprites/UIs/Frame";

    static std::string EquipmentIconPath(Enums::EEquipmentSlotType slot);
    static std::string FramePathOf(Enums::ERarityType rarity);

    static std::shared_ptr<Engine::Sprite> GetEquipmentIcon(Enums::EEquipmentSlotType slot);
    static std::shared_ptr<Engine::Sprite> GetLockIcon();
    static std::shared_ptr<Engine::Sprite> GetUpIcon();
    static std::shared_ptr<Engine::Sprite> GetDownIcon();
    static std::shared_ptr<Engine::Sprite> GetSkillIcon();
    static std::shared_ptr<Engine::Sprite> GetUnitIcon();
    static std::shared_ptr<Engine::Sprite> GetFrame() { return GetFrame(Enums::ERarityType::None); }
    static std::shared_ptr<Engine::Sprite> GetFrame(Enums::ERarityType rarity);
    // A sprite at any resource path (table icon columns).
    static std::shared_ptr<Engine::Sprite> Load(const std::string& path);

    static std::string GetLevel(int level) { return "Lv. " + std::to_string(level); }
    // Legendary and rarer items carry a glow.
    static bool HasEffect(Enums::ERarityType rarity) {
        return static_cast<int>(rarity) >= static_cast<int>(Enums::ERarityType::Legendary);
    }
};

} // namespace Brimhold
