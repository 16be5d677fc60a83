#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>

namespace Engine {
class Application;
}

namespace Brimhold {

// Wires the game onto a running application: where saves go, the random seed, the scenes,
// and the first scene.
class GameHost {
public:
    struct Settings {
        std::filesystem::path dataDir;
        std::optional<std::uint64_t> seed;
    };

    static void Start(Engine::Application& app, const Settings& settings);
};

} // namespace Brimhold
