#pragma once
#include <functional>

namespace Engine {

// Local stand-in for the phone's social SDK: initialising completes at once and the app
// activation is only recorded.
class SocialSdk {
public:
    static bool IsInitialized();
    static void Init(std::function<void()> onInitialized);
    static void ActivateApp();
    static int ActivationCount();
};

} // namespace Engine
