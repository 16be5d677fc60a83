#include "Core/GameHost.hpp"
#include "Common/Utils/RandomUtil.hpp"
#include "Core/@System/SaveLoadSystem.hpp"
#include "Core/@System/SystemRegistry.hpp"
#include "Core/GameScenes.hpp"
#include "Core/SavingOffBackend.hpp"
#include "UIs/UITemplates.hpp"
#include "app/Application.hpp"

namespace Brimhold {

namespace {
std::optional<std::string>& Failure() {
    static std::optional<std::string> failure;
    return failure;
}
} // namespace

void GameHost::Start(Engine::Application& app, const Settings& settings) {
    SystemRegistry::ClaimProcess("the game over " + settings.dataDir.string());
    SaveLoadSystem::SetDataRoot(settings.dataDir);
    if (settings.seed) RandomUtil::SetSeed(*settings.seed);
    UI::UITemplates::Install(app.GetResources());
    GameScenes::Register(app.GetScenes());
    app.GetScenes().LoadScene(GameScenes::Splash);
}

} // namespace Brimhold

namespace Brimhold {

void GameHost::ReportStartupFailure(const std::string& cause) {
    if (Failure()) return;
    Failure() = cause;
    // Only a save registry that exists already can hold anything to write.
    if (!SystemRegistry::Has<SaveLoadSystem>()) return;
    try {
        SystemRegistry::Get<SaveLoadSystem>().SetBackend(std::make_unique<SavingOffBackend>());
    } catch (const std::exception&) {
        // The save registry itself failed to start: it has no backend that could write.
    }
}

const std::optional<std::string>& GameHost::StartupFailure() { return Failure(); }

} // namespace Brimhold
