#pragma once
#include "Core/@System/SystemRegistry.hpp"
#include "support/AssetOverrides.hpp"
#include "support/HeadlessGame.hpp"
#include "support/Relaunch.hpp"
#include "support/Utc.hpp"
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>

namespace ProgressTests {

using Json = nlohmann::ordered_json;
using TestSupport::RunLaunch;
using TestSupport::TableOf;
using TestSupport::UtcTicks;

constexpr std::int64_t Second = TestSupport::TicksPerSecond;

// The headless game with the wall clock frozen where the test puts it.
class World : public TestSupport::HeadlessGame {
public:
    World(const std::filesystem::path& dataDir, std::int64_t wallTicks,
          std::map<std::string, Json> overrides = {})
        : HeadlessGame(dataDir, std::move(overrides)) {
        App().GetWallClock().Freeze(wallTicks);
    }

    template <class T>
    static T& Get() {
        return Brimhold::SystemRegistry::Get<T>();
    }

    // The player moving the device clock.
    void ShiftClock(double seconds) { App().GetWallClock().Shift(seconds); }
    void SetClock(std::int64_t ticks) { App().GetWallClock().Freeze(ticks); }
    std::int64_t Now() { return App().GetWallClock().UtcNowTicks(); }

    // A shipped asset document, for building an override from it.
    static Json Shipped(const std::string& resourcePath) {
        return TestSupport::AssetOverrides().Shipped(resourcePath);
    }
    static Json ReadJsonFile(const std::filesystem::path& file) { return Json::parse(ReadFile(file)); }
};

} // namespace ProgressTests
