#pragma once

#include "scene/Component.hpp"
#include <functional>

namespace Brimhold {

// Hears the app leave (pause or quit) and return to the foreground for NotificationSystem.
class NotificationLifecycle : public Engine::Component {
public:
    void Bind(std::function<void()> onBackground, std::function<void()> onForeground);

    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

private:
    std::function<void()> _onBackground;
    std::function<void()> _onForeground;
};

} // namespace Brimhold
