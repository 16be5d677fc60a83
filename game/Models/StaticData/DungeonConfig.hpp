#pragma once
#include "Common/Enums/ECurrencyType.hpp"
#include "Common/Enums/EDungeonType.hpp"
#include "Models/StaticData/ConfigBase.hpp"
#include <string>

namespace Brimhold {

class ConfigReader;

// What the two dungeon configs share: identity, entry ticket and the look of the dungeon.
class DungeonConfig : public ConfigBase {
public:
    Enums::EDungeonType Type() const { return _type; }
    // The level rows of this dungeon are keyed Id + level.
    int Id() const { return _id; }
    Enums::ECurrencyType RequiredCurrencyType() const { return _requiredCurrencyType; }
    int RequiredCurrencyAmount() const { return _requiredCurrencyAmount; }
    float KnockbackRegistanceAddend() const { return _knockbackRegistanceAddend; }
    // Resource paths of the sprites (empty: none).
    const std::string& ThumnailSprite() const { return _thumnailSprite; }
    const std::string& DifficultySprite() const { return _difficultySprite; }

    std::vector<std::string> Problems() const override;

protected:
    DungeonConfig() = default;
    void ReadCommon(const ConfigReader& reader);

private:
    Enums::EDungeonType _type = Enums::EDungeonType::SkillDungeon;
    int _id = 0;
    Enums::ECurrencyType _requiredCurrencyType = Enums::ECurrencyType::Gold;
    int _requiredCurrencyAmount = 1;
    float _knockbackRegistanceAddend = 1.0f;
    std::string _thumnailSprite;
    std::string _difficultySprite;
};

} // namespace Brimhold
