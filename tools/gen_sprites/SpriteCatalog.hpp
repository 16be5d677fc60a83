#pragma once

#include "Canvas.hpp"
#include "SpriteJob.hpp"

#include <array>
#include <filesystem>
#include <functional>
#include <iosfwd>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace GenSprites {

// Every sprite the tool writes, keyed by resource path so a table's path can be checked or added once.
class SpriteCatalog {
public:
    // Replaces an earlier job of the same path (a table-specific look wins over a default one).
    void Add(std::string path, int width, int height, std::function<void(Canvas&)> painter,
             bool dither = false);
    bool Has(const std::string& path) const { return _jobs.contains(path); }
    // Metadata for a sprite already added; unknown paths are ignored.
    void SetMeta(const std::string& path, SpriteMeta meta);
    const SpriteJob* Find(const std::string& path) const;
    std::size_t Size() const { return _jobs.size(); }
    std::vector<std::string> Paths() const;
    // The jobs whose path matches the regular expression somewhere.
    SpriteCatalog Filtered(const std::string& pattern) const;

    // Paints and writes every sprite as <root>/<path>.png (large opaque ones .jpg) on a few threads; returns how many failed.
    int WriteAll(const std::filesystem::path& root, unsigned threads, std::ostream& errors) const;
    // Paints one sprite in memory (tests and previews).
    static Canvas Render(const SpriteJob& job);
    Canvas RenderPath(const std::string& path) const;

private:
    std::map<std::string, SpriteJob> _jobs;
};

} // namespace GenSprites
