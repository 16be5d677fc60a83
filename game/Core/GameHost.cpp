#include "Core/GameHost.hpp"
#include "Core/GameScenes.hpp"
#include "app/Application.hpp"

namespace Brimhold {

void GameHost::Start(Engine::Application& app, const Settings& settings) {
    (void)settings;
    GameScenes::Register(app.GetScenes());
    app.GetScenes().LoadScene(GameScenes::Splash);
}

} // namespace Brimhold
