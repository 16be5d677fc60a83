#pragma once

#include <filesystem>
#include <vector>

namespace GenSounds {

/// Writes RIFF WAVE files: 16-bit signed PCM, mono.
class WavWriter {
public:
    /// Samples are -1..1 (clamped). Throws std::runtime_error naming the file when it cannot be written.
    static void WriteMono16(const std::filesystem::path& file, const std::vector<float>& samples,
                            int sampleRate);
};

} // namespace GenSounds
