/*
 * Keeps a table of sprite jobs keyed by path and turns them into image files. Jobs are added
 * first, metadata is attached to existing ones, and a filtered copy can narrow the set before
 * writing. Painting happens only on rendering, each time on a new canvas. Writing runs painters on
 * several threads at once, so they must not change shared state.
 */
#include "SpriteCatalog.hpp"

#include "ImageWriter.hpp"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <exception>
#include <fstream>
#include <mutex>
#include <ostream>
#include <regex>
#include <stdexcept>
#include <thread>
#include <utility>

namespace GenSprites {

namespace {

// A stale metadata file from an earlier run would change how the new picture is cut, so it goes.
void WriteMeta(const std::filesystem::path& file, const SpriteMeta& meta) {
    if (meta.Empty()) {
        // The error code overload does not throw, so a failed removal is ignored.
        std::error_code ec;
        std::filesystem::remove(file, ec);
        return;
    }
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << meta.ToJson();
    if (!out) throw std::runtime_error("cannot write " + file.string());
}

} // namespace

void SpriteCatalog::Add(std::string path, int width, int height, std::function<void(Canvas&)> painter,
                        bool dither) {
    // The job copies the path before the next line moves it into the key. Adding a path again
    // replaces the whole job, including its metadata.
    SpriteJob job{path, width, height, std::move(painter), dither, {}};
    _jobs.insert_or_assign(std::move(path), std::move(job));
}

void SpriteCatalog::SetMeta(const std::string& path, SpriteMeta meta) {
    auto it = _jobs.find(path);
    // An unknown path is silently ignored, so Add has to come first.
    if (it != _jobs.end()) it->second.Meta = std::move(meta);
}

const SpriteJob* SpriteCatalog::Find(const std::string& path) const {
    auto it = _jobs.find(path);
    return it == _jobs.end() ? nullptr : &it->second;
}

std::vector<std::string> SpriteCatalog::Paths() const {
    std::vector<std::string> out;
    out.reserve(_jobs.size());
    for (const auto& [path, job] : _jobs) out.push_back(path);
    return out;
}

SpriteCatalog SpriteCatalog::Filtered(const std::string& pattern) const {
    // The pattern may match any part of a path: "Splash" selects every path containing it. A
    // malformed one throws std::regex_error.
    const std::regex re(pattern);
    SpriteCatalog out;
    for (const auto& [path, job] : _jobs)
        if (std::regex_search(path, re)) out._jobs.emplace(path, job);
    return out;
}

Canvas SpriteCatalog::Render(const SpriteJob& job) {
    Canvas canvas(job.Width, job.Height);
    job.Painter(canvas);
    return canvas;
}

Canvas SpriteCatalog::RenderPath(const std::string& path) const {
    auto it = _jobs.find(path);
    if (it == _jobs.end()) throw std::invalid_argument("no sprite " + path);
    return Render(it->second);
}

// Returns the number of failed sprites; a failure to create a folder throws instead.
int SpriteCatalog::WriteAll(const std::filesystem::path& root, unsigned threads, std::ostream& errors) const {
    std::vector<const SpriteJob*> jobs;
    for (const auto& [path, job] : _jobs) jobs.push_back(&job);
    // Big pictures first, so the threads finish together.
    std::stable_sort(jobs.begin(), jobs.end(), [](const SpriteJob* a, const SpriteJob* b) {
        return a->Width * a->Height > b->Width * b->Height;
    });

    // Folders are made up front: concurrent create_directories calls on one path are not worth the doubt.
    for (const SpriteJob* job : jobs) std::filesystem::create_directories((root / job->Path).parent_path());

    std::atomic<std::size_t> next{0};
    std::atomic<int> failed{0};
    std::mutex errorLock;
    auto worker = [&] {
        // The shared counter hands each index to one thread only, so fast threads simply take more
        // jobs.
        for (std::size_t i = next++; i < jobs.size(); i = next++) {
            const SpriteJob& job = *jobs[i];
            try {
                Canvas canvas = Render(job);
                ImageWriter::Write(root / job.Path, canvas.Width(), canvas.Height(),
                                   canvas.ToRgba8(job.Dither));
                WriteMeta(root / (job.Path + ".sprite.json"), job.Meta);
            } catch (const std::exception& e) {
                // Catching here matters because an exception escaping a thread ends the program.
                // The lock keeps messages from mixing.
                ++failed;
                std::lock_guard lock(errorLock);
                errors << "gen_sprites: " << job.Path << ": " << e.what() << "\n";
            }
        }
    };
    unsigned count = std::clamp(threads, 1u, 16u);
    std::vector<std::thread> pool;
    // Counting starts at 1 because the calling thread works too: 4 threads means 3 started here.
    for (unsigned t = 1; t < count; ++t) pool.emplace_back(worker);
    worker();
    // Workers use this function's locals by reference, so all must finish before it returns.
    for (std::thread& t : pool) t.join();
    return failed.load();
}

} // namespace GenSprites
