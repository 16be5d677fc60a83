#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>

namespace Engine {

// Typed loading of packaged assets by resource path. Each asset type has a loader registered
// by the service that owns it (audio clips by the audio backend, sprites by the renderer,
// JSON documents by the asset folder). No caching here: the game's resource system caches.
class Resources {
public:
    Resources() = default;

    static Resources& Current();
    static bool HasCurrent();
    static void SetCurrent(Resources* resources);

    template <class T>
    void RegisterLoader(std::function<std::shared_ptr<T>(std::string_view path)> loader) {
        _loaders[std::type_index(typeid(T))] = [loader = std::move(loader)](std::string_view path) {
            return std::static_pointer_cast<void>(loader(path));
        };
    }

    // The asset at the path, or nullptr when there is none (or no loader for T).
    template <class T>
    std::shared_ptr<T> Load(std::string_view path) const {
        auto it = _loaders.find(std::type_index(typeid(T)));
        if (it == _loaders.end()) return nullptr;
        return std::static_pointer_cast<T>(it->second(path));
    }

    template <class T>
    bool HasLoader() const {
        return _loaders.count(std::type_index(typeid(T))) != 0;
    }

private:
    std::unordered_map<std::type_index, std::function<std::shared_ptr<void>(std::string_view)>> _loaders;
};

} // namespace Engine
