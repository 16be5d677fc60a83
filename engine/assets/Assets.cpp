/*
 * Turns resource paths into files under one root and reads them as JSON or text. Both loaders go
 * through Resolve, which validates the path before it touches the disk, so a malformed path and a
 * missing file both come back as nullopt.
 */
#include "assets/Assets.hpp"

#include "platform/AtomicFile.hpp"

#include <stdexcept>

namespace Engine {

Assets::Assets(std::filesystem::path root) : _root(std::move(root)) {}

std::filesystem::path Assets::DefaultRoot(const std::filesystem::path& exeDir) { return exeDir / "assets"; }

bool Assets::IsValidResourcePath(std::string_view resourcePath) {
    if (resourcePath.empty() || resourcePath.front() == '/') return false;
    std::size_t start = 0;
    // `<=` lets a trailing slash be seen: for "a/" the second pass starts at 2, equal to the size,
    // finds an empty segment and rejects the path.
    while (start <= resourcePath.size()) {
        std::size_t end = resourcePath.find('/', start);
        if (end == std::string_view::npos) end = resourcePath.size();
        std::string_view segment = resourcePath.substr(start, end - start);
        if (segment.empty() || segment == "." || segment == "..") return false;
        for (char c : segment) {
            // Plain char may be signed; without the cast, UTF-8 bytes from 0x80 up could turn
            // negative and be taken for control characters.
            auto byte = static_cast<unsigned char>(c);
            if (c == '\\' || byte < 0x20 || byte == 0x7f) return false;
        }
        start = end + 1;
    }
    return true;
}

std::optional<std::filesystem::path>
Assets::Resolve(std::string_view resourcePath, std::initializer_list<std::string_view> extensions) const {
    if (!IsValidResourcePath(resourcePath)) return std::nullopt;
    const std::filesystem::path base = _root / std::filesystem::path(resourcePath);
    for (std::string_view extension : extensions) {
        std::filesystem::path candidate = base;
        // Appending keeps dots that belong to the name: "a.b" with ".wav" gives "a.b.wav", where
        // replace_extension would drop ".b".
        candidate += std::string(extension);
        // With an error code, a failing file check counts as "not there" and the next extension is
        // tried, instead of throwing.
        std::error_code ec;
        if (std::filesystem::is_regular_file(candidate, ec)) return candidate;
    }
    return std::nullopt;
}

std::optional<nlohmann::ordered_json> Assets::LoadJson(std::string_view resourcePath) const {
    std::optional<std::filesystem::path> file = Resolve(resourcePath, {".json"});
    if (!file) return std::nullopt;
    std::optional<std::string> text = AtomicFile::Read(*file);
    if (!text) return std::nullopt;
    try {
        return nlohmann::ordered_json::parse(*text);
    } catch (const nlohmann::json::exception& e) {
        // Not only syntax errors: a number too large for a double is an out_of_range error.
        throw std::runtime_error("Cannot parse '" + file->string() + "': " + e.what());
    }
}

std::optional<std::string> Assets::LoadText(std::string_view resourcePath,
                                            std::initializer_list<std::string_view> extensions) const {
    std::optional<std::filesystem::path> file = Resolve(resourcePath, extensions);
    if (!file) return std::nullopt;
    return AtomicFile::Read(*file);
}

} // namespace Engine
