/*
 * Checks how Assets turns extensionless resource paths into files and their contents. The fixture
 * writes a small asset tree into a temporary folder for each test and points an Assets at it, so
 * lookups run against real files. What is absent comes back as an empty optional, while JSON that
 * is there but does not parse throws.
 */
#include "support/TempFolder.hpp"

#include "assets/Assets.hpp"

#include <gtest/gtest.h>

#include <fstream>

using TestSupport::TempFolder;

using Engine::Assets;

namespace {

class AssetsTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::create_directories(_folder / "Sounds" / "BGM");
        std::filesystem::create_directories(_folder / "Config");
        std::filesystem::create_directories(_folder / "Sprites" / "Icon.png"); // a folder named like a file
        Write("Sounds/BGM/Splash.wav", "RIFF");
        Write("Sounds/BGM/Splash.ogg", "OggS");
        Write("Sounds/BGM/Stage.ogg", "OggS");
        Write("Config/HeroConfig.json", R"({"_health": 100, "_attackDamage": 5, "BasicEntitySkillId": 100})");
        Write("Config/Broken.json", "{\n  \"a\": 1,\n  \"b\": \n}");
        Write("Texts/Credits.txt", "한국어 text");
    }

    // Creates the parent first, since an ofstream does not make folders and SetUp does not create
    // Texts itself. The temporary stream closes at the end of the statement, so the text is
    // written out before a test reads it.
    void Write(const std::string& relative, const std::string& text) {
        std::filesystem::create_directories((_folder / relative).parent_path());
        std::ofstream(_folder / relative) << text;
    }

    // Must stay above _assets, whose initializer reads the folder's path; members are built in
    // declaration order.
    TestSupport::TempFolder _folder;
    Assets _assets{_folder.Path()};
};

} // namespace

TEST_F(AssetsTest, ResolveTriesExtensionsInOrder) {
    EXPECT_EQ(_assets.Resolve("Sounds/BGM/Splash", {".wav", ".ogg"}), _folder / "Sounds/BGM/Splash.wav");
    EXPECT_EQ(_assets.Resolve("Sounds/BGM/Splash", {".ogg", ".wav"}), _folder / "Sounds/BGM/Splash.ogg");
    EXPECT_EQ(_assets.Resolve("Sounds/BGM/Stage", {".wav", ".ogg"}), _folder / "Sounds/BGM/Stage.ogg");
    EXPECT_EQ(_assets.Resolve("Sounds/BGM/Missing", {".wav", ".ogg"}), std::nullopt);
    EXPECT_EQ(_assets.Resolve("Sprites/Icon", {".png"}), std::nullopt) << "folders are not assets";
}

TEST_F(AssetsTest, MalformedResourcePathsAreRejected) {
    // Each would name a real file if it were followed.
    Write("Splash.wav", "RIFF");
    const std::string rejected[] = {
        "",
        "/Sounds/BGM/Splash",
        (_folder / "Sounds/BGM/Splash").string(),
        "Sounds/../Splash",
        "../" + _folder.Path().filename().string() + "/Splash",
        "./Splash",
        "Sounds//BGM/Splash",
        "Sounds/BGM/Splash/",
        "Sounds\\BGM\\Splash",
        std::string("Splash\0x", 8),
        "Sounds/BGM/Spl\nash",
    };
    for (const std::string& path : rejected) {
        EXPECT_FALSE(Assets::IsValidResourcePath(path)) << path;
        EXPECT_EQ(_assets.Resolve(path, {".wav"}), std::nullopt) << path;
    }
    EXPECT_TRUE(Assets::IsValidResourcePath("Sounds/BGM/Dungeon_00"));
    // Two dots inside a name are accepted; the rejected list above has them as a whole segment.
    EXPECT_TRUE(Assets::IsValidResourcePath("UIs/Popup/Popup Settings..v2"));
}

TEST_F(AssetsTest, JsonKeepsMemberOrderAndMissingIsNothing) {
    auto hero = _assets.LoadJson("Config/HeroConfig");
    ASSERT_TRUE(hero.has_value());
    std::vector<std::string> keys;
    for (const auto& [key, value] : hero->items()) keys.push_back(key);
    // Sorted by key, these would come out exactly reversed, as B sorts before the underscore, so
    // the check fails if the members land in a sorted map.
    EXPECT_EQ(keys, (std::vector<std::string>{"_health", "_attackDamage", "BasicEntitySkillId"}));
    EXPECT_EQ(_assets.LoadJson("Config/Nope"), std::nullopt);
}

TEST_F(AssetsTest, JsonThatDoesNotParseNamesTheFileAndTheProblem) {
    try {
        _assets.LoadJson("Config/Broken");
        FAIL() << "expected an error";
    } catch (const std::runtime_error& e) {
        const std::string message = e.what();
        EXPECT_NE(message.find((_folder / "Config/Broken.json").string()), std::string::npos) << message;
        EXPECT_NE(message.find("line 4"), std::string::npos) << "the parser's position: " << message;
    }
}

TEST_F(AssetsTest, TextAndDefaultRoot) {
    EXPECT_EQ(_assets.LoadText("Texts/Credits"), "한국어 text");
    // A given extension list replaces the default one, so Credits.txt is not found.
    EXPECT_EQ(_assets.LoadText("Texts/Credits", {".md"}), std::nullopt);
    EXPECT_EQ(Assets::DefaultRoot("/opt/brimhold/bin"), std::filesystem::path("/opt/brimhold/bin/assets"));
}
