/*
 * Reads the format and length of a WAVE file from its leading bytes. ReadFile loads a bounded head
 * and passes it with the full file size to Parse, which walks the chunks until it reaches the data
 * chunk. The frame count and duration are then derived from the parsed fields.
 */
#include "audio/WavInfo.hpp"

#include <algorithm>
#include <fstream>
#include <string>
#include <system_error>

namespace Engine {

namespace {

// Assembles a little-endian value byte by byte, whatever the host's byte order. There is no bounds
// check: the caller must ensure that 4 bytes exist at `at`.
std::uint32_t ReadU32(std::string_view bytes, std::size_t at) {
    auto byte = [&](std::size_t i) {
        return static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + i]));
    };
    return byte(0) | (byte(1) << 8) | (byte(2) << 16) | (byte(3) << 24);
}

std::uint16_t ReadU16(std::string_view bytes, std::size_t at) {
    auto byte = [&](std::size_t i) {
        return static_cast<std::uint16_t>(static_cast<unsigned char>(bytes[at + i]));
    };
    return static_cast<std::uint16_t>(byte(0) | (byte(1) << 8));
}

// The header of the data chunk must lie within this many bytes, or ReadFile returns nullopt.
constexpr std::size_t HeadBytes = 64 * 1024;

} // namespace

std::uint32_t WavInfo::FrameCount() const {
    // Sample sizes round up to whole bytes: 12 bits take (12 + 7) / 8 = 2, so a stereo frame is 4
    // bytes.
    std::uint32_t frameBytes = static_cast<std::uint32_t>(Channels) * ((BitsPerSample + 7u) / 8u);
    // An incomplete frame at the end is not counted.
    return frameBytes == 0 ? 0 : DataBytes / frameBytes;
}

double WavInfo::DurationSeconds() const {
    return SampleRate == 0 ? 0.0 : static_cast<double>(FrameCount()) / SampleRate;
}

std::optional<WavInfo> WavInfo::Parse(std::string_view head, std::uint64_t fileSize) {
    if (head.size() < 12 || head.substr(0, 4) != "RIFF" || head.substr(8, 4) != "WAVE") return std::nullopt;
    WavInfo info;
    bool haveFormat = false;
    std::size_t at = 12;
    // A chunk header is 8 bytes, a 4-byte id and a 4-byte size; a shorter remainder ends the walk.
    while (at + 8 <= head.size()) {
        std::string_view id = head.substr(at, 4);
        std::uint32_t size = ReadU32(head, at + 4);
        std::size_t body = at + 8;
        if (id == "fmt ") {
            if (size < 16 || body + 16 > head.size()) return std::nullopt;
            info.Format = ReadU16(head, body);
            info.Channels = ReadU16(head, body + 2);
            info.SampleRate = ReadU32(head, body + 4);
            info.BitsPerSample = ReadU16(head, body + 14);
            haveFormat = true;
        } else if (id == "data") {
            // The format chunk must come before the data. The check of `body` against the file
            // size also keeps the subtraction below from wrapping around.
            if (!haveFormat || info.Channels == 0 || info.SampleRate == 0 || info.BitsPerSample == 0 ||
                body > fileSize)
                return std::nullopt;
            info.DataOffset = static_cast<std::uint32_t>(body);
            // With a claimed size of 1000, a body at 44 and a file of 544 bytes, 500 remain.
            info.DataBytes = static_cast<std::uint32_t>(std::min<std::uint64_t>(size, fileSize - body));
            return info;
        }
        // Chunks are padded to an even size.
        at = body + size + (size & 1u);
    }
    return std::nullopt;
}

std::optional<WavInfo> WavInfo::ReadFile(const std::filesystem::path& file) {
    std::error_code ec;
    std::uint64_t size = std::filesystem::file_size(file, ec);
    if (ec) return std::nullopt;
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::string head(static_cast<std::size_t>(std::min<std::uint64_t>(size, HeadBytes)), '\0');
    in.read(head.data(), static_cast<std::streamsize>(head.size()));
    // Drops the zero filler after a short read, so that Parse sees only bytes that came from the
    // file.
    head.resize(static_cast<std::size_t>(in.gcount()));
    return Parse(head, size);
}

} // namespace Engine
