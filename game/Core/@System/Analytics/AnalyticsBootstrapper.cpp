/*
 * Connects the remote analytics provider at start-up, then logs the opening event. InitializeAsync
 * awaits the connection first, so a provider that was registered is in place before the event is
 * logged.
 */
#include "Core/@System/Analytics/AnalyticsBootstrapper.hpp"
#include "Core/@System/Analytics/AnalyticsSystem.hpp"
#include "Core/@System/Analytics/RemoteAnalyticsProvider.hpp"
#include "platform/AnalyticsSdk.hpp"
#include "platform/Log.hpp"
#include <exception>
#include <string>

namespace Brimhold {

Engine::Task<void> AnalyticsBootstrapper::ConnectRemoteAsync(AnalyticsSystem& analyticsSystem) {
    const std::string tag(Engine::AnalyticsSdk::Tag);
    Engine::AnalyticsSdk* sdk = Engine::AnalyticsSdk::Current();
    if (!sdk) {
        Engine::Log::Error(tag + " Dependency check failed: NotInstalled");
        co_return;
    }
    const auto status = co_await sdk->CheckAndFixDependenciesAsync();
    // Any status but Available ends the step before crash collection is enabled or a provider is
    // registered.
    if (status != Engine::AnalyticsSdk::DependencyStatus::Available) {
        Engine::Log::Error(
            tag + " Dependency check failed: " + std::string(Engine::AnalyticsSdk::StatusName(status)));
        co_return;
    }
    sdk->SetCrashCollectionEnabled(true);
    analyticsSystem.RegisterProvider(std::make_shared<RemoteAnalyticsProvider>(*sdk));
}

Engine::Task<void> AnalyticsBootstrapper::InitializeAsync(AnalyticsSystem& analyticsSystem) {
    try {
        co_await ConnectRemoteAsync(analyticsSystem);
    } catch (const std::exception& e) {
        Engine::Log::Error(std::string(Engine::AnalyticsSdk::Tag) + " Initialize failed: " + e.what());
    }
    // Placed after the try block so that it runs after a connection, an early return or a caught
    // exception alike.
    analyticsSystem.LogEvent("app_open");
}

} // namespace Brimhold
