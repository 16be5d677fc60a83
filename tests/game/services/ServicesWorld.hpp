#pragma once
#include "Core/@System/SaveLoadSystem.hpp"
#include "Core/@System/SystemRegistry.hpp"
#include "Core/Bootstrapper.hpp"
#include "app/Application.hpp"
#include "platform/PlatformServices.hpp"
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <vector>

namespace ServicesTests {

using Json = nlohmann::ordered_json;

constexpr std::int64_t Second = 10'000'000;
constexpr std::int64_t Minute = 60 * Second;
constexpr std::int64_t Hour = 60 * Minute;

inline std::int64_t UtcTicks(int year, unsigned month, unsigned day, int hour = 0, int minute = 0) {
    using namespace std::chrono;
    const auto days = sys_days{std::chrono::year{year} / std::chrono::month{month} / std::chrono::day{day}};
    const std::int64_t seconds =
        static_cast<std::int64_t>(days.time_since_epoch().count()) * 86'400 + hour * 3'600 + minute * 60;
    return Engine::WallClock::UnixEpochTicks + seconds * Second;
}

inline std::vector<Json> ReadJsonLines(const std::filesystem::path& file) {
    std::vector<Json> lines;
    std::ifstream in(file, std::ios::binary);
    for (std::string line; std::getline(in, line);) lines.push_back(Json::parse(line));
    return lines;
}

// The headless game over the shipped assets with the phone-service stand-ins, a data folder of its
// own, the wall clock frozen where the test puts it and reminders in a fixed time zone. Start()
// runs the real start-up sequence. One per process, as the system registry is.
class ServicesWorld {
public:
    ServicesWorld(const std::filesystem::path& dataDir, std::int64_t wallTicks,
                  const Engine::PlatformSettings& settings = {}, int zoneOffsetSeconds = 0,
                  bool interactiveAds = false)
        : _dataDir(dataDir) {
        Brimhold::SaveLoadSystem::SetDataRoot(dataDir);
        Engine::ApplicationConfig config;
        config.headless = true;
        config.assetsRoot = BRIMHOLD_ASSETS_DIR;
        config.dataDir = dataDir;
        _app = std::make_unique<Engine::Application>(config);
        _app->GetWallClock().Freeze(wallTicks);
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
        for (int i = 0; i < frames; ++i) _app->RunFrame();
    }
    void RunReal(double seconds) { RunFrames(static_cast<int>(seconds * 60.0 + 0.5)); }
    void SetClock(std::int64_t ticks) { _app->GetWallClock().Freeze(ticks); }
    void ShiftClock(double seconds) { _app->GetWallClock().Shift(seconds); }
    std::int64_t Now() const { return _app->GetWallClock().UtcNowTicks(); }

    Engine::Application& App() { return *_app; }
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
    std::filesystem::path _dataDir;
    std::unique_ptr<Engine::Application> _app;
    std::unique_ptr<Engine::PlatformServices> _services;
};

} // namespace ServicesTests
