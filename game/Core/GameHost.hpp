#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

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

    // Called by the splash when start-up failed: remembers the cause and turns saving off, so
    // nothing is written to the save folder afterwards. The first cause is kept.
    static void ReportStartupFailure(const std::string& cause);
    // The cause of a failed start-up, or nothing (start-up succeeded or is still running).
    static const std::optional<std::string>& StartupFailure();
};

} // namespace Brimhold
