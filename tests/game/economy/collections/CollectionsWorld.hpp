#pragma once
#include "Common/Enums/EContentsCondition.hpp"
#include "Common/Enums/EUnlockType.hpp"
#include "support/EconomyWorld.hpp"
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace CollectionTests {

using Json = nlohmann::ordered_json;

struct UnlockRule {
    Brimhold::Enums::EUnlockType Type;
    Brimhold::Enums::EContentsCondition Condition;
    int Count;
};

// The economy world with the rarity factors pinned as well.
class World : public TestSupport::EconomyWorld {
public:
    // Common 1, Uncommon 1.5, Rare 2, Epic 2.5, Legendary 3, Mythic 4, Transcend 5.
    static float RarityValue(int rarity) {
        static const float values[] = {1.0f, 1.5f, 2.0f, 2.5f, 3.0f, 4.0f, 5.0f};
        return rarity >= 0 && rarity < 7 ? values[rarity] : 0.0f;
    }

protected:
    World() {
        PinRarityValues(RarityValue);
        SetUnlockRules({});
    }

    // Replaces the unlock rules (keyed by content, in this row order).
    void SetUnlockRules(const std::vector<UnlockRule>& rules) {
        Json keys = Json::array();
        Json rows = Json::array();
        for (const UnlockRule& rule : rules) {
            const int type = static_cast<int>(rule.Type);
            keys.push_back(std::to_string(type));
            rows.push_back({{"Id", type},
                            {"ContentsType", type},
                            {"Condition", static_cast<int>(rule.Condition)},
                            {"Count", rule.Count}});
        }
        assets.overrides["TableDatas/ContentsUnlockTable"] = Json{{"keyList", keys}, {"dataList", rows}};
    }
};

} // namespace CollectionTests
