#pragma once

#include "Canvas.hpp"

#include <filesystem>
#include <functional>
#include <iosfwd>
#include <map>
#include <string>
#include <vector>

namespace GenSprites {

// One sprite to make: its resource path (no extension), pixel size and the painter that draws it.
struct SpriteJob {
    std::string Path;
    int Width = 0;
    int Height = 0;
    std::function<void(Canvas&)> Painter;
    // Large smooth gradients band without it; small icons stay crisper without noise.
    bool Dither = false;
};

// Every sprite the tool writes, keyed by resource path so a table's path can be checked or added once.
class SpriteCatalog {
public:
    // Replaces an earlier job of the same path (a table-specific look wins over a default one).
    void Add(std::string path, int width, int height, std::function<void(Canvas&)> painter, bool dither = false);
    bool Has(const std::string& path) const { return _jobs.contains(path); }
    std::size_t Size() const { return _jobs.size(); }
    std::vector<std::string> Paths() const;
    // The jobs whose path matches the regular expression somewhere.
    SpriteCatalog Filtered(const std::string& pattern) const;

    // Paints and writes every sprite as <root>/<path>.png on a few threads; returns how many failed.
    int WriteAll(const std::filesystem::path& root, unsigned threads, std::ostream& errors) const;
    // Paints one sprite in memory (tests and previews).
    static Canvas Render(const SpriteJob& job);
    Canvas RenderPath(const std::string& path) const;

private:
    std::map<std::string, SpriteJob> _jobs;
};

} // namespace GenSprites
