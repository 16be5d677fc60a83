/*
 * Follows sprite paths from JSON tables to catalog entries. TableScanner collects references with
 * their field, row and id, and TableSprites or SpriteSet turns them into pictures, reporting
 * problems in a warnings stream. Most tests use small inputs made on the spot; the last runs the
 * whole chain on the real asset folder and so can fail through a change of data alone.
 */
#include "TableSprites.hpp"
#include "SpriteSet.hpp"
#include "TableScanner.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

namespace {

using namespace GenSprites;

TEST(TableScanner, FindsSpritePathsWithTheirRow) {
    std::vector<SpriteRef> refs;
    TableScanner::ScanText(R"({"keyList": ["7"], "dataList": [
        {"Id": 7, "Name": "lkey_x", "Sprite": "Sprites/UIs/Icon/Shop/7", "Nested": {"Extra": ["Sprites/A/B"]}},
        {"Id": 8, "Sprite": "Sounds/UIs/Button", "Other": "Sprites/"}],
        "Top": "Sprites/Top"})",
                           "ShopItemTable", refs);
    // Five strings look like paths, but "Sounds/UIs/Button" has another root and the bare
    // "Sprites/" names nothing. The remaining three arrive in document order, which the indexed
    // checks below rely on.
    ASSERT_EQ(refs.size(), 3u);
    EXPECT_EQ(refs[0].Path, "Sprites/UIs/Icon/Shop/7");
    EXPECT_EQ(refs[0].Field, "Sprite");
    EXPECT_EQ(refs[0].Id, 7);
    EXPECT_EQ(refs[0].Row.at("Name"), "lkey_x");
    // A nested object without an id belongs to the row around it.
    EXPECT_EQ(refs[1].Path, "Sprites/A/B");
    EXPECT_EQ(refs[1].Id, 7);
    EXPECT_EQ(refs[2].Path, "Sprites/Top");
    // This path sits outside any object with an Id, so the id is absent, not 0.
    EXPECT_FALSE(refs[2].Id.has_value());
}

TEST(TableScanner, SkipsBrokenFilesWithAWarning) {
    auto dir = std::filesystem::temp_directory_path() / "gen_sprites_scan_test";
    // The folder name is fixed, so leftovers of an interrupted run must go first or they would add
    // references.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir / "TableDatas");
    // The temporary stream closes at the end of the statement, so the file is complete before Scan
    // opens it.
    std::ofstream(dir / "TableDatas" / "Good.json") << R"({"dataList": [{"Id": 1, "Icon": "Sprites/Good"}]})";
    // Cut off after the path: nothing may be taken from a file that doesn't parse, even a path
    // that stands before the break.
    std::ofstream(dir / "TableDatas" / "Bad.json") << R"({"dataList": [{"Id": 1, "Icon": "Sprites/Bad")";
    std::ostringstream warnings;
    std::vector<SpriteRef> refs = TableScanner::Scan(dir, warnings);
    ASSERT_EQ(refs.size(), 1u);
    EXPECT_EQ(refs[0].Path, "Sprites/Good");
    EXPECT_NE(warnings.str().find("Bad.json"), std::string::npos);
    // A missing folder gives an empty list and no exception.
    EXPECT_TRUE(TableScanner::Scan(dir / "missing", warnings).empty());
    std::filesystem::remove_all(dir);
}

// Paths become file names below the output folder, so a leading slash, "..", empty parts,
// backslashes, spaces and letters outside ASCII are all refused.
TEST(SpriteSet, AcceptsOnlyPlainRelativePaths) {
    struct Case {
        const char* Path;
        bool Safe;
    };
    for (const Case& c :
         {Case{"Sprites/UIs/Icon/Gold", true}, Case{"Sprites/Stage/Background/Stage01", true},
          Case{"Sprites/a-b_c.d", true}, Case{"", false}, Case{"/etc/passwd", false},
          Case{"Sprites/../../x", false}, Case{"Sprites//x", false}, Case{"Sprites/x/", false},
          Case{"Sprites\\x", false}, Case{"Sprites/ü", false}, Case{"Sprites/a b", false}})
        EXPECT_EQ(SpriteSet::IsSafePath(c.Path), c.Safe) << c.Path;
}

TEST(TableSprites, GivesEveryNamedPathAPicture) {
    SpriteCatalog catalog;
    nlohmann::ordered_json shopRow = {{"Id", 3}, {"RewardCurrencyId", 0}, {"RewardAmount", 20000}};
    std::vector<SpriteRef> refs = {
        {"Sprites/Items/Blade", "EquipmentTable", "Sprite", 10001, {}},
        {"Sprites/Shop/Big", "ShopItemTable", "Icon", 3, shopRow},
        {"Sprites/UIs/Icon/Currency/UnitShard_3101", "CurrencyTable", "IconImage", 205, {}},
        {"Sprites/Projectile/Enemy/Claw", "ProjectileTable", "SpriteImage", 401, {}},
        {"Sprites/Mystery/Thing", "SomeTable", "Picture", 1, {}},
        {"Sprites/Mystery/Thing", "SomeTable", "Picture", 2, {}},
        {"Sprites/../escape", "SomeTable", "Picture", 3, {}},
    };
    std::ostringstream warnings;
    TableSprites::Summary summary = TableSprites::Resolve(catalog, refs, warnings);
    EXPECT_EQ(summary.Named, 5);
    // Two rows name Sprites/Mystery/Thing, yet it counts once.
    EXPECT_EQ(summary.Generic, 1);
    EXPECT_EQ(summary.Rejected, 1);
    for (const char* path : {"Sprites/Items/Blade", "Sprites/Items/Blade_outfit", "Sprites/Shop/Big",
                             "Sprites/UIs/Icon/Currency/UnitShard_3101", "Sprites/Projectile/Enemy/Claw",
                             "Sprites/Mystery/Thing"})
        EXPECT_TRUE(catalog.Has(path)) << path;
    EXPECT_FALSE(catalog.Has("Sprites/../escape"));
    EXPECT_NE(warnings.str().find("Sprites/Mystery/Thing"), std::string::npos);
    // The weapon's outfit hangs from its grip, so it is taller than wide.
    const SpriteJob* outfit = catalog.Find("Sprites/Items/Blade_outfit");
    // Stops the test before the pointer is used.
    ASSERT_NE(outfit, nullptr);
    EXPECT_GT(outfit->Height, outfit->Width);
}

TEST(TableSprites, ShippedDataNeedsNoGenericPicture) {
    // One stream collects warnings from both scanning and building, so the final check for an
    // empty text covers both steps.
    std::ostringstream warnings;
    std::vector<SpriteRef> refs = TableScanner::Scan(GEN_SPRITES_ASSETS_DIR, warnings);
    SpriteCatalog catalog = SpriteSet::Build(refs, warnings);
    // A set, since several rows may share a path; its order also makes the path shown on failure
    // predictable.
    std::set<std::string> missing;
    for (const SpriteRef& ref : refs)
        if (!catalog.Has(ref.Path)) missing.insert(ref.Path);
    // The message is evaluated only on failure, when the set has an element, so begin() is never
    // dereferenced on an empty set.
    EXPECT_TRUE(missing.empty()) << *missing.begin();
    EXPECT_EQ(warnings.str(), "") << "every path the data names should have its own painter";
}

} // namespace
