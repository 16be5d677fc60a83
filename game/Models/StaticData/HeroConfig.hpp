#pragma once
#include "Common/Enums/EStatType.hpp"
#include "InGame/Battle/StatModifier.hpp"
#include "Models/StaticData/ConfigBase.hpp"
#include <array>
#include <memory>
#include <nlohmann/json.hpp>
#include <string_view>

namespace Brimhold {

// The hero's base stats and basic attack.
class HeroConfig : public ConfigBase {
public:
    static constexpr std::string_view ClassName = "HeroConfig";
    // Stats with a field, AttackDamage (0) to MoveSpeed (20); later stats read 0.
    static constexpr std::size_t FieldStatCount = 21;
    // JSON member of each stat field, in stat order.
    static const std::array<std::string_view, FieldStatCount> StatMembers;

    HeroConfig();
    static std::shared_ptr<HeroConfig> Parse(const nlohmann::ordered_json& document);

    int BasicEntitySkillId() const { return _basicEntitySkillId; }
    // The configured value of a stat field, 0 for a stat without one.
    float GetBaseStat(Enums::EStatType stat) const;
    // Made on first read over the base stats (no modifiers of its own); the same object after.
    std::shared_ptr<const StatModifier> Modifier() const;

    std::vector<std::string> Problems() const override;

private:
    int _basicEntitySkillId = 100;
    std::array<float, FieldStatCount> _stats{};
    mutable std::shared_ptr<const StatModifier> _modifier;
};

} // namespace Brimhold
