/*
 * Sets the frame pacing on the current application if there is one, and the fixed physics step in
 * either case.
 */
#include "Core/FrameRateInitializer.hpp"
#include "app/Application.hpp"
#include "app/Time.hpp"

namespace Brimhold {

void FrameRateInitializer::Initialize() {
    if (Engine::Application::HasCurrent()) {
        auto& app = Engine::Application::Current();
        app.SetVSyncCount(0);
        app.SetTargetFrameRate(TargetFps);
    }
    Engine::Time::SetFixedDeltaTime(PhysicsTimestep);
}

} // namespace Brimhold
