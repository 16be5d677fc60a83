/*
 * Tests background music, sound effects and text lookup over the shipped assets. The fixture
 * builds a headless application whose audio backend records calls, so tests steer SoundSystem and
 * MenuSystem and then count what reached the backend. The text test needs no sound and checks
 * LocalizationSystem and the placeholder filling of Localizer.
 */
#include "Core/@System/LocalizationSystem.hpp"
#include "Core/@System/MenuSystem.hpp"
#include "Core/@System/ResourceSystem.hpp"
#include "Core/@System/SaveLoadSystem.hpp"
#include "Core/@System/SoundSystem.hpp"
#include "Core/@System/SystemRegistry.hpp"
#include "UIs/Module/Localizer.hpp"
#include "app/Application.hpp"
#include "audio/NullAudio.hpp"
#include "support/TempFolder.hpp"
#include <gtest/gtest.h>

using namespace Brimhold;

namespace {

// A headless application over the shipped assets: the null audio backend records what played.
struct SoundWorld : ::testing::Test {
    // Declared before the application so that the folder is removed only after the application has
    // gone.
    TestSupport::TempFolder data;
    std::unique_ptr<Engine::Application> app;
    Engine::NullAudio* audio = nullptr;

    SoundWorld() {
        // Saves and the application's own data both go to the temporary folder, so settings
        // changed by a test stay out of other runs.
        SaveLoadSystem::SetDataRoot(data.Path());
        Engine::ApplicationConfig config;
        config.headless = true;
        config.assetsRoot = BRIMHOLD_ASSETS_DIR;
        config.dataDir = data.Path();
        app = std::make_unique<Engine::Application>(config);
        // Null if the application chose another backend. The pointer does not own the object and
        // is valid only while app lives.
        audio = dynamic_cast<Engine::NullAudio*>(&app->GetAudio());
    }
    std::shared_ptr<Engine::AudioClip> Clip(const char* path) {
        return SystemRegistry::Get<ResourceSystem>().Load<Engine::AudioClip>(path);
    }
};

} // namespace

TEST_F(SoundWorld, TheSameMusicIsNotRestartedAndAnotherSwitchesAtOnce) {
    ASSERT_NE(audio, nullptr);
    auto& sound = SystemRegistry::Get<SoundSystem>();
    auto splash = Clip("Sounds/BGM/Splash");
    // A null clip would be ignored by PlayBgm and make the counts below misleading.
    ASSERT_NE(splash, nullptr);
    sound.PlayBgm(splash);
    sound.PlayBgm(splash);
    EXPECT_EQ(audio->CallsOf("PlayMusic").size(), 1u);
    sound.PlayBgm(Clip("Sounds/BGM/Stage"));
    ASSERT_EQ(audio->CallsOf("PlayMusic").size(), 2u);
    EXPECT_EQ(sound.CurrentBgm()->Name(), "Stage");
    sound.PlayBgm(nullptr); // a missing clip changes nothing
    EXPECT_EQ(audio->CallsOf("PlayMusic").size(), 2u);
}

TEST_F(SoundWorld, MutedMusicKeepsRunningAndEffectsFollowTheSetting) {
    auto& sound = SystemRegistry::Get<SoundSystem>();
    auto& menu = SystemRegistry::Get<MenuSystem>();
    menu.SetBgm(false);
    // Starting music while the setting is off still starts the track, only muted, so there is
    // something to unmute later.
    sound.PlayBgm(Clip("Sounds/BGM/Stage"));
    EXPECT_TRUE(audio->IsMusicPlaying());
    EXPECT_TRUE(audio->IsMusicMuted());
    menu.SetBgm(true);
    EXPECT_TRUE(audio->IsMusicPlaying());
    EXPECT_FALSE(audio->IsMusicMuted());
    EXPECT_EQ(audio->CallsOf("PlayMusic").size(), 1u); // heard again where it had got to

    auto click = Clip("Sounds/UIs/Button");
    sound.PlaySfx(click);
    menu.SetSfx(false);
    sound.PlaySfx(click);
    sound.PlaySfx(click);
    // Just the first click counts: effects asked for while the setting is off are dropped, not
    // muted like music.
    EXPECT_EQ(audio->CallsOf("PlayOneShot").size(), 1u);
}

TEST_F(SoundWorld, TextLookupsFallBackToTheKeyAndFillParameters) {
    auto& texts = SystemRegistry::Get<LocalizationSystem>();
    EXPECT_EQ(texts.CurrentLanguage(), ELanguageType::ko);
    EXPECT_EQ(texts.GetText("lkey_no_such_text"), "lkey_no_such_text");
    const std::string korean = texts.GetText(std::string("lkey_splash_touch"));
    EXPECT_NE(korean, std::string("lkey_splash_touch"));
    EXPECT_NE(korean, texts.GetText(std::string("lkey_splash_touch"), ELanguageType::en));
    // A language value without texts falls back to the key, just as an unknown key does.
    EXPECT_EQ(texts.GetText("lkey_splash_touch", static_cast<ELanguageType>(7)), "lkey_splash_touch");

    EXPECT_EQ(UI::Localizer::Format("{0}/{1}", {"5", "10"}), "5/10");
    // Placeholders without a matching parameter stay in the text unchanged.
    EXPECT_EQ(UI::Localizer::Format("{0}/{1}", {}), "{0}/{1}");
    // Replacements run one after another, so a parameter holding "{1}" is replaced again.
    EXPECT_EQ(UI::Localizer::Format("{0}!", {"{1}", "x"}), "x!");
}
