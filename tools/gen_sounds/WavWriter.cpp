/*
 * Builds the whole file in memory, header first and then the samples, and writes it in one go.
 * Numbers are appended low byte first, as RIFF requires, whatever the byte order of the machine.
 */
#include "WavWriter.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <stdexcept>
#include <string>

namespace GenSounds {

namespace {

void PutU16(std::string& out, std::uint16_t v) {
    out.push_back(static_cast<char>(v & 0xff));
    out.push_back(static_cast<char>(v >> 8));
}

void PutU32(std::string& out, std::uint32_t v) {
    for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<char>((v >> shift) & 0xff));
}

} // namespace

void WavWriter::WriteMono16(const std::filesystem::path& file, const std::vector<float>& samples,
                            int sampleRate) {
    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    std::string bytes = "RIFF";
    // The RIFF size leaves out its own first 8 bytes, so 36 is the rest of the 44-byte header.
    PutU32(bytes, 36 + dataBytes);
    bytes += "WAVEfmt ";
    PutU32(bytes, 16);
    PutU16(bytes, 1); // integer PCM
    PutU16(bytes, 1); // mono
    PutU32(bytes, static_cast<std::uint32_t>(sampleRate));
    // Bytes per second, at two bytes a sample: 44100 for a rate of 22050.
    PutU32(bytes, static_cast<std::uint32_t>(sampleRate) * 2);
    PutU16(bytes, 2);
    PutU16(bytes, 16);
    bytes += "data";
    PutU32(bytes, dataBytes);
    for (float s : samples) {
        // Clamping first keeps the result within 16 bits; -1 becomes -32767, so both signs scale
        // alike.
        long value = std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f);
        PutU16(bytes, static_cast<std::uint16_t>(static_cast<std::int16_t>(value)));
    }
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Closing flushes the stream, so the check below also catches a write that fails late.
    out.close();
    if (!out) throw std::runtime_error("Cannot write '" + file.string() + "'");
}

} // namespace GenSounds
