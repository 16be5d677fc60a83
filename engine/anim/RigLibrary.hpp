#pragma once
#include "anim/RigData.hpp"
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace Engine {

// Loads rigs by resource path ("Rigs/Hero" -> <assetsRoot>/Rigs/Hero.json), cached. A missing or broken
// rig logs one error and stays nullptr; paths that climb out of the root are refused.
class RigLibrary {
public:
    explicit RigLibrary(std::filesystem::path assetsRoot);
    std::shared_ptr<const RigData> Load(std::string_view resourcePath);
    // The error of the last failed Load of this path, "" when it loaded (or was never asked for).
    const std::string& Error(std::string_view resourcePath) const;

    // Reads one rig file without caching or logging; throws std::runtime_error naming the file and the fault.
    static std::shared_ptr<const RigData> LoadFile(const std::filesystem::path& file,
                                                   const std::string& sourceName);
    // Whether a resource path stays inside the root: relative, no "..", no empty or "." parts.
    static bool IsSafePath(std::string_view resourcePath);

private:
    struct Entry {
        std::shared_ptr<const RigData> Rig;
        std::string Error;
    };
    Entry Read(const std::string& resourcePath) const;

    std::filesystem::path _root;
    std::map<std::string, Entry, std::less<>> _cache;
};

} // namespace Engine
