/*
 * Picks the folder for the game's persistent data, makes sure it exists and returns it as an
 * absolute path where possible. Resolve reads the environment and passes the values to Choose,
 * which only decides and never touches the disk; EnsureFolder then creates the result. Failures in
 * choosing or creating surface as std::runtime_error.
 */
#include "platform/DataPaths.hpp"

#include <cstdlib>
#include <stdexcept>
#include <string>
#include <system_error>

namespace Engine {

namespace {

constexpr const char* GameFolder = "brimhold";

} // namespace

std::filesystem::path DataPaths::Resolve(std::optional<std::filesystem::path> overrideDir) {
    std::filesystem::path folder = Choose(overrideDir, std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
    EnsureFolder(folder);
    // Absolute, so that a later change of working directory cannot move the saves.
    std::error_code ec;
    std::filesystem::path absolute = std::filesystem::absolute(folder, ec);
    // If the working directory cannot be determined, the path is returned as chosen, since the
    // folder already exists by now.
    return ec ? folder : absolute;
}

std::filesystem::path DataPaths::Choose(const std::optional<std::filesystem::path>& overrideDir,
                                        const char* xdgDataHome, const char* home) {
    if (overrideDir) {
        if (overrideDir->empty())
            throw std::runtime_error("The data folder given on the command line is empty");
        return *overrideDir;
    }
    // By the XDG base-directory rules a relative value is invalid and must be ignored.
    if (xdgDataHome != nullptr && *xdgDataHome != '\0' && std::filesystem::path(xdgDataHome).is_absolute())
        return std::filesystem::path(xdgDataHome) / GameFolder;
    // Reached also when XDG_DATA_HOME is set but relative: "data" with HOME "/home/u" gives
    // "/home/u/.local/share/brimhold".
    if (home == nullptr || *home == '\0')
        throw std::runtime_error("Cannot find a data folder: neither XDG_DATA_HOME nor HOME is set");
    return std::filesystem::path(home) / ".local" / "share" / GameFolder;
}

void DataPaths::EnsureFolder(const std::filesystem::path& folder) {
    std::error_code ec;
    // A folder that already exists is no error here.
    std::filesystem::create_directories(folder, ec);
    if (ec) throw std::runtime_error("Cannot create data folder '" + folder.string() + "': " + ec.message());
    if (!std::filesystem::is_directory(folder, ec))
        throw std::runtime_error("Data folder '" + folder.string() + "' exists but is not a folder");
}

} // namespace Engine
