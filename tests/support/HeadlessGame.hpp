#pragma once
#include "AssetOverrides.hpp"
#include "Core/@System/SaveLoadSystem.hpp"
#include "Core/@System/SystemRegistry.hpp"
#include "SaveFolder.hpp"
#include "app/Application.hpp"
#include <filesystem>
#include <map>
#include <memory>
#include <string>

namespace TestSupport {

// A headless game process over the built assets and a data folder of its own; overrides replace
// single asset documents before any system starts. Systems come from the registry as in the
// game; nothing is stubbed. One per process: the system registry lives for the process.
class HeadlessGame : public SaveFolder {
public:
    explicit HeadlessGame(const std::filesystem::path& dataDir, std::map<std::string, Json> overrides = {})
        : SaveFolder(dataDir) {
        Brimhold::SystemRegistry::ClaimProcess("a headless test game over " + dataDir.string());
        assets.overrides = std::move(overrides);
        Brimhold::SaveLoadSystem::SetDataRoot(dataDir);
        Engine::ApplicationConfig config;
        config.headless = true;
        config.assetsRoot = BRIMHOLD_ASSETS_DIR;
        config.dataDir = dataDir;
        _app = std::make_unique<Engine::Application>(config);
        assets.Install(_app->GetResources());
    }

    Engine::Application& App() { return *_app; }
    // Frames of the headless loop for this much real time.
    void RunReal(double seconds) {
        const long long frames = static_cast<long long>(seconds * 60.0 + 0.5);
        for (long long i = 0; i < frames; ++i) _app->RunFrame();
    }

    AssetOverrides assets;

private:
    std::unique_ptr<Engine::Application> _app;
};

} // namespace TestSupport
