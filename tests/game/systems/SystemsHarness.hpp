#pragma once
#include "Core/@System/SaveLoadSystem.hpp"
#include "app/Clocks.hpp"
#include "app/WallClock.hpp"
#include "game/save/TempDir.hpp"
#include "scene/SceneManager.hpp"
#include "task/Scheduler.hpp"
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string>

namespace SystemTests {

// Ticks of a UTC calendar instant.
inline std::int64_t UtcTicks(int year, unsigned month, unsigned day, int hour = 0, int minute = 0,
                             double second = 0.0) {
    using namespace std::chrono;
    const auto days = sys_days{std::chrono::year{year} / std::chrono::month{month} / std::chrono::day{day}};
    const std::int64_t seconds =
        static_cast<std::int64_t>(days.time_since_epoch().count()) * 86'400 + hour * 3'600 + minute * 60;
    return Engine::WallClock::UnixEpochTicks + seconds * Engine::WallClock::TicksPerSecond +
           static_cast<std::int64_t>(second * Engine::WallClock::TicksPerSecond);
}

// A game process in miniature: a save folder of its own, a frozen wall clock that the frame
// loop moves along with real time (as a running app's would), and a scene manager for the quit.
class Harness {
public:
    explicit Harness(std::int64_t startTicks) {
        Brimhold::SaveLoadSystem::SetDataRoot(_dir.Path());
        _wall.Freeze(startTicks);
        Engine::WallClock::SetCurrent(&_wall);
        Engine::Scheduler::SetCurrent(&_scheduler);
        Engine::SceneManager::SetCurrent(&_scenes);
    }
    ~Harness() {
        _scheduler.Shutdown();
        Engine::Scheduler::SetCurrent(nullptr);
        Engine::SceneManager::SetCurrent(nullptr);
        Engine::WallClock::SetCurrent(nullptr);
    }
    Harness(const Harness&) = delete;
    Harness& operator=(const Harness&) = delete;

    // Runs 60 frames a second for `seconds` of real time; the wall clock keeps pace.
    void Run(double seconds) {
        const long long frames = static_cast<long long>(seconds * 60.0 + 0.5);
        for (long long i = 0; i < frames; ++i) {
            ++_frames;
            _wall.Shift(1.0 / 60.0);
            _clocks.Advance(1.0f / 60.0f, static_cast<double>(_frames) / 60.0);
            _scheduler.Update();
        }
    }
    double RealNow() const { return _clocks.realtimeSinceStartup; }

    // Moves only the wall clock, as the player changing the device's clock would.
    void SetWallClock(std::int64_t ticks) { _wall.Freeze(ticks); }
    std::int64_t WallNow() const { return _wall.UtcNowTicks(); }

    void Quit() { _scenes.BroadcastQuit(); }

    std::filesystem::path SaveFile(const std::string& key) const {
        return _dir / "SaveData" / (key + ".json");
    }
    bool Exists(const std::string& key) const { return std::filesystem::exists(SaveFile(key)); }
    std::string ReadText(const std::string& key) const {
        std::ifstream in(SaveFile(key), std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    nlohmann::ordered_json ReadJson(const std::string& key) const {
        return nlohmann::ordered_json::parse(ReadText(key));
    }
    // Seeds a save file before any system starts.
    void WriteSave(const std::string& key, const nlohmann::ordered_json& json) const {
        std::filesystem::create_directories(_dir / "SaveData");
        std::ofstream(SaveFile(key), std::ios::binary) << json.dump(2);
    }
    void RemoveSave(const std::string& key) const { std::filesystem::remove(SaveFile(key)); }

private:
    SaveTests::TempDir _dir;
    Engine::WallClock _wall;
    Engine::Clocks _clocks;
    Engine::Scheduler _scheduler{_clocks};
    Engine::SceneManager _scenes;
    long long _frames = 0;
};

} // namespace SystemTests
