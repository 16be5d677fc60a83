#include "Core/Bootstrapper.hpp"
#include "Core/@System/Analytics/AnalyticsBootstrapper.hpp"
#include "Core/@System/Analytics/AnalyticsLogger.hpp"
#include "Core/@System/Analytics/AnalyticsSystem.hpp"
#include "Core/@System/ConfigSystem.hpp"
#include "Core/@System/DungeonSystem.hpp"
#include "Core/@System/ForgeSystem.hpp"
#include "Core/@System/GachaSystem.hpp"
#include "Core/@System/MissionSystem.hpp"
#include "Core/@System/NotificationSystem.hpp"
#include "Core/@System/OfflineSystem.hpp"
#include "Core/@System/RedDot/ReddotSystem.hpp"
#include "Core/@System/RewardedAdSystem.hpp"
#include "Core/@System/SystemRegistry.hpp"
#include "Core/@System/TimeSystem.hpp"
#include "Core/FrameRateInitializer.hpp"
#include "Core/Table/Scripts/TableSystem.hpp"
#include "app/Application.hpp"
#include "platform/SocialSdk.hpp"
#include "task/Await.hpp"
#include "task/CompletionSource.hpp"
#include <stdexcept>
#include <vector>

namespace Brimhold {

AnalyticsSystem& Bootstrapper::ObtainSystems() {
    // The start-up list, in its fixed order. Each Init pulls in what it uses, so most systems
    // exist by the time the list reaches them.
    SystemRegistry::Get<RewardedAdSystem>();
    // Badges before any system that registers a path and any view that follows one.
    SystemRegistry::Get<ReddotSystem>();
    SystemRegistry::Get<NotificationSystem>();
    AnalyticsSystem& analytics = SystemRegistry::Get<AnalyticsSystem>();
    // The logger pulls in missions (among others), so they already listen when the day is checked
    // below: a new day found at start-up resets yesterday's daily counts before today's login counts.
    SystemRegistry::Get<AnalyticsLogger>();
    SystemRegistry::Get<TimeSystem>().CheckDailyReset();
    // One login per launch.
    SystemRegistry::Get<MissionSystem>().AddCount(Enums::EMissionType::LoginDaily, 1);
    SystemRegistry::Get<DungeonSystem>();
    SystemRegistry::Get<GachaSystem>();
    SystemRegistry::Get<OfflineSystem>();
    // Last, so every listener obtained above (missions, unlocks, later the analytics logger)
    // hears a level-up whose timer ran out while the game was closed.
    SystemRegistry::Get<ForgeSystem>().RaiseLevelUpsFoundAtStart();
    return analytics;
}

Engine::Task<void> Bootstrapper::InitializeSocialAsync() {
    if (Engine::SocialSdk::IsInitialized()) {
        Engine::SocialSdk::ActivateApp();
        co_return;
    }
    Engine::CompletionSource<void> done;
    Engine::SocialSdk::Init([done]() mutable {
        if (Engine::SocialSdk::IsInitialized()) Engine::SocialSdk::ActivateApp();
        done.TrySetResult();
    });
    co_await done.Task();
}

void Bootstrapper::CheckContent() {
    // Broken data must stop start-up with a message naming it, not fail somewhere in battle.
    SystemRegistry::Get<TableSystem>();
    const auto problems = SystemRegistry::Get<ConfigSystem>().CheckRequired();
    if (problems.empty()) return;
    std::string message = "[Bootstrapper] config assets are missing or malformed:";
    for (const auto& problem : problems) message += "\n  " + problem;
    throw std::runtime_error(message);
}

Engine::Task<void> Bootstrapper::InitAsync() {
    CheckContent();
    AnalyticsSystem& analytics = ObtainSystems();
    if (Engine::Application::HasCurrent()) Engine::Application::Current().SetKeepAwake(true);
    FrameRateInitializer::Initialize();
    std::vector<Engine::Task<void>> starts;
    starts.push_back(AnalyticsBootstrapper::InitializeAsync(analytics));
    starts.push_back(InitializeSocialAsync());
    co_await Engine::WhenAll(std::move(starts));
}

} // namespace Brimhold
