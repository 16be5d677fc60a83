#pragma once
#include "Core/@System/SaveLoadSystem.hpp"
#include "Core/@System/SystemRegistry.hpp"
#include "app/Application.hpp"
#include "assets/Assets.hpp"
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>

namespace ProgressTests {

using Json = nlohmann::ordered_json;

constexpr std::int64_t Second = 10'000'000;

// Ticks of a UTC calendar instant.
inline std::int64_t UtcTicks(int year, unsigned month, unsigned day, int hour = 0, int minute = 0,
                             int second = 0) {
    using namespace std::chrono;
    const auto days = sys_days{std::chrono::year{year} / std::chrono::month{month} / std::chrono::day{day}};
    const std::int64_t seconds = static_cast<std::int64_t>(days.time_since_epoch().count()) * 86'400 +
                                 hour * 3'600 + minute * 60 + second;
    return Engine::WallClock::UnixEpochTicks + seconds * Second;
}

// A headless game process over the shipped assets and a data folder of its own, with the wall
// clock frozen where the test puts it. Systems are obtained from the registry as the game does;
// nothing is stubbed. Overrides replace single asset documents before any system starts.
// One per process: the system registry lives for the process, as in the game.
class World {
public:
    World(const std::filesystem::path& dataDir, std::int64_t wallTicks,
          std::map<std::string, Json> overrides = {})
        : _dataDir(dataDir) {
        Brimhold::SaveLoadSystem::SetDataRoot(dataDir);
        Engine::ApplicationConfig config;
        config.headless = true;
        config.assetsRoot = BRIMHOLD_ASSETS_DIR;
        config.dataDir = dataDir;
        _app = std::make_unique<Engine::Application>(config);
        _app->GetWallClock().Freeze(wallTicks);
        _app->GetResources().RegisterLoader<Json>(
            [overrides = std::move(overrides)](std::string_view path) -> std::shared_ptr<Json> {
                if (auto it = overrides.find(std::string(path)); it != overrides.end())
                    return std::make_shared<Json>(it->second);
                auto document = Engine::Assets(BRIMHOLD_ASSETS_DIR).LoadJson(path);
                return document ? std::make_shared<Json>(std::move(*document)) : nullptr;
            });
    }

    template <class T>
    static T& Get() {
        return Brimhold::SystemRegistry::Get<T>();
    }

    // Frames of the headless loop for this much real time (the wall clock stays where it is).
    void RunReal(double seconds) {
        const long long frames = static_cast<long long>(seconds * 60.0 + 0.5);
        for (long long i = 0; i < frames; ++i) _app->RunFrame();
    }
    // The player moving the device clock.
    void ShiftClock(double seconds) { _app->GetWallClock().Shift(seconds); }
    void SetClock(std::int64_t ticks) { _app->GetWallClock().Freeze(ticks); }
    std::int64_t Now() const { return _app->GetWallClock().UtcNowTicks(); }

    std::filesystem::path SaveFile(const std::string& key) const {
        return _dataDir / "SaveData" / (key + ".json");
    }
    bool Exists(const std::string& key) const { return std::filesystem::exists(SaveFile(key)); }
    Json ReadJson(const std::string& key) const { return ReadJsonFile(SaveFile(key)); }
    // Seeds a save file; call before the first system starts.
    void WriteSave(const std::string& key, const Json& json) const {
        std::filesystem::create_directories(_dataDir / "SaveData");
        std::ofstream(SaveFile(key), std::ios::binary) << json.dump(2);
    }

    // A shipped asset document, for building an override from it.
    static Json Shipped(const std::string& resourcePath) {
        auto document = Engine::Assets(BRIMHOLD_ASSETS_DIR).LoadJson(resourcePath);
        if (!document) throw std::runtime_error("no shipped asset " + resourcePath);
        return *document;
    }

    static Json ReadJsonFile(const std::filesystem::path& file) {
        std::ifstream in(file, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return Json::parse(text.str());
    }

private:
    std::filesystem::path _dataDir;
    std::unique_ptr<Engine::Application> _app;
};

// A table document from rows (each row's "Id" is its key).
inline Json TableOf(std::initializer_list<Json> rows) {
    Json table = {{"keyList", Json::array()}, {"dataList", Json::array()}};
    for (const Json& row : rows) {
        table["keyList"].push_back(std::to_string(row["Id"].get<int>()));
        table["dataList"].push_back(row);
    }
    return table;
}

// Runs body in a child process, as a launch of the game of its own: a fresh system registry
// over whatever the data folder holds. The child's exit code is body's result (3 when it threw).
inline int RunLaunch(const std::function<int()>& body) {
    std::fflush(nullptr);
    const pid_t child = ::fork();
    if (child < 0) return -1;
    if (child == 0) {
        int code = 3;
        try {
            code = body();
        } catch (const std::exception& e) {
            std::fprintf(stderr, "launch failed: %s\n", e.what());
        }
        std::fflush(nullptr);
        ::_exit(code);
    }
    int status = 0;
    if (::waitpid(child, &status, 0) != child) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

} // namespace ProgressTests
