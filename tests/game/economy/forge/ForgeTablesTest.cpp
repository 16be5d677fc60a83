/*
 * Checks that the forge finds gaps in its tables before a draw can run into one. Problems() loads
 * the table set through the test's assets, so edits and overrides take effect on the next call,
 * and passes it to the forge's own check without starting the forge. The last test does start the
 * forge, to show that the same check stops it with an exception.
 */
#include "Core/Table/Scripts/TableSystem.hpp"
#include "ForgeWorld.hpp"
#include <functional>

using namespace Brimhold;
using ForgeTests::Json;

namespace {

class ForgeTables : public ForgeTests::World {
protected:
    // The problems the forge finds in the table set as the game would load it now.
    std::vector<std::string> Problems() {
        const auto set = assets.Get("TableDatas/Tables");
        const auto tables = TableSystem::LoadSet(set, "TableDatas/Tables", [this](const std::string& path) {
            return std::make_shared<const Json>(assets.Get(path));
        });
        return ForgeSystem::FindTableProblems(*tables);
    }
    // Equipment ids here run as 10000 + slot x 1000 + rarity x 100 + index, so slot 5 with rarity
    // 2 covers 15200 to 15299.
    void DropRingRares() {
        assets.DropRows("EquipmentTable", [](int id) { return id >= 15200 && id < 15300; });
    }
};

// An empty list gives an empty string, so comparing with "" both proves there are no problems and
// prints them on failure.
std::string Joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const auto& line : lines) text += line + "\n";
    return text;
}

} // namespace

TEST_F(ForgeTables, TheShippedTablesLetEveryLevelForgeEverySlot) { EXPECT_EQ(Joined(Problems()), ""); }

TEST_F(ForgeTables, EveryGapThatWouldLeaveADrawWithNothingIsNamed) {
    struct Case {
        const char* what;
        std::function<void(ForgeTests::Assets&)> edit;
        const char* expected;
    };
    const Case cases[] = {
        {"no Rare ring",
         [](auto& a) { a.DropRows("EquipmentTable", [](int id) { return id >= 15200 && id < 15300; }); },
         "forge level 1 can draw rarity 2 for slot 5, but EquipmentTable has no id in [15200, 15299]"},
        {"a level without item levels",
         [](auto& a) { a.DropRows("ForgeWeight_LevelTable", [](int id) { return id == 3; }); },
         "forge level 3 has no ForgeWeight_LevelTable row"},
        {"a level naming missing weights",
         [](auto& a) { a.EditRow("ForgeLevelTable", 5, [](Json& r) { r["Weight_rarity"] = 77; }); },
         "forge level 5: Weight_rarity 77 has no ForgeWeight_RarityTable row"},
        {"a level that weighs nothing",
         [](auto& a) {
             // A negative weight does not count as a chance, so this row has nothing left to draw.
             a.EditRow("ForgeWeight_RarityTable", 2, [](Json& r) {
                 r["RateList"] = Json::array({0, 0, -4});
             });
         },
         "forge level 2 has no positive rarity weight"},
        {"a slot listing a missing stat",
         [](auto& a) { a.EditRow("EquipmentSlotTable", 3, [](Json& r) { r["SubStat"].push_back(21); }); },
         "slot 3 lists stat 21, which has no EquipmentStatTable row"},
        {"a drawable rarity without its row",
         [](auto& a) { a.DropRows("RarityTable", [](int id) { return id == 6; }); },
         "forge level 11 draws rarity 6, which has no RarityTable row"},
        {"a forged slot without its row",
         [](auto& a) { a.DropRows("EquipmentSlotTable", [](int id) { return id == 6; }); },
         "EquipmentSlotTable has no row for slot 6"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case edits the shared overrides. Putting the copy back afterwards keeps one gap
        // from showing up in the next case.
        const auto saved = assets.overrides;
        c.edit(assets);
        const std::string problems = Joined(Problems());
        // The text is searched rather than compared whole, because one edit may cause several
        // problems.
        EXPECT_NE(problems.find(c.expected), std::string::npos) << problems;
        assets.overrides = saved;
    }
}

TEST_F(ForgeTables, ARarityNoLevelDrawsNeedsNoIds) {
    DropRingRares();
    Json weights = assets.Get("TableDatas/ForgeWeight_RarityTable");
    // Index 2 of the list is the weight of Rare. With it at 0 in each row the empty ring pool
    // can't be reached, so it is no problem.
    for (auto& row : weights["dataList"]) row["RateList"][2] = 0;
    assets.overrides["TableDatas/ForgeWeight_RarityTable"] = weights;
    EXPECT_EQ(Joined(Problems()), "");
}

TEST_F(ForgeTables, TheForgeRefusesToStartOnTablesWithAGapAndSaysWhere) {
    DropRingRares();
    try {
        Forge();
        // FAIL() returns from the test instead of throwing, so the catch below doesn't swallow it.
        FAIL() << "the forge started";
    } catch (const std::runtime_error& e) {
        const std::string message = e.what();
        EXPECT_NE(message.find("[ForgeSystem]"), std::string::npos) << message;
        EXPECT_NE(message.find("[15200, 15299]"), std::string::npos) << message;
    }
}
