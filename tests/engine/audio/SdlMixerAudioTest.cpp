/*
 * Runs the SDL mixer backend on the built sounds and looks at its state, its log output and object
 * lifetimes, since nothing can be heard. The fixture selects the dummy driver, opens the backend
 * and skips the test if that fails. A separate test asks for a driver that does not exist and
 * expects the silent fallback.
 */
#include "support/LogCapture.hpp"

#include "audio/AudioBackendFactory.hpp"
#include "audio/NullAudio.hpp"
#include "audio/SdlMixerAudio.hpp"

#include <gtest/gtest.h>

#include <cstdlib>

using TestSupport::LogCapture;

// The real backend on SDL's "dummy" device, which plays into nothing: no sound card needed.
namespace {

class SdlMixerAudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        // SDL reads the variable when audio is initialised, so it has to be set before this call.
        _audio = Engine::SdlMixerAudio::Create();
        if (!_audio) GTEST_SKIP() << "SDL's dummy audio driver is not available";
    }
    void TearDown() override {
        _audio.reset();
        ::unsetenv("SDL_AUDIODRIVER");
    }

    std::shared_ptr<Engine::AudioClip> Load(const std::string& resource) {
        return _audio->LoadClip(std::filesystem::path(BRIMHOLD_ASSETS_DIR) / (resource + ".wav"));
    }

    TestSupport::LogCapture _capture;
    std::unique_ptr<Engine::SdlMixerAudio> _audio;
};

} // namespace

TEST_F(SdlMixerAudioTest, MusicLoopsStaysOnWhenMutedAndStops) {
    auto splash = Load("Sounds/BGM/Splash");
    ASSERT_TRUE(splash);
    EXPECT_GT(splash->DurationSeconds(), 10.0);

    _audio->PlayMusic(splash, true);
    EXPECT_TRUE(_audio->IsMusicPlaying());
    _audio->SetMusicMuted(true);
    EXPECT_TRUE(_audio->IsMusicPlaying()) << "mute must not stop the track";
    EXPECT_EQ(_audio->CurrentMusic(), splash);
    _audio->SetMusicMuted(false);

    _audio->StopMusic();
    EXPECT_FALSE(_audio->IsMusicPlaying());
    EXPECT_EQ(_audio->CurrentMusic(), nullptr);
}

TEST_F(SdlMixerAudioTest, ManyOverlappingEffectsAndBadFilesDoNotBreakIt) {
    auto click = Load("Sounds/UIs/Button");
    ASSERT_TRUE(click);
    EXPECT_NEAR(click->DurationSeconds(), 0.12, 0.01);
    // Started back to back, these pile up far faster than 0.12 s clips can end, so many overlap.
    for (int i = 0; i < 100; ++i) _audio->PlayOneShot(click, 0.8f);
    _audio->PlayOneShot(nullptr, 1.0f);

    EXPECT_EQ(Load("Sounds/UIs/NoSuchSound"), nullptr);
    EXPECT_TRUE(_capture.Has(Engine::LogLevel::Warning, "NoSuchSound"));

    // A clip dropped while it plays must be released safely.
    click.reset();
}

TEST(AudioBackendFactoryWindow, FallsBackToSilenceWithoutADevice) {
    TestSupport::LogCapture capture;
    ::setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    auto backend = Engine::AudioBackendFactory::CreateAudioBackend(false);
    ::unsetenv("SDL_AUDIODRIVER");
    // The variable is already cleared here, because a failed ASSERT returns at once and would
    // leave it set for later tests.
    ASSERT_TRUE(backend);
    EXPECT_NE(dynamic_cast<Engine::NullAudio*>(backend.get()), nullptr);
    EXPECT_TRUE(capture.Has(Engine::LogLevel::Warning, "without sound"));
}

TEST_F(SdlMixerAudioTest, ClipsMayOutliveTheBackend) {
    auto stage = Load("Sounds/BGM/Stage");
    ASSERT_TRUE(stage);
    _audio->PlayMusic(stage, true);
    _audio.reset();
    // A count of one means only stage still holds the clip, so the reset below frees it with the
    // backend already gone.
    EXPECT_EQ(stage.use_count(), 1) << "the backend let go of its music";
    stage.reset();
}
