/*
 * Builds the combat-power weights from a JSON document and checks the one value that is used as a
 * divisor.
 */
#include "Models/StaticData/CombatPowerConfig.hpp"
#include "Models/StaticData/ConfigReader.hpp"

namespace Brimhold {

std::shared_ptr<CombatPowerConfig> CombatPowerConfig::Parse(const nlohmann::ordered_json& document) {
    auto config = std::make_shared<CombatPowerConfig>();
    const ConfigReader reader(document, std::string(ClassName));
    // Each field is passed as its own fallback, so a missing member keeps the default from the
    // class.
    config->_atkWeight = reader.Float("AtkWeight", config->_atkWeight);
    config->_skillWeight = reader.Float("SkillWeight", config->_skillWeight);
    config->_unitWeight = reader.Float("UnitWeight", config->_unitWeight);
    config->_ikWeight = reader.Float("IKWeight", config->_ikWeight);
    config->_defWeight = reader.Float("DefWeight", config->_defWeight);
    config->_defConstant = reader.Float("DefConstant", config->_defConstant);
    return config;
}

// The weights are not checked, so zero or negative ones pass. The negated comparison would also
// catch a NaN, which "<= 0" would let through.
std::vector<std::string> CombatPowerConfig::Problems() const {
    // The defence term divides by DefConstant / (DefConstant + Armor).
    if (!(_defConstant > 0.0f)) return {"DefConstant must be above 0"};
    return {};
}

} // namespace Brimhold
