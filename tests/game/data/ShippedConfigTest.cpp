/*
 * Loads the real asset folder through the resource loader and checks that the shipped configs work
 * with the runtime code. The fixture makes its resources current, so the config system and the
 * hero data read the files on disk. The hero test also reads the same config as raw JSON and works
 * out its expected stats from that, so changed balance values do not break it as long as the
 * formulas hold.
 */
#include "Core/@System/ConfigSystem.hpp"
#include "Core/@System/SystemRegistry.hpp"
#include "Core/Table/Data/EntitySkillData.hpp"
#include "Models/RuntimeData/RuntimeHeroData.hpp"
#include "Models/StaticData/HeroConfig.hpp"
#include "assets/Assets.hpp"
#include "assets/Resources.hpp"
#include <fstream>
#include <gtest/gtest.h>

using namespace Brimhold;
using Brimhold::Enums::EStatType;
using Json = nlohmann::ordered_json;

namespace {

// Built from a source directory fixed at compile time, so the tests find the assets from any
// working directory.
const std::filesystem::path kAssets = std::filesystem::path(BRIMHOLD_SOURCE_DIR) / "assets";

// The shipped asset folder behind the resource loader, as the application sets it up.
class ShippedAssets : public ::testing::Test {
protected:
    ShippedAssets() : _assets(kAssets) {
        _resources.RegisterLoader<Json>([this](std::string_view path) -> std::shared_ptr<Json> {
            auto document = _assets.LoadJson(path);
            // An absent document becomes a null pointer, so it is left to the code that asked for
            // it to report the missing config.
            return document ? std::make_shared<Json>(std::move(*document)) : nullptr;
        });
        Engine::Resources::SetCurrent(&_resources);
    }
    ~ShippedAssets() override { Engine::Resources::SetCurrent(nullptr); }

    // Reads the file directly, past the loader and the config classes, so the expected values do
    // not depend on the code being tested.
    static Json RawDocument(const std::string& name) {
        std::ifstream file(kAssets / "Config" / (name + ".json"));
        return Json::parse(file);
    }

private:
    // The loader reaches _assets through the captured fixture. Members are destroyed in reverse
    // order, so _assets outlives _resources.
    Engine::Assets _assets;
    Engine::Resources _resources;
};

} // namespace

TEST_F(ShippedAssets, EveryRequiredConfigIsPresentAndUsable) {
    const auto problems = SystemRegistry::Get<ConfigSystem>().CheckRequired();
    EXPECT_TRUE(problems.empty()) << ::testing::PrintToString(problems);
}

TEST_F(ShippedAssets, HeroRuntimeDataFollowsTheShippedHeroConfig) {
    const Json raw = RawDocument("HeroConfig");
    const auto config = SystemRegistry::Get<ConfigSystem>().Get<HeroConfig>();
    ASSERT_TRUE(config);
    const auto base = config->Modifier();
    // No attack id is passed, so the hero takes its basic attack from the shipped config. The
    // lambda keeps the base modifier alive.
    RuntimeHeroData hero([base](EStatType stat) { return base->GetStat(stat); });

    // Physical damage is a bonus share on top of 1, so 0.1 would mean 1.1 times the attack damage.
    // A renamed or missing key makes at() throw.
    const float damage =
        raw.at("_attackDamage").get<float>() * (raw.at("_physicalDamage").get<float>() + 1.0f);
    EXPECT_FLOAT_EQ(hero.Stat().Damage(), damage);
    EXPECT_FLOAT_EQ(hero.Stat().Interval(), 1.0f / raw.at("_attackSpeed").get<float>());
    EXPECT_FLOAT_EQ(hero.Stat().Range(), raw.at("_attackRange").get<float>());
    EXPECT_FLOAT_EQ(hero.Modifier()->GetStat(EStatType::Health), raw.at("_health").get<float>());
    EXPECT_EQ(hero.Modifier()->GetStat(EStatType::KnockbackRegistance), 0.0f);

    // The basic attack is a row of the shipped attack table, and a basic one.
    EXPECT_EQ(hero.Skill()->Id(), raw.at("BasicEntitySkillId").get<int>());
    ASSERT_NE(hero.Skill()->Data(), nullptr);
    EXPECT_TRUE(hero.Skill()->Data()->IsBasic());
}
