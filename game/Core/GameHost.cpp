#include "Core/GameHost.hpp"
#include "Common/Utils/RandomUtil.hpp"
#include "Core/@System/SaveLoadSystem.hpp"
#include "Core/GameScenes.hpp"
#include "UIs/UITemplates.hpp"
#include "app/Application.hpp"

namespace Brimhold {

void GameHost::Start(Engine::Application& app, const Settings& settings) {
    SaveLoadSystem::SetDataRoot(settings.dataDir);
    if (settings.seed) RandomUtil::SetSeed(*settings.seed);
    UI::UITemplates::Install(app.GetResources());
    GameScenes::Register(app.GetScenes());
    app.GetScenes().LoadScene(GameScenes::Splash);
}

} // namespace Brimhold
