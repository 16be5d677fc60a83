#pragma once

#include "task/Task.hpp"

namespace Brimhold {

class AnalyticsSystem;

// The analytics start-up step: connects the remote provider when the SDK is usable, and logs
// "app_open" whatever happened.
class AnalyticsBootstrapper {
public:
    // Never fails: an unusable or throwing SDK is logged and analytics goes on with the log alone.
    static Engine::Task<void> InitializeAsync(AnalyticsSystem& analyticsSystem);

private:
    static Engine::Task<void> ConnectRemoteAsync(AnalyticsSystem& analyticsSystem);
};

} // namespace Brimhold
