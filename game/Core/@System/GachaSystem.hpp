#pragma once
#include "Common/Enums/ECurrencyType.hpp"
#include "Common/Enums/EDungeonType.hpp"
#include "Common/Enums/ERarityType.hpp"
#include "Common/Enums/EUnlockType.hpp"
#include "Common/Utils/AliasMethod.hpp"
#include "Core/@System/SystemBase.hpp"
#include "core/Event.hpp"
#include <map>
#include <string>
#include <vector>

namespace Brimhold {

class GachaWeight_SkillUnitData;

// Draws of skill and unit ids. A draw's rarity comes from the weight row of the matching
// dungeon's level (skill dungeon for skills, unit dungeon for units), then the id is a uniform
// pick among the ids of that rarity, in table order. Nothing here charges: the loadout screen
// asks CanGachaSkill / CanGachaUnit, spends DrawCost stones and opens the draw screen, which
// draws and hands out the ids (or shards for duplicates).
class GachaSystem : public SystemBase {
public:
    // Stones for one batch, and the threshold of the draw badges.
    static constexpr int DrawCost = 50;
    static constexpr const char* SkillDrawRedDotPath = "Root/Loadout/Skill/Draw";
    static constexpr const char* UnitDrawRedDotPath = "Root/Loadout/Unit/Draw";

    // Groups the skill and unit ids by rarity, reports weight rows that could draw a rarity
    // without ids, and sets up the two draw badges.
    void Init() override;

    // Replaces every element with a drawn id, then raises OnSkillDrawn with the list's length
    // (0 for an empty list). A draw that cannot be made throws before anything is drawn, leaving
    // the list as it was and raising nothing.
    void GachaSkill(std::vector<int>& ids);
    void GachaUnit(std::vector<int>& ids);

    // Whether a draw can be made at the dungeon's current level: the level has a weight row with
    // a positive weight, and every rarity of positive weight has ids. Asked before the stones
    // are spent, so a broken table never takes a player's stones for nothing.
    bool CanGachaSkill() const;
    bool CanGachaUnit() const;

    // The number of skills (units) just drawn.
    Engine::Event<int> OnSkillDrawn;
    Engine::Event<int> OnUnitDrawn;

private:
    using Pools = std::map<Enums::ERarityType, std::vector<int>>;

    void GroupIds();
    void ReportUnreachablePools() const;
    void Draw(Enums::EDungeonType dungeon, const Pools& pools, std::vector<int>& ids);
    // Empty when a draw can be made; otherwise why not, as the draw's error message.
    std::string Problem(Enums::EDungeonType dungeon, const Pools& pools) const;
    // The alias table of a level's weights, built on first use and kept.
    const AliasMethod::AliasTable<Enums::ERarityType>& RarityTable(int level);
    static const GachaWeight_SkillUnitData* WeightRow(int level);
    // The first rarity of positive weight in the row whose pool is empty; false when none.
    static bool FindMissingPool(const GachaWeight_SkillUnitData& row, const Pools& pools,
                                Enums::ERarityType& rarity);
    static std::string MissingPoolMessage(Enums::ERarityType rarity);
    static int DungeonLevel(Enums::EDungeonType dungeon);

    void SetUpRedDot(const std::string& path, Enums::ECurrencyType currency,
                     std::vector<Enums::EUnlockType> unlocks);
    static void EvaluateRedDot(const std::string& path, Enums::ECurrencyType currency,
                               const std::vector<Enums::EUnlockType>& unlocks);

    std::map<int, AliasMethod::AliasTable<Enums::ERarityType>> _rarityTable;
    Pools _skillByRarity;
    Pools _unitByRarity;
};

} // namespace Brimhold
