/*
 * Installs its own Resources as the current one while it lives, so tests fill documents before
 * loading and read loads afterwards.
 */
#pragma once
#include "assets/Resources.hpp"
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

namespace BrimholdTest {

// JSON documents served from memory as the packaged assets, counting every load by path.
class MemoryAssets {
public:
    using Json = nlohmann::ordered_json;

    MemoryAssets() {
        _resources.RegisterLoader<Json>([this](std::string_view path) -> std::shared_ptr<Json> {
            // Counted before the lookup, so requests for missing paths show up too.
            ++loads[std::string(path)];
            auto it = documents.find(std::string(path));
            return it == documents.end() ? nullptr : std::make_shared<Json>(it->second);
        });
        Engine::Resources::SetCurrent(&_resources);
    }
    ~MemoryAssets() { Engine::Resources::SetCurrent(nullptr); }
    // The loader captures this and the current pointer refers to a member, so a copy would share
    // neither correctly.
    MemoryAssets(const MemoryAssets&) = delete;
    MemoryAssets& operator=(const MemoryAssets&) = delete;

    std::map<std::string, Json> documents;
    std::map<std::string, int> loads;

private:
    Engine::Resources _resources;
};

} // namespace BrimholdTest
