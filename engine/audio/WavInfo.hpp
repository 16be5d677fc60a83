#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>

namespace Engine {

/// The format of a RIFF WAVE file, read from its header without decoding the samples.
struct WavInfo {
    std::uint16_t Format = 0; ///< 1 = integer PCM, 3 = float
    std::uint16_t Channels = 0;
    std::uint32_t SampleRate = 0;
    std::uint16_t BitsPerSample = 0;
    std::uint32_t DataOffset = 0; ///< where the samples start in the file
    std::uint32_t DataBytes = 0;

    double DurationSeconds() const;
    std::uint32_t FrameCount() const;

    /// `head` is the start of a file of `fileSize` bytes, at least up to the data chunk's header.
    /// nullopt when it is no well-formed WAVE header (missing chunks, zero channels, rate or sample size).
    /// A data chunk that claims more than the file holds is cut to what is there.
    static std::optional<WavInfo> Parse(std::string_view head, std::uint64_t fileSize);
    /// Reads only the start of the file; nullopt when it cannot be read or is no WAVE file.
    static std::optional<WavInfo> ReadFile(const std::filesystem::path& file);
};

} // namespace Engine
