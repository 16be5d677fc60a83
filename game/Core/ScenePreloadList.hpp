#pragma once
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace Engine {
class Application;
}

namespace Brimhold {

// The pictures "InGame" asks for while it is built and starts, recorded from a real build of the
// scene (tools/preload_list writes the shipped list at build time), so that the splash can decode
// them while it waits. The stage's own pictures are left out: they depend on the save, and the
// splash asks the stage for them.
class ScenePreloadList {
public:
    // Resource path of the shipped list (a JSON document {"Sprites": [path, ...]}).
    static constexpr const char* InGamePath = "Preload/InGame";

    // The shipped list; empty (with a warning) when it is missing or malformed.
    static std::vector<std::string> ReadInGame();

    // Throws std::runtime_error unless the document is {"Sprites": [string, ...]}.
    static std::vector<std::string> FromJson(const nlohmann::ordered_json& document);
    static nlohmann::ordered_json ToJson(const std::vector<std::string>& sprites);

    // Loads "InGame" in a running game and returns the sprite paths its build and first frames
    // asked for, in that order, without the stage's pictures.
    static std::vector<std::string> RecordInGame(Engine::Application& app);
};

} // namespace Brimhold
