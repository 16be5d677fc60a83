/*
 * Feeds byte strings built by WavTestFile to the parser and checks the fields and the duration it
 * derives. Tests start from the default one-second mono file and change only what they are about.
 * The malformed inputs must come back empty, so no division by a zero field can happen.
 */
#include "engine/audio/WavTestFile.hpp"

#include "audio/WavInfo.hpp"

#include <gtest/gtest.h>

using EngineTest::WavTestFile;

using Engine::WavInfo;

namespace {

std::optional<WavInfo> ParseWhole(const std::string& bytes) { return WavInfo::Parse(bytes, bytes.size()); }

} // namespace

TEST(WavInfo, ReadsFormatAndDuration) {
    WavTestFile stereo;
    stereo.Channels = 2;
    stereo.SampleRate = 44100;
    stereo.DataBytes = 44100 * 4 / 2; // half a second
    stereo.ExtraChunkFirst = true;
    auto info = ParseWhole(stereo.Bytes());
    ASSERT_TRUE(info.has_value());
    EXPECT_EQ(info->Channels, 2);
    EXPECT_EQ(info->SampleRate, 44100u);
    EXPECT_EQ(info->BitsPerSample, 16);
    EXPECT_EQ(info->FrameCount(), 22050u);
    EXPECT_DOUBLE_EQ(info->DurationSeconds(), 0.5);
    // RIFF header 12, LIST chunk 8 + 3 + 1 pad byte, "fmt " chunk 8 + 16, "data" header 8: the
    // samples start at 56. Forgetting the pad would misplace every later chunk.
    EXPECT_EQ(info->DataOffset, 12u + 12u + 24u + 8u);
}

TEST(WavInfo, DataChunkLongerThanTheFileIsCutToWhatIsThere) {
    WavTestFile truncated;
    truncated.DataBytes = 2205 * 2;
    truncated.DeclaredDataBytes = 0xffffffffu;
    auto info = ParseWhole(truncated.Bytes());
    ASSERT_TRUE(info.has_value());
    // The 2205 frames present, at 22050 Hz, last 0.1 s whatever the header claims.
    EXPECT_NEAR(info->DurationSeconds(), 0.1, 1e-9);
}

TEST(WavInfo, MalformedHeadersAreRejectedNotDividedBy) {
    std::vector<std::string> bad;
    WavTestFile zeroChannels;
    zeroChannels.Channels = 0;
    bad.push_back(zeroChannels.Bytes());
    WavTestFile zeroRate;
    zeroRate.SampleRate = 0;
    bad.push_back(zeroRate.Bytes());
    WavTestFile zeroBits;
    zeroBits.BitsPerSample = 0;
    bad.push_back(zeroBits.Bytes());
    const std::string good = WavTestFile().Bytes();
    bad.push_back(good.substr(0, 30));                   // cut inside "fmt "
    bad.push_back("RIFX" + good.substr(4));              // wrong magic
    // Bytes 12 to 35 are the whole "fmt " chunk.
    bad.push_back(good.substr(0, 12) + good.substr(36)); // no "fmt " before "data"
    bad.push_back("");
    for (std::size_t i = 0; i < bad.size(); ++i) EXPECT_FALSE(ParseWhole(bad[i]).has_value()) << "case " << i;
}
