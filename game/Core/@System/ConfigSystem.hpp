#pragma once
#include "Core/@System/ResourceSystem.hpp"
#include "Core/@System/SystemBase.hpp"
#include "Core/@System/SystemRegistry.hpp"
#include "Models/StaticData/ConfigBase.hpp"
#include "assets/Resources.hpp"
#include <exception>
#include <memory>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace Brimhold {

// Tuning assets by type: Get<T>() loads "Config/" + T's class name, Get<T>(name) adds "_" + name.
// Every path is loaded once per process: a missing config is remembered as missing. A config
// whose file is malformed throws (the same error on every later request) rather than handing
// out a half-read asset; CheckRequired reports both cases at start-up.
class ConfigSystem : public SystemBase {
public:
    // Registers a JSON-backed loader for every config type (when a resource loader is running).
    void Init() override;

    template <class T>
    std::shared_ptr<T> Get() {
        return Load<T>("Config/" + std::string(T::ClassName));
    }

    template <class T>
    std::shared_ptr<T> Get(std::string_view name) {
        return Load<T>("Config/" + std::string(T::ClassName) + "_" + std::string(name));
    }

    // One line per config the game needs that is missing, malformed or holds unusable values.
    std::vector<std::string> CheckRequired();

    // Makes Engine::Resources able to load T from its JSON document (idempotent).
    template <class T>
    static void RegisterLoader() {
        if (!Engine::Resources::HasCurrent()) return;
        auto& resources = Engine::Resources::Current();
        if (resources.HasLoader<T>()) return;
        resources.RegisterLoader<T>([](std::string_view path) -> std::shared_ptr<T> {
            auto document = Engine::Resources::Current().Load<nlohmann::ordered_json>(path);
            if (!document) return nullptr;
            try {
                return T::Parse(*document);
            } catch (const std::exception& e) {
                throw std::runtime_error(std::string(path) + ": " + e.what());
            }
        });
    }

private:
    struct Entry {
        std::shared_ptr<ConfigBase> config; // null: the asset is missing
        std::exception_ptr failure;         // set: the asset is malformed
    };

    template <class T>
    std::shared_ptr<T> Load(const std::string& path) {
        auto it = _configs.find(path);
        if (it == _configs.end()) it = _configs.emplace(path, LoadEntry<T>(path)).first;
        if (it->second.failure) std::rethrow_exception(it->second.failure);
        return std::dynamic_pointer_cast<T>(it->second.config);
    }

    template <class T>
    Entry LoadEntry(const std::string& path) {
        RegisterLoader<T>();
        try {
            return Entry{SystemRegistry::Get<ResourceSystem>().Load<T>(path), nullptr};
        } catch (const std::exception& e) {
            LogFailure(e.what());
            return Entry{nullptr, std::current_exception()};
        }
    }

    static void LogFailure(std::string_view message);

    std::unordered_map<std::string, Entry> _configs;
};

} // namespace Brimhold
