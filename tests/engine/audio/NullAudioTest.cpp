/*
 * Drives NullAudio, which logs calls in Calls and keeps the music state, and checks both. The
 * fixture's Clip helper writes a WAV into a temporary folder and loads it, so clip names and
 * lengths come from real files. The last test checks that the factory picks this backend when
 * asked for a headless one.
 */
#include "engine/audio/WavTestFile.hpp"
#include "support/LogCapture.hpp"
#include "support/TempFolder.hpp"

#include "audio/AudioBackendFactory.hpp"
#include "audio/NullAudio.hpp"

#include <gtest/gtest.h>

#include <fstream>

using EngineTest::WavTestFile;
using TestSupport::LogCapture;
using TestSupport::TempFolder;

using Engine::NullAudio;
using Call = Engine::NullAudio::Call;

namespace {

class NullAudioTest : public ::testing::Test {
protected:
    std::shared_ptr<Engine::AudioClip> Clip(const std::string& name, double seconds = 1.0) {
        WavTestFile wav;
        // Truncates to whole samples before doubling to bytes, so the size stays even: 2.5 s is
        // 55125 samples, 110250 bytes.
        wav.DataBytes = static_cast<std::uint32_t>(seconds * 22050) * 2;
        const auto file = _folder / (name + ".wav");
        std::ofstream(file, std::ios::binary) << wav.Bytes();
        return _audio.LoadClip(file);
    }

    TestSupport::TempFolder _folder;
    NullAudio _audio;
};

} // namespace

TEST_F(NullAudioTest, LoadReadsTheWavLengthAndMissingFilesGiveNothing) {
    auto splash = Clip("Splash", 2.5);
    ASSERT_TRUE(splash);
    EXPECT_EQ(splash->Name(), "Splash");
    EXPECT_DOUBLE_EQ(splash->DurationSeconds(), 2.5);

    std::ofstream(_folder / "NotAWav.wav") << "just text";
    auto odd = _audio.LoadClip(_folder / "NotAWav.wav");
    ASSERT_TRUE(odd) << "a file that exists loads, length unknown";
    EXPECT_EQ(odd->DurationSeconds(), 0.0);

    TestSupport::LogCapture capture;
    EXPECT_EQ(_audio.LoadClip(_folder / "Missing.wav"), nullptr);
    EXPECT_TRUE(capture.Has(Engine::LogLevel::Warning, "Missing.wav"));
    // Counts Splash, NotAWav and Missing: a load that fails is recorded too.
    EXPECT_EQ(_audio.CallsOf("LoadClip").size(), 3u);
}

TEST_F(NullAudioTest, RecordsCallsInOrderWithTheirArguments) {
    auto bgm = Clip("Stage");
    auto coin = Clip("CoinDrop", 0.2);
    // The two loads above are in the log as well and would break the comparison below.
    _audio.Calls.clear();

    _audio.PlayMusic(bgm, true);
    _audio.PlayOneShot(coin, 0.5f);
    _audio.PlayOneShot(coin, 2.0f);
    _audio.SetMusicVolume(0.5f);
    _audio.SetMusicMuted(true);
    _audio.SetEffectsVolume(-1.0f);
    _audio.PlayOneShot(nullptr, 1.0f);
    _audio.StopMusic();

    // Volumes are recorded after clamping to 0..1, so 2.0 shows as 1.0 and -1.0 as 0.0. One-shots
    // keep their own volume: the null one still shows 1.0 after the effects volume went to 0.
    // StopMusic names the clip it stopped.
    const std::vector<Call> expected = {
        {"PlayMusic", "Stage", true, 0.0f},       {"PlayOneShot", "CoinDrop", false, 0.5f},
        {"PlayOneShot", "CoinDrop", false, 1.0f}, {"SetMusicVolume", "", false, 0.5f},
        {"SetMusicMuted", "", true, 0.0f},        {"SetEffectsVolume", "", false, 0.0f},
        {"PlayOneShot", "", false, 1.0f},         {"StopMusic", "Stage", false, 0.0f},
    };
    EXPECT_EQ(_audio.Calls, expected);
}

TEST_F(NullAudioTest, MutedMusicKeepsPlayingAndSwitchingReplacesIt) {
    auto splash = Clip("Splash");
    auto stage = Clip("Stage");
    _audio.PlayMusic(splash, true);
    _audio.SetMusicMuted(true);
    EXPECT_TRUE(_audio.IsMusicPlaying());
    EXPECT_EQ(_audio.CurrentMusic(), splash);

    _audio.PlayMusic(nullptr, true);
    EXPECT_EQ(_audio.CurrentMusic(), splash) << "a missing clip changes nothing";

    _audio.PlayMusic(stage, false);
    _audio.SetMusicMuted(false);
    EXPECT_EQ(_audio.CurrentMusic(), stage);
    EXPECT_FALSE(_audio.IsMusicLooping());
    EXPECT_FALSE(_audio.IsMusicMuted());

    _audio.StopMusic();
    EXPECT_FALSE(_audio.IsMusicPlaying());
    EXPECT_EQ(_audio.CurrentMusic(), nullptr);
}

TEST(AudioBackendFactory, HeadlessGetsTheRecordingBackend) {
    auto backend = Engine::AudioBackendFactory::CreateAudioBackend(true);
    ASSERT_TRUE(backend);
    // A pointer cast yields null for an unrelated backend type instead of throwing.
    EXPECT_NE(dynamic_cast<NullAudio*>(backend.get()), nullptr);
}
