/*
 * Keeps an initialised flag and an activation count in one process-wide static, without locking.
 */
#include "platform/SocialSdk.hpp"
#include "platform/Log.hpp"

namespace Engine {

namespace {
struct SocialState {
    bool initialized = false;
    int activations = 0;
};
SocialState& State() {
    static SocialState state;
    return state;
}
} // namespace

bool SocialSdk::IsInitialized() { return State().initialized; }

void SocialSdk::Init(std::function<void()> onInitialized) {
    // Set before the callback runs, so the callback already sees IsInitialized as true. Repeated
    // calls run their callback again.
    State().initialized = true;
    if (onInitialized) onInitialized();
}

void SocialSdk::ActivateApp() {
    ++State().activations;
    Log::Info("[Social] app activated");
}

int SocialSdk::ActivationCount() { return State().activations; }

} // namespace Engine
