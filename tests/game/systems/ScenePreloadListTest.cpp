#include "Core/ScenePreloadList.hpp"
#include <gtest/gtest.h>
#include <stdexcept>

using Brimhold::ScenePreloadList;

// The list is a build output, but a broken one must be refused with a reason, never half-read.
TEST(ScenePreloadList, ReadsWhatItWritesAndRefusesAnythingElse) {
    const std::vector<std::string> paths{"Sprites/UIs/Common/Panel", "Sprites/UIs/Hud/Menu"};
    EXPECT_EQ(ScenePreloadList::FromJson(ScenePreloadList::ToJson(paths)), paths);
    EXPECT_TRUE(ScenePreloadList::FromJson(ScenePreloadList::ToJson({})).empty());

    const char* bad[] = {
        R"([])",
        R"({"Sprite": []})",
        R"({"Sprites": "Sprites/UIs/Common/Panel"})",
        R"({"Sprites": ["Sprites/UIs/Common/Panel", 3]})",
        R"(null)",
    };
    for (const char* text : bad)
        EXPECT_THROW(ScenePreloadList::FromJson(nlohmann::ordered_json::parse(text)), std::runtime_error)
            << text;
}
