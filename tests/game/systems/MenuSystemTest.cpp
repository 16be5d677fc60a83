/*
 * Checks the menu's on/off settings and the web addresses it opens. The settings tests change
 * values through the menu and watch the saved record and the music event, which must react to real
 * changes only. The links tests put in-memory assets in place before the menu is first requested,
 * so that its addresses come from the given document or fall back to the built-in ones. The last
 * test needs no harness: it checks the links file in the source tree and replaces the launcher so
 * that nothing really opens.
 */
#include "Core/@System/MenuSystem.hpp"
#include "Core/@System/SystemRegistry.hpp"
#include "game/data/MemoryAssets.hpp"
#include "platform/UrlOpener.hpp"
#include "support/LogCapture.hpp"
#include "support/SystemsHarness.hpp"
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using Brimhold::MenuSystem;
using Brimhold::SystemRegistry;
using TestSupport::SystemsHarness;
using TestSupport::UtcTicks;

namespace {

class Menu : public ::testing::Test {
protected:
    SystemsHarness app{UtcTicks(2025, 3, 10, 12)};
};

// ordered_json keeps members in file order, where the default JSON type would sort them by name,
// so the result shows the order in which they were written.
std::vector<std::string> MemberNames(const nlohmann::ordered_json& json) {
    std::vector<std::string> names;
    for (auto it = json.begin(); it != json.end(); ++it) names.push_back(it.key());
    return names;
}

// Ties a saved member to its setter and getter so that one loop can cover every setting. Calls
// need the parentheses, as in (menu.*s.set)(true), because a call binds tighter than the .*
// operator.
struct Setting {
    const char* member;
    void (MenuSystem::*set)(bool);
    bool (MenuSystem::*get)() const;
};

// BGM comes first, so in the test that switches them off one by one the music event count must
// reach 1 at once and stay there for the rest.
const Setting Settings[] = {
    {"BGM", &MenuSystem::SetBgm, &MenuSystem::BGM},
    {"SFX", &MenuSystem::SetSfx, &MenuSystem::SFX},
    {"Haptic", &MenuSystem::SetHaptic, &MenuSystem::Haptic},
    {"Notification", &MenuSystem::SetNotification, &MenuSystem::Notification},
};

} // namespace

// Setting a value it already has must not even mark the record dirty: 70 s is longer than the
// one-minute flush wait, so a dirty record would have reached the disk.
TEST_F(Menu, FreshInstallHasEverySettingOnAndWritesNothing) {
    MenuSystem& menu = SystemRegistry::Get<MenuSystem>();
    int bgmEvents = 0;
    menu.OnBgmChanged.Subscribe([&] { ++bgmEvents; });
    for (const Setting& s : Settings) {
        EXPECT_TRUE((menu.*s.get)()) << s.member;
        (menu.*s.set)(true); // already so
    }
    app.Run(70.0);
    EXPECT_FALSE(app.Exists("MenuDTO"));
    EXPECT_EQ(bgmEvents, 0);
}

TEST_F(Menu, EachChangeIsWrittenAtOnceInMemberOrderAndOnlyMusicIsAnnounced) {
    MenuSystem& menu = SystemRegistry::Get<MenuSystem>();
    int bgmEvents = 0;
    menu.OnBgmChanged.Subscribe([&] { ++bgmEvents; });
    // Carried over from pass to pass, so each file must also show the earlier changes. In the
    // Haptic pass, for example, BGM, SFX and Haptic are false and only Notification is still true.
    nlohmann::ordered_json expected = {
        {"BGM", true}, {"SFX", true}, {"Haptic", true}, {"Notification", true}};
    int expectedEvents = 0;
    for (const Setting& s : Settings) {
        SCOPED_TRACE(s.member);
        (menu.*s.set)(false);
        expected[s.member] = false;
        // Converted to a string because comparing the bare character pointers would compare
        // addresses, not text.
        expectedEvents += std::string(s.member) == "BGM" ? 1 : 0;
        ASSERT_TRUE(app.Exists("MenuDTO")) << "written without any flush";
        const auto saved = app.ReadJson("MenuDTO");
        EXPECT_EQ(MemberNames(saved), (std::vector<std::string>{"BGM", "SFX", "Haptic", "Notification"}));
        EXPECT_EQ(saved, expected);
        EXPECT_FALSE((menu.*s.get)());
        EXPECT_EQ(bgmEvents, expectedEvents);

        // Setting the same value again neither writes nor announces.
        app.RemoveSave("MenuDTO");
        (menu.*s.set)(false);
        // The file was removed just before, so its absence shows that the repeated call wrote
        // nothing.
        EXPECT_FALSE(app.Exists("MenuDTO"));
        EXPECT_EQ(bgmEvents, expectedEvents);
    }
}

TEST_F(Menu, MusicOffAndOnAgainWritesTwiceAndAnnouncesTwice) {
    MenuSystem& menu = SystemRegistry::Get<MenuSystem>();
    std::vector<bool> heard;
    // The event carries no value, so the handler reads the setting back. Had the event come before
    // the change, heard would hold the old values.
    menu.OnBgmChanged.Subscribe([&] { heard.push_back(menu.BGM()); });
    menu.SetBgm(false);
    EXPECT_FALSE(app.ReadJson("MenuDTO")["BGM"].get<bool>());
    // Removed so that only a second write can satisfy the check for the file below.
    app.RemoveSave("MenuDTO");
    menu.SetBgm(true);
    ASSERT_TRUE(app.Exists("MenuDTO"));
    EXPECT_TRUE(app.ReadJson("MenuDTO")["BGM"].get<bool>());
    EXPECT_EQ(heard, (std::vector<bool>{false, true})) << "the event comes after the value is stored";
}

// The record lacks SFX and Notification, which therefore read as on, and has a member the menu
// does not know, which does not stop the others from loading.
TEST_F(Menu, SavedSettingsLoadAndAMissingMemberReadsAsOn) {
    app.WriteSave("MenuDTO", {{"BGM", false}, {"Haptic", false}, {"Unknown", 3}});
    MenuSystem& menu = SystemRegistry::Get<MenuSystem>();
    EXPECT_FALSE(menu.BGM());
    EXPECT_TRUE(menu.SFX());
    EXPECT_FALSE(menu.Haptic());
    EXPECT_TRUE(menu.Notification());
}

// The assets hold no links document. The menu asks for it once and does not look again for the
// second address.
TEST_F(Menu, WithoutALinksFileTheMenuOpensTheGamesOwnPages) {
    BrimholdTest::MemoryAssets assets;
    MenuSystem& menu = SystemRegistry::Get<MenuSystem>();
    EXPECT_EQ(menu.SupportUrl(), MenuSystem::DefaultSupportUrl);
    EXPECT_EQ(menu.PrivacyPolicyUrl(), MenuSystem::DefaultPrivacyPolicyUrl);
    EXPECT_EQ(assets.loads["Config/Links"], 1);
}

// Each address is judged on its own: the https one is taken, while the other is refused with a
// warning that names its member and the built-in address stays in use.
TEST_F(Menu, TheLinksFileOverridesOnlyUsableAddresses) {
    BrimholdTest::MemoryAssets assets;
    assets.documents["Config/Links"] = {{"SupportUrl", "https://help.example.org/brimhold"},
                                        {"PrivacyPolicyUrl", "javascript:alert(1)"}};
    TestSupport::LogCapture log;
    MenuSystem& menu = SystemRegistry::Get<MenuSystem>();
    EXPECT_EQ(menu.SupportUrl(), "https://help.example.org/brimhold");
    EXPECT_EQ(menu.PrivacyPolicyUrl(), MenuSystem::DefaultPrivacyPolicyUrl);
    EXPECT_TRUE(log.Has(Engine::LogLevel::Warning, "PrivacyPolicyUrl"));
}

// An array has no named members to read, so the whole document is set aside with a warning that
// names it.
TEST_F(Menu, ALinksFileOfTheWrongShapeIsIgnored) {
    BrimholdTest::MemoryAssets assets;
    assets.documents["Config/Links"] = nlohmann::ordered_json::array({"https://example.org"});
    TestSupport::LogCapture log;
    MenuSystem& menu = SystemRegistry::Get<MenuSystem>();
    EXPECT_EQ(menu.SupportUrl(), MenuSystem::DefaultSupportUrl);
    EXPECT_TRUE(log.Has(Engine::LogLevel::Warning, "Config/Links"));
}

// The shipped links file names pages that ship, and the review address opens nothing.
TEST(MenuLinks, ShippedAddressesOpenShippedPages) {
    // Read from the source tree rather than from in-memory assets, so the real files are what is
    // checked.
    const std::filesystem::path assetsRoot = std::filesystem::path(BRIMHOLD_SOURCE_DIR) / "assets";
    std::ifstream in(assetsRoot / "Config" / "Links.json");
    ASSERT_TRUE(in) << "assets/Config/Links.json is missing";
    const auto links = nlohmann::ordered_json::parse(in);
    for (const char* member : {"SupportUrl", "PrivacyPolicyUrl"}) {
        ASSERT_TRUE(links.contains(member) && links[member].is_string()) << member;
        // The target is opened below as a file. An address that leads to no readable page leaves
        // the text empty and fails both language checks.
        const auto target = Engine::UrlOpener::Validate(links[member].get<std::string>(), assetsRoot);
        ASSERT_TRUE(target.has_value()) << member << " does not open";
        std::ifstream page(*target);
        std::stringstream text;
        text << page.rdbuf();
        // Both languages on each page.
        EXPECT_NE(text.str().find("lang=\"ko\""), std::string::npos) << member;
        EXPECT_NE(text.str().find("lang=\"en\""), std::string::npos) << member;
    }
    EXPECT_TRUE(Engine::UrlOpener::Validate(MenuSystem::DefaultSupportUrl, assetsRoot).has_value());
    EXPECT_TRUE(Engine::UrlOpener::Validate(MenuSystem::DefaultPrivacyPolicyUrl, assetsRoot).has_value());

    std::vector<std::string> launched;
    // Records the target and reports success without opening anything. The launcher is shared by
    // the whole process and this one refers to a local list, so the previous one has to be put
    // back before the test ends.
    auto previous = Engine::UrlOpener::SetLauncher([&](const std::string& target) {
        launched.push_back(target);
        return true;
    });
    // Refused before the launcher is reached, which is why launched holds only the address from
    // the next call.
    EXPECT_FALSE(MenuSystem::OpenUrl(MenuSystem::ReviewUrl));
    EXPECT_TRUE(MenuSystem::OpenUrl("https://example.org/"));
    Engine::UrlOpener::SetLauncher(previous);
    EXPECT_EQ(launched, std::vector<std::string>{"https://example.org/"});
}
