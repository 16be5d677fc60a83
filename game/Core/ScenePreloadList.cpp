/*
 * Produces the list of sprite paths for the InGame scene and reads it back. RecordInGame plays the
 * scene in a running application and collects the paths, and ToJson and FromJson convert between
 * such a list and its document. ReadInGame turns a list that is missing or malformed into an empty
 * one, so the caller simply has nothing to preload.
 */
#include "Core/ScenePreloadList.hpp"
#include "Core/@System/ResourceSystem.hpp"
#include "Core/@System/SystemRegistry.hpp"
#include "Core/GameScenes.hpp"
#include "InGame/Stage/StageEnvProvider.hpp"
#include "app/Application.hpp"
#include "platform/Log.hpp"
#include "render/Sprite.hpp"
#include "scene/SceneManager.hpp"
#include <algorithm>
#include <stdexcept>

namespace Brimhold {

std::vector<std::string> ScenePreloadList::ReadInGame() {
    auto& resources = SystemRegistry::Get<ResourceSystem>();
    try {
        auto document = resources.Load<nlohmann::ordered_json>(InGamePath);
        // Read once: the cache need not keep the document.
        resources.Release(InGamePath);
        if (!document) {
            Engine::Log::Warning("[ScenePreloadList] no list at " + std::string(InGamePath));
            return {};
        }
        return FromJson(*document);
    } catch (const std::exception& e) {
        Engine::Log::Warning(std::string("[ScenePreloadList] ") + e.what());
        return {};
    }
}

std::vector<std::string> ScenePreloadList::FromJson(const nlohmann::ordered_json& document) {
    // find is called only on an object; for other documents the iterator is a placeholder, and the
    // first test below rejects them before it is used.
    const auto sprites = document.is_object() ? document.find("Sprites") : document.end();
    if (!document.is_object() || sprites == document.end() || !sprites->is_array())
        throw std::runtime_error("the preload list needs a \"Sprites\" array");
    std::vector<std::string> paths;
    for (const auto& path : *sprites) {
        if (!path.is_string()) throw std::runtime_error("the preload list holds a non-string entry");
        paths.push_back(path.get<std::string>());
    }
    return paths;
}

nlohmann::ordered_json ScenePreloadList::ToJson(const std::vector<std::string>& sprites) {
    return nlohmann::ordered_json{{"Sprites", sprites}};
}

std::vector<std::string> ScenePreloadList::RecordInGame(Engine::Application& app) {
    auto& resources = SystemRegistry::Get<ResourceSystem>();
    resources.StartRecording();
    app.GetScenes().LoadScene(GameScenes::InGame);
    // The load takes effect in the next frame; components start in the one after.
    for (int i = 0; i < 3; ++i) app.RunFrame();
    // Recording stops before the scene check, so the throw below does not leave it switched on.
    std::vector<std::string> paths = resources.StopRecording<Engine::Sprite>();
    // Without this check a scene that failed to load would give a short list that looks like a
    // real one.
    if (app.GetScenes().ActiveSceneName() != GameScenes::InGame)
        throw std::runtime_error("the scene \"InGame\" did not load");
    const auto stage = StageEnvProvider::CurrentImages();
    std::erase_if(paths, [&](const std::string& path) {
        return std::find(stage.begin(), stage.end(), path) != stage.end();
    });
    return paths;
}

} // namespace Brimhold
