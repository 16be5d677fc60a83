#include "audio/WavInfo.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

// Checks the sounds the generator put into the built asset folder.
namespace {

struct Expected {
    const char* Resource;
    bool Loop;
};

const Expected Sounds[] = {
    {"Sounds/BGM/Splash", true},     {"Sounds/BGM/Stage", true},       {"Sounds/BGM/Dungeon_00", true},
    {"Sounds/BGM/Dungeon_01", true}, {"Sounds/SFX/HeroAttack", false}, {"Sounds/SFX/CoinDrop", false},
    {"Sounds/SFX/Gacha", false},     {"Sounds/UIs/Button", false},     {"Sounds/UIs/Button_Lock", false},
};

std::string ReadAll(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Decodes little-endian signed 16-bit samples: bytes 00 80 become -32768. Going through unsigned
// char stops a low byte of 0x80 or more from spreading its sign over the high one. The data range
// must lie inside bytes, as the indexing is unchecked, and an odd last byte is dropped.
std::vector<int> Samples(const std::string& bytes, const Engine::WavInfo& info) {
    std::vector<int> out;
    for (std::uint32_t i = 0; i + 1 < info.DataBytes; i += 2) {
        auto lo = static_cast<unsigned char>(bytes[info.DataOffset + i]);
        auto hi = static_cast<unsigned char>(bytes[info.DataOffset + i + 1]);
        out.push_back(static_cast<std::int16_t>(lo | (hi << 8)));
    }
    return out;
}

} // namespace

TEST(GeneratedSounds, EveryFileIsSane16BitMonoPeakingNearMinus3dB) {
    for (const Expected& sound : Sounds) {
        SCOPED_TRACE(sound.Resource);
        const auto file = std::filesystem::path(BRIMHOLD_ASSETS_DIR) / (std::string(sound.Resource) + ".wav");
        const std::string bytes = ReadAll(file);
        auto info = Engine::WavInfo::Parse(bytes, bytes.size());
        ASSERT_TRUE(info.has_value()) << file;
        EXPECT_EQ(info->Format, 1);
        EXPECT_EQ(info->Channels, 1);
        EXPECT_EQ(info->SampleRate, 22050u);
        EXPECT_EQ(info->BitsPerSample, 16);
        EXPECT_EQ(info->DataOffset + info->DataBytes, bytes.size()) << "data runs to the end of the file";

        const std::vector<int> samples = Samples(bytes, *info);
        ASSERT_FALSE(samples.empty());
        int peak = 0;
        for (int s : samples) peak = std::max(peak, std::abs(s));
        // -3 dB is a peak of about 23200 out of 32768, and the 0.1 tolerance allows roughly 22930
        // to 23470. A silent file gives minus infinity and fails.
        const double peakDb = 20.0 * std::log10(peak / 32768.0);
        EXPECT_NEAR(peakDb, -3.0, 0.1);
        if (sound.Loop) {
            EXPECT_GE(info->DurationSeconds(), 15.0);
            EXPECT_LE(info->DurationSeconds(), 32.0);
        } else {
            EXPECT_LE(info->DurationSeconds(), 3.0);
            EXPECT_EQ(samples.front(), 0) << "an effect starts from silence";
            EXPECT_EQ(samples.back(), 0) << "an effect ends in silence";
        }
    }
}

TEST(GeneratedSounds, MusicLoopsJoinWithoutAJump) {
    for (const Expected& sound : Sounds) {
        if (!sound.Loop) continue;
        SCOPED_TRACE(sound.Resource);
        const auto file = std::filesystem::path(BRIMHOLD_ASSETS_DIR) / (std::string(sound.Resource) + ".wav");
        const std::string bytes = ReadAll(file);
        auto info = Engine::WavInfo::Parse(bytes, bytes.size());
        ASSERT_TRUE(info.has_value());
        const std::vector<int> samples = Samples(bytes, *info);
        ASSERT_GT(samples.size(), 2u);
        // The step from the last sample back to the first must look like any step inside the track.
        std::vector<int> steps;
        for (std::size_t i = 1; i < samples.size(); ++i)
            steps.push_back(std::abs(samples[i] - samples[i - 1]));
        // Puts the 99th percentile at its sorted place without sorting the rest: with 1000 steps,
        // index 990. Taking it rather than the maximum keeps a few rare jumps inside the track
        // from excusing a bad join.
        std::nth_element(steps.begin(), steps.begin() + steps.size() * 99 / 100, steps.end());
        const int typicalLargeStep = steps[steps.size() * 99 / 100];
        EXPECT_LE(std::abs(samples.front() - samples.back()), typicalLargeStep);
    }
}
