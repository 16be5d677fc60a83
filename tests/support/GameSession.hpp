#pragma once
#include "Core/@System/UISystem.hpp"
#include "Core/GameHost.hpp"
#include "Core/ScriptCommands.hpp"
#include "app/Application.hpp"
#include "headless/HeadlessDriver.hpp"
#include "platform/PlatformServices.hpp"
#include "support/AssetOverrides.hpp"
#include "support/SaveFolder.hpp"
#include <memory>
#include <sstream>
#include <string>

namespace TestSupport {

// The real game, headless, over the built assets and a fresh data folder: what a player would
// see, driven by the same script commands as `brimhold --headless --script`.
// One per process (the system registry lives for the process, as in the game).
// Unless asked for a first start, the tutorial counts as done, so its overlay never stands in
// the way of a test's taps.
class GameSession {
public:
    enum class Tutorial { Done, FirstStart };

    // overrides: asset documents replaced before the game starts (a table with a row it lacks).
    explicit GameSession(const std::filesystem::path& dataDir, std::map<std::string, Json> overrides = {},
                         Tutorial tutorial = Tutorial::Done)
        : _dataDir(dataDir) {
        const SaveFolder saves(dataDir);
        if (tutorial == Tutorial::Done && !saves.Exists("TutorialDTO"))
            saves.WriteSave("TutorialDTO", {{"Completed", true}});
        Engine::ApplicationConfig config;
        config.headless = true;
        config.assetsRoot = BRIMHOLD_ASSETS_DIR;
        config.dataDir = dataDir;
        _app = std::make_unique<Engine::Application>(config);
        if (!overrides.empty()) {
            _assets.overrides = std::move(overrides);
            _assets.Install(_app->GetResources());
        }
        // The phone-service stand-ins, as the program makes them.
        _services = std::make_unique<Engine::PlatformServices>(dataDir, false);
        Brimhold::GameHost::Start(*_app, {dataDir, 1234});
        _driver = std::make_unique<Engine::HeadlessDriver>(*_app, _out);
        _driver->AddDumpSection(Brimhold::UISystem::DumpOpenScreens);
        Brimhold::ScriptCommands::Install(*_driver);
        _driver->AddCommand("ad",
                            [this](const std::string& args) { _services->Ads().RunScriptCommand(args); });
    }
    GameSession(const std::filesystem::path& dataDir, Tutorial tutorial) : GameSession(dataDir, {}, tutorial) {}

    // Runs script lines; returns the driver's result (ok, failing line, error).
    Engine::HeadlessDriver::Result Run(const std::string& script) {
        std::istringstream in(script);
        return _driver->RunScript(in);
    }
    void Line(const std::string& line) { _driver->RunLine(line); }

    Engine::Application& App() { return *_app; }
    std::string Scene() const { return _app->GetScenes().ActiveSceneName(); }
    Engine::Node* Find(const std::string& path) const { return _app->GetScenes().FindByPath(path); }
    const std::filesystem::path& DataDir() const { return _dataDir; }
    std::string Output() const { return _out.str(); }

private:
    std::filesystem::path _dataDir;
    AssetOverrides _assets;
    std::ostringstream _out;
    std::unique_ptr<Engine::Application> _app;
    std::unique_ptr<Engine::PlatformServices> _services;
    std::unique_ptr<Engine::HeadlessDriver> _driver;
};

} // namespace TestSupport
