#pragma once
#include "Core/@System/SystemBase.hpp"
#include "assets/Resources.hpp"
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Brimhold {

// Cached loading of packaged assets by resource path. A missing asset is not cached, so the
// next request looks again; the cache is keyed by path alone. While recording, every path asked
// for (cached or not) is noted once, so a scene's real loads can be listed for loading them early.
class ResourceSystem : public SystemBase {
public:
    void Init() override {}

    template <class T>
    std::shared_ptr<T> Load(const std::string& key) {
        if (key.empty()) return nullptr;
        if (_recording) Note(key, std::type_index(typeid(T)));
        if (auto it = _cached.find(key); it != _cached.end()) {
            if (it->second.type != std::type_index(typeid(T))) return nullptr;
            return std::static_pointer_cast<T>(it->second.asset);
        }
        std::shared_ptr<T> asset = LoadPackaged<T>(key);
        if (!asset) return nullptr;
        _cached.emplace(key, Cached{std::type_index(typeid(T)), asset});
        return asset;
    }

    // How many packaged loads reached the asset folder (tests check the cache with it).
    int PackagedLoadCount() const { return _packagedLoads; }

    template <class T>
    bool IsCached(const std::string& key) const {
        auto it = _cached.find(key);
        return it != _cached.end() && it->second.type == std::type_index(typeid(T));
    }

    // Drops the cache's hold on the asset; it is freed once its last user lets go, and the next
    // request decodes it again. Returns whether it was cached.
    bool Release(const std::string& key) { return _cached.erase(key) != 0; }

    // Notes the paths asked for from now on, in first-asked order.
    void StartRecording() {
        _recording = true;
        _recorded.clear();
    }
    // Ends the recording and returns the paths of assets of type T that were asked for.
    template <class T>
    std::vector<std::string> StopRecording() {
        _recording = false;
        std::vector<std::string> paths;
        for (const auto& [key, type] : _recorded)
            if (type == std::type_index(typeid(T))) paths.push_back(key);
        _recorded.clear();
        return paths;
    }

private:
    struct Cached {
        std::type_index type;
        std::shared_ptr<void> asset;
    };

    template <class T>
    std::shared_ptr<T> LoadPackaged(const std::string& key) {
        if (!Engine::Resources::HasCurrent()) return nullptr;
        ++_packagedLoads;
        return Engine::Resources::Current().Load<T>(key);
    }

    void Note(const std::string& key, std::type_index type) {
        for (const auto& noted : _recorded)
            if (noted.first == key && noted.second == type) return;
        _recorded.emplace_back(key, type);
    }

    std::unordered_map<std::string, Cached> _cached;
    int _packagedLoads = 0;
    bool _recording = false;
    std::vector<std::pair<std::string, std::type_index>> _recorded;
};

} // namespace Brimhold
