/*
 * Maps resource paths to JSON files under one root folder and keeps each result, good or bad, in a
 * map. Load reads a path the first time it is asked for; Read turns exceptions into a stored
 * message, which Error hands out later. LoadFile skips the cache and lets its exceptions through.
 */
#include "anim/RigLibrary.hpp"
#include "platform/Log.hpp"
#include <fstream>
#include <stdexcept>

namespace Engine {

RigLibrary::RigLibrary(std::filesystem::path assetsRoot) : _root(std::move(assetsRoot)) {}

std::shared_ptr<const RigData> RigLibrary::Load(std::string_view resourcePath) {
    auto it = _cache.find(resourcePath);
    if (it == _cache.end()) {
        const std::string key(resourcePath);
        // Failures are stored as well, so a broken rig is logged once and its file is not tried
        // again.
        it = _cache.emplace(key, Read(key)).first;
        if (!it->second.Error.empty()) Log::Error(it->second.Error);
    }
    return it->second.Rig;
}

const std::string& RigLibrary::Error(std::string_view resourcePath) const {
    static const std::string none;
    auto it = _cache.find(resourcePath);
    return it == _cache.end() ? none : it->second.Error;
}

RigLibrary::Entry RigLibrary::Read(const std::string& resourcePath) const {
    // Checked before joining, because an absolute right-hand path would replace _root in
    // operator/.
    if (!IsSafePath(resourcePath)) return {nullptr, "Rig '" + resourcePath + "': not a resource path"};
    const auto file = _root / (resourcePath + ".json");
    try {
        return {LoadFile(file, file.string()), ""};
    } catch (const std::exception& e) {
        return {nullptr, std::string("Rig '") + resourcePath + "': " + e.what()};
    }
}

std::shared_ptr<const RigData> RigLibrary::LoadFile(const std::filesystem::path& file,
                                                    const std::string& sourceName) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw std::runtime_error(sourceName + ": cannot be opened");
    nlohmann::json doc;
    try {
        doc = nlohmann::json::parse(in);
    } catch (const nlohmann::json::exception& e) {
        throw std::runtime_error(sourceName + ": not valid JSON: " + e.what());
    }
    return RigData::FromJson(doc, sourceName);
}

bool RigLibrary::IsSafePath(std::string_view resourcePath) {
    if (resourcePath.empty() || resourcePath.front() == '/' ||
        resourcePath.find('\\') != std::string_view::npos || resourcePath.find(':') != std::string_view::npos)
        return false;
    std::size_t start = 0;
    // The <= brings a trailing slash to the check: in "Rigs/" start reaches 5, the size, and the
    // empty last part is refused.
    while (start <= resourcePath.size()) {
        const std::size_t end = std::min(resourcePath.find('/', start), resourcePath.size());
        const auto part = resourcePath.substr(start, end - start);
        if (part.empty() || part == "." || part == "..") return false;
        start = end + 1;
    }
    return true;
}

} // namespace Engine
