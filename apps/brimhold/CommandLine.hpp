#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

// The program's options. Parse throws std::invalid_argument with a message for the user.
struct CommandLine {
    bool headless = false;
    bool help = false;
    std::optional<std::filesystem::path> dataDir;
    std::optional<std::filesystem::path> assetsDir;
    std::optional<std::uint64_t> seed;
    std::optional<std::string> script; // a file, or "-" for standard input
    std::optional<std::filesystem::path> screenshot;

    static CommandLine Parse(const std::vector<std::string>& args);
    static const char* Usage();
};
