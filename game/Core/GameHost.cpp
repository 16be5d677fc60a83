#include "Core/GameHost.hpp"
#include "Common/Utils/RandomUtil.hpp"
#include "Core/@System/SaveLoadSystem.hpp"
#include "Core/@System/SystemRegistry.hpp"
#include "Core/GameScenes.hpp"
#include "app/Application.hpp"

namespace Brimhold {

void GameHost::Start(Engine::Application& app, const Settings& settings) {
    SystemRegistry::ClaimProcess("the game over " + settings.dataDir.string());
    SaveLoadSystem::SetDataRoot(settings.dataDir);
    if (settings.seed) RandomUtil::SetSeed(*settings.seed);
    GameScenes::Register(app.GetScenes());
    app.GetScenes().LoadScene(GameScenes::Splash);
}

} // namespace Brimhold
