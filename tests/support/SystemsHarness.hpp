#pragma once
#include "Core/@System/SaveLoadSystem.hpp"
#include "Core/@System/SystemRegistry.hpp"
#include "app/Clocks.hpp"
#include "app/WallClock.hpp"
#include "scene/SceneManager.hpp"
#include "support/SaveFolder.hpp"
#include "support/TempFolder.hpp"
#include "support/Utc.hpp"
#include "task/Scheduler.hpp"
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string>

namespace TestSupport {

// A game process in miniature: a save folder of its own, a frozen wall clock that the frame
// loop moves along with real time (as a running app's would), and a scene manager for the quit.
class SystemsHarness {
public:
    explicit SystemsHarness(std::int64_t startTicks) {
        Brimhold::SystemRegistry::ClaimProcess("a test harness over " + _dir.Path().string());
        Brimhold::SaveLoadSystem::SetDataRoot(_dir.Path());
        _wall.Freeze(startTicks);
        Engine::WallClock::SetCurrent(&_wall);
        Engine::Scheduler::SetCurrent(&_scheduler);
        Engine::SceneManager::SetCurrent(&_scenes);
    }
    ~SystemsHarness() {
        _scheduler.Shutdown();
        Engine::Scheduler::SetCurrent(nullptr);
        Engine::SceneManager::SetCurrent(nullptr);
        Engine::WallClock::SetCurrent(nullptr);
    }
    SystemsHarness(const SystemsHarness&) = delete;
    SystemsHarness& operator=(const SystemsHarness&) = delete;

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

    const TestSupport::SaveFolder& Files() const { return _files; }
    std::filesystem::path SaveFile(const std::string& key) const { return _files.SaveFile(key); }
    bool Exists(const std::string& key) const { return _files.Exists(key); }
    std::string ReadText(const std::string& key) const { return _files.ReadText(key); }
    nlohmann::ordered_json ReadJson(const std::string& key) const { return _files.ReadJson(key); }
    // Seeds a save file before any system starts.
    void WriteSave(const std::string& key, const nlohmann::ordered_json& json) const {
        _files.WriteSave(key, json);
    }
    void RemoveSave(const std::string& key) const { _files.RemoveSave(key); }

private:
    TestSupport::TempFolder _dir;
    TestSupport::SaveFolder _files{_dir.Path()};
    Engine::WallClock _wall;
    Engine::Clocks _clocks;
    Engine::Scheduler _scheduler{_clocks};
    Engine::SceneManager _scenes;
    long long _frames = 0;
};

} // namespace TestSupport
