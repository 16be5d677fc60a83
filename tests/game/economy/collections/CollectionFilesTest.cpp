#include "Core/@System/SkillSystem.hpp"
#include "Core/@System/UnitSystem.hpp"
#include "game/economy/collections/CollectionsWorld.hpp"
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

using namespace Brimhold;
using Engine::LogLevel;

namespace {

std::string ReadBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::filesystem::path Fixture(const std::string& key) {
    return std::filesystem::path(BRIMHOLD_SOURCE_DIR) / "tests/game/economy/collections/fixtures" /
           (key + ".json");
}

class CollectionFiles : public CollectionTests::World {
protected:
    // The same walk over either collection: a saved entry the tables lack is kept, adds in
    // rising and falling rarity, a refused duplicate and unknown id, level-ups and seen flags.
    template <class TSystem>
    void Walk(TSystem& system, std::initializer_list<int> ids) {
        for (int id : ids) EXPECT_TRUE(system.Add(id)) << id;
        EXPECT_FALSE(system.Add(*ids.begin()));
        EXPECT_FALSE(system.Add(999999));
        EXPECT_TRUE(system.LevelUp(*ids.begin()));
        EXPECT_TRUE(system.LevelUp(*ids.begin()));
        EXPECT_TRUE(system.LevelUp(*(ids.begin() + 1)));
        system.MarkSeen(*(ids.begin() + 1));
        system.MarkSeen(123456);
    }

    void ExpectFixture(const std::string& key) {
        const std::string actual = ReadBytes(app.SaveFile(key));
        ASSERT_FALSE(actual.empty()) << key;
        // Regenerating the expected bytes is a deliberate act: set this, run once, review the diff.
        if (std::getenv("BRIMHOLD_UPDATE_FIXTURES")) std::ofstream(Fixture(key), std::ios::binary) << actual;
        EXPECT_EQ(actual, ReadBytes(Fixture(key))) << key << " as written now:\n" << actual;
    }
};

} // namespace

TEST_F(CollectionFiles, BothCollectionsWriteTheirFilesByteForByteAsBefore) {
    app.WriteSave("SkillInventoryDTO",
                  {{"Items", {{{"Id", 123456}, {"Level", 3}, {"Seen", false}}}}, {"Higher", 0}});
    app.WriteSave("UnitInventoryDTO",
                  {{"Items", {{{"Id", 123456}, {"Level", 3}, {"Seen", false}}}}, {"Higher", 0}});
    Walk(SystemRegistry::Get<SkillSystem>(), {2000, 2101, 2003});
    Walk(SystemRegistry::Get<UnitSystem>(), {3000, 3100, 3002});
    SystemRegistry::Get<SaveLoadSystem>().FlushAll();

    ExpectFixture("SkillInventoryDTO");
    ExpectFixture("UnitInventoryDTO");
    // Each collection's warnings carry its own tag and noun.
    EXPECT_TRUE(log.Has(LogLevel::Warning, "[SkillSystem] skill 999999 has no SkillTable row"));
    EXPECT_TRUE(log.Has(LogLevel::Warning, "[UnitSystem] unit 999999 has no UnitTable row"));
}
