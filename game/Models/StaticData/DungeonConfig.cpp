/*
 * Reads and checks the members shared by the dungeon configs, so that a derived config adds just
 * its own.
 */
#include "Models/StaticData/DungeonConfig.hpp"
#include "Models/StaticData/ConfigReader.hpp"

namespace Brimhold {

// Meant to be called from a derived Parse with that config's reader, so errors carry the derived
// config's name. Missing members keep their current values.
void DungeonConfig::ReadCommon(const ConfigReader& reader) {
    _type = reader.Enum("Type", _type);
    _id = reader.Int("Id", _id);
    _requiredCurrencyType = reader.Enum("RequiredCurrencyType", _requiredCurrencyType);
    _requiredCurrencyAmount = reader.Int("RequiredCurrencyAmount", _requiredCurrencyAmount);
    _knockbackRegistanceAddend = reader.Float("KnockbackRegistanceAddend", _knockbackRegistanceAddend);
    _thumnailSprite = reader.String("ThumnailSprite", _thumnailSprite);
    _difficultySprite = reader.String("DifficultySprite", _difficultySprite);
}

std::vector<std::string> DungeonConfig::Problems() const {
    std::vector<std::string> problems;
    // An amount of 0 is accepted.
    if (_requiredCurrencyAmount < 0) problems.push_back("RequiredCurrencyAmount must not be negative");
    return problems;
}

} // namespace Brimhold
