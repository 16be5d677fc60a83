#pragma once
#include "Core/@System/SystemRegistry.hpp"
#include "Core/Bootstrapper.hpp"
#include "app/Application.hpp"
#include "platform/PlatformServices.hpp"
#include "support/HeadlessGame.hpp"
#include "support/JsonLines.hpp"
#include "support/Utc.hpp"
#include <cstdint>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <vector>

namespace ServicesTests {

using Json = nlohmann::ordered_json;

using TestSupport::ReadJsonLines;
using TestSupport::UtcTicks;

constexpr std::int64_t Second = TestSupport::TicksPerSecond;
constexpr std::int64_t Minute = 60 * Second;
constexpr std::int64_t Hour = 60 * Minute;

// The headless game over the shipped assets with the phone-service stand-ins, a data folder of its
// own, the wall clock frozen where the test puts it and reminders in a fixed time zone. Start()
// runs the real start-up sequence. One per process, as the system registry is.
class ServicesWorld {
public:
    ServicesWorld(const std::filesystem::path& dataDir, std::int64_t wallTicks,
                  const Engine::PlatformSettings& settings = {}, int zoneOffsetSeconds = 0,
                  bool interactiveAds = false)
        : _game(dataDir), _dataDir(dataDir) {
        _game.App().GetWallClock().Freeze(wallTicks);
        _services = std::make_unique<Engine::PlatformServices>(dataDir, interactiveAds, settings);
        _services->Notifications().SetZone(Engine::TimeZone::FixedOffset(zoneOffsetSeconds));
    }
    ~ServicesWorld() {
        // The stand-ins go before the application, as in the program.
        _services.reset();
    }

    void Start() {
        Brimhold::Bootstrapper bootstrapper;
        auto task = bootstrapper.InitAsync();
        RunFrames(3);
        if (!task.IsCompleted()) throw std::runtime_error("start-up did not complete");
        task.GetResult();
    }

    template <class T>
    static T& Get() {
        return Brimhold::SystemRegistry::Get<T>();
    }

    void RunFrames(int frames) {
        for (int i = 0; i < frames; ++i) _game.App().RunFrame();
    }
    void RunReal(double seconds) { _game.RunReal(seconds); }
    void SetClock(std::int64_t ticks) { _game.App().GetWallClock().Freeze(ticks); }
    void ShiftClock(double seconds) { _game.App().GetWallClock().Shift(seconds); }
    std::int64_t Now() { return _game.App().GetWallClock().UtcNowTicks(); }

    Engine::Application& App() { return _game.App(); }
    Engine::PlatformServices& Services() { return *_services; }
    const std::filesystem::path& DataDir() const { return _dataDir; }

    std::vector<Json> AnalyticsLines() const { return ReadJsonLines(_dataDir / "analytics.jsonl"); }
    // The names of the events the SDK received, in order.
    std::vector<std::string> EventNames() const {
        std::vector<std::string> names;
        for (const Json& line : AnalyticsLines())
            if (line["type"] == "event") names.push_back(line["name"].get<std::string>());
        return names;
    }

private:
    TestSupport::HeadlessGame _game;
    std::filesystem::path _dataDir;
    std::unique_ptr<Engine::PlatformServices> _services;
};

} // namespace ServicesTests
