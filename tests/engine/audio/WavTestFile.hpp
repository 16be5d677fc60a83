#pragma once

#include <cstdint>
#include <string>

namespace EngineTest {

/// Bytes of a small RIFF WAVE file for tests, with room to break any part of it.
struct WavTestFile {
    std::uint16_t Format = 1;
    std::uint16_t Channels = 1;
    std::uint32_t SampleRate = 22050;
    std::uint16_t BitsPerSample = 16;
    std::uint32_t DataBytes = 22050 * 2; ///< one second at the defaults
    std::uint32_t DeclaredDataBytes = 0; ///< what the header claims; 0 = the truth
    bool ExtraChunkFirst = false;        ///< a "LIST" chunk (odd size, padded) before "fmt "

    std::string Bytes() const {
        std::string out = "RIFF";
        U32(out, 0);
        out += "WAVE";
        if (ExtraChunkFirst) {
            out += "LIST";
            U32(out, 3);
            out += "abc";
            out.push_back('\0');
        }
        out += "fmt ";
        U32(out, 16);
        U16(out, Format);
        U16(out, Channels);
        U32(out, SampleRate);
        U32(out, SampleRate * Channels * (BitsPerSample / 8));
        U16(out, static_cast<std::uint16_t>(Channels * (BitsPerSample / 8)));
        U16(out, BitsPerSample);
        out += "data";
        U32(out, DeclaredDataBytes != 0 ? DeclaredDataBytes : DataBytes);
        out.append(DataBytes, '\0');
        return out;
    }

    static void U16(std::string& out, std::uint16_t v) {
        out.push_back(static_cast<char>(v & 0xff));
        out.push_back(static_cast<char>(v >> 8));
    }
    static void U32(std::string& out, std::uint32_t v) {
        for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<char>((v >> shift) & 0xff));
    }
};

} // namespace EngineTest
