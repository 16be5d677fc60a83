/*
 * Checks how rig JSON becomes a rig: the lookups and orders it offers, the windup time taken from
 * a clip, and the refusal of faulty documents. The tests share one small rig from the helper
 * header, and those that change it work on a JSON copy of their own.
 */
#include "anim/RigData.hpp"
#include "TestRig.hpp"
#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <limits>

using Engine::GetWindupTime;
using Engine::RigData;
using nlohmann::json;

TEST(RigData, ReadsBonesSpritesAndClips) {
    const auto rig = EngineTest::TestRig();
    EXPECT_EQ(rig->BoneNames(), (std::vector<std::string>{"weapon", "root", "body"}));
    EXPECT_EQ(rig->FindBone("body"), 2);
    EXPECT_EQ(rig->FindBone("tail"), -1);
    // Weapon hangs on body, index 2, although body is listed after it; the bone order below
    // therefore runs root (1), body (2), weapon (0).
    EXPECT_EQ(rig->Bones()[0].Parent, 2);
    // Parents come before children whatever the file order.
    EXPECT_EQ(rig->BoneOrder(), (std::vector<int>{1, 2, 0}));
    ASSERT_EQ(rig->Sprites().size(), 2u);
    EXPECT_EQ(rig->Sprites()[0].Sprite, "Sprites/B");
    EXPECT_EQ(rig->Sprites()[0].Offset, (Engine::Vec2{0, 0.5f}));
    EXPECT_EQ(rig->Sprites()[1].Size, (Engine::Vec2{0.5f, 0.25f}));
    const auto* attack = rig->FindClip("attack");
    ASSERT_NE(attack, nullptr);
    ASSERT_EQ(attack->Events.size(), 2u);
    EXPECT_EQ(attack->Events[0].Name, "step"); // sorted by time
    EXPECT_EQ(rig->FindClip("dance"), nullptr);
}

TEST(RigData, WindupIsFirstFireEventElseFallbackShareElseZero) {
    auto doc = EngineTest::TestRigJson();
    // Appended behind the events already there but earlier in time, so picking by list position
    // would fail the first check.
    doc["clips"][0]["events"].push_back({{"name", "fire"}, {"time", 0.125}});
    const auto rig = RigData::FromJson(doc, "test");
    EXPECT_FLOAT_EQ(GetWindupTime(*rig, "attack"), 0.125f); // the earliest "fire", not the first listed
    // Both idle values fit a clip of 0.5 s: 0.5 * 0.5 = 0.25 with the default share and 0.25 * 0.5
    // = 0.125 with the one passed in.
    EXPECT_FLOAT_EQ(GetWindupTime(*rig, "idle"), 0.25f);    // no "fire": half the clip
    EXPECT_FLOAT_EQ(GetWindupTime(*rig, "idle", 0.25f), 0.125f);
    EXPECT_FLOAT_EQ(GetWindupTime(*rig, "dance"), 0.0f);
}

TEST(RigData, RefusesBrokenRigsNamingSourceAndFault) {
    // One fault each: breakIt damages a fresh copy of the rig, and message is a part of the error
    // text to look for, not the whole.
    struct Case {
        const char* name;
        std::function<void(json&)> breakIt;
        const char* message;
    };
    // JSON text has no NaN or infinity, so these go straight into the parsed document.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // Weapon hangs on body and body on root, so naming weapon as root's parent closes a loop of
    // three; a bone that is its own parent is the shortest loop.
    const std::vector<Case> cases = {
        {"missing parent", [](json& d) { d["bones"][0]["parent"] = "arm"; }, "parent 'arm' does not exist"},
        {"cycle", [](json& d) { d["bones"][1]["parent"] = "weapon"; }, "cycle"},
        {"own parent", [](json& d) { d["bones"][1]["parent"] = "root"; }, "cycle"},
        {"twice",
         [](json& d) {
             d["bones"].push_back({{"name", "body"}});
         },
         "defined twice"},
        {"no bones", [](json& d) { d["bones"] = json::array(); }, "at least one bone"},
        {"nan", [nan](json& d) { d["bones"][2]["x"] = nan; }, "'x' is not finite"},
        {"inf key", [inf](json& d) { d["clips"][0]["bones"]["body"]["rotate"][1]["angle"] = inf; },
         "not finite"},
        {"text number", [](json& d) { d["bones"][2]["rotation"] = "90"; }, "'rotation' is not a number"},
        {"negative duration", [](json& d) { d["clips"][1]["duration"] = -1; }, "'duration' is negative"},
        {"no duration", [](json& d) { d["clips"][1].erase("duration"); }, "'duration' is missing"},
        {"event past end", [](json& d) { d["clips"][0]["events"][0]["time"] = 1.5; }, "outside the clip"},
        {"unknown clip bone", [](json& d) { d["clips"][0]["bones"]["tail"] = json::object(); },
         "bone 'tail'"},
        {"unsorted keys",
         [](json& d) {
             // The keys' times become 0.5 and 0, so they run backwards.
             d["clips"][0]["bones"]["body"]["rotate"][1]["time"] = 0;
             d["clips"][0]["bones"]["body"]["rotate"][0]["time"] = 0.5;
         },
         "not in time order"},
        {"sprite bone", [](json& d) { d["sprites"][0]["bone"] = "hat"; }, "missing bone 'hat'"},
        {"sprite size",
         [](json& d) {
             d["sprites"][0]["size"] = {0, 1};
         },
         "'size' must be positive"},
        {"clip twice", [](json& d) { d["clips"].push_back(d["clips"][0]); },
         "clip 'attack': is defined twice"},
        {"not object", [](json& d) { d = json::array(); }, "not a JSON object"},
    };
    for (const auto& c : cases) {
        auto doc = EngineTest::TestRigJson();
        c.breakIt(doc);
        // Exceptions of the JSON library do not derive from std::runtime_error, so one that slips
        // through unhandled fails the test instead of passing as a refusal.
        try {
            RigData::FromJson(doc, "Rigs/Broken.json");
            ADD_FAILURE() << c.name << ": accepted";
        } catch (const std::runtime_error& e) {
            const std::string what = e.what();
            EXPECT_NE(what.find("Rigs/Broken.json: "), std::string::npos) << c.name << ": " << what;
            EXPECT_NE(what.find(c.message), std::string::npos) << c.name << ": " << what;
        }
    }
}
