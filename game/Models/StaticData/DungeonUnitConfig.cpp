/*
 * Builds the unit dungeon's config from JSON, shared members first, and extends the shared checks
 * with one on the range multiplier.
 */
#include "Models/StaticData/DungeonUnitConfig.hpp"
#include "Models/StaticData/ConfigReader.hpp"

namespace Brimhold {

std::shared_ptr<DungeonUnitConfig> DungeonUnitConfig::Parse(const nlohmann::ordered_json& document) {
    auto config = std::make_shared<DungeonUnitConfig>();
    const ConfigReader reader(document, std::string(ClassName));
    config->ReadCommon(reader);
    // The JSON key is spelled exactly like this; a document using another spelling is ignored and
    // leaves the field at 0.
    config->_rangeMultifier = reader.Float("RangeMultifier", config->_rangeMultifier);
    config->_scaleMultiplier = reader.Float("ScaleMultiplier", config->_scaleMultiplier);
    return config;
}

std::vector<std::string> DungeonUnitConfig::Problems() const {
    auto problems = DungeonConfig::Problems();
    if (!(_rangeMultifier > 0.0f)) problems.push_back("RangeMultifier must be above 0");
    return problems;
}

} // namespace Brimhold
