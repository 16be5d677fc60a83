#include "Core/Bootstrapper.hpp"
#include "Core/@System/ConfigSystem.hpp"
#include "Core/@System/DungeonSystem.hpp"
#include "Core/@System/GachaSystem.hpp"
#include "Core/@System/MissionSystem.hpp"
#include "Core/@System/OfflineSystem.hpp"
#include "Core/@System/RedDot/ReddotSystem.hpp"
#include "Core/@System/StageSystem.hpp"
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

void Bootstrapper::ObtainSystems() {
    // The start-up list, in its fixed order. Each Init pulls in what it uses, so most systems
    // exist by the time the list reaches them.
    // Badges early, before any system that registers a path and any view that follows one.
    SystemRegistry::Get<ReddotSystem>();
    // Missions must already listen when the day is checked, or a new day found at start-up would
    // leave yesterday's daily counts standing. The analytics logger's Init pulls them in at this
    // point of the list; until the logger exists they are obtained here.
    SystemRegistry::Get<MissionSystem>();
    // The logger pulls in the stage loop here too; its Init starts the first wave.
    SystemRegistry::Get<StageSystem>();
    // The day check runs before missions count today's login, so a new day resets them first.
    SystemRegistry::Get<TimeSystem>().CheckDailyReset();
    // One login per launch.
    SystemRegistry::Get<MissionSystem>().AddCount(Enums::EMissionType::LoginDaily, 1);
    SystemRegistry::Get<DungeonSystem>();
    SystemRegistry::Get<GachaSystem>();
    SystemRegistry::Get<OfflineSystem>();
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
    ObtainSystems();
    if (Engine::Application::HasCurrent()) Engine::Application::Current().SetKeepAwake(true);
    FrameRateInitializer::Initialize();
    std::vector<Engine::Task<void>> starts;
    starts.push_back(InitializeSocialAsync());
    co_await Engine::WhenAll(std::move(starts));
}

} // namespace Brimhold
