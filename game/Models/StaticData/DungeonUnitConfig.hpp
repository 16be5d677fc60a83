/*
 * Adds a range and a scale multiplier to the shared dungeon settings, filled by Parse and read
 * through getters.
 */
#pragma once
#include "Models/StaticData/DungeonConfig.hpp"
#include <memory>
#include <nlohmann/json.hpp>
#include <string_view>

namespace Brimhold {

// The unit dungeon: its multiplier on the attack range.
class DungeonUnitConfig : public DungeonConfig {
public:
    static constexpr std::string_view ClassName = "DungeonUnitConfig";

    DungeonUnitConfig() = default;
    static std::shared_ptr<DungeonUnitConfig> Parse(const nlohmann::ordered_json& document);

    float RangeMultifier() const { return _rangeMultifier; }
    float ScaleMultiplier() const { return _scaleMultiplier; }

    std::vector<std::string> Problems() const override;

private:
    // The default 0 does not pass Problems, so the document must supply a value above 0.
    float _rangeMultifier = 0.0f;
    float _scaleMultiplier = 0.0f;
};

} // namespace Brimhold
