#pragma once
#include "Core/@System/SystemBase.hpp"
#include "assets/Resources.hpp"
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>

namespace Brimhold {

// Cached loading of packaged assets by resource path. A missing asset is not cached, so the
// next request looks again; the cache is keyed by path alone.
class ResourceSystem : public SystemBase {
public:
    void Init() override {}

    template <class T>
    std::shared_ptr<T> Load(const std::string& key) {
        if (key.empty()) return nullptr;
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

    std::unordered_map<std::string, Cached> _cached;
    int _packagedLoads = 0;
};

} // namespace Brimhold
