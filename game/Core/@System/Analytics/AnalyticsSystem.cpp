/*
 * Fans each analytics call out to the registered providers and turns whatever they throw into an
 * error line. User id and property calls update the cache first and then go to a copy of the
 * provider list. RegisterProvider replays that cache to the newcomer; events are not kept, so a
 * provider added later misses the earlier ones.
 */
#include "Core/@System/Analytics/AnalyticsSystem.hpp"
#include "Core/@System/Analytics/DevLogAnalyticsProvider.hpp"
#include "platform/Log.hpp"
#include <exception>

namespace Brimhold {

namespace {
std::string Prefix() { return std::string(AnalyticsSystem::LogPrefix); }

// An exception_ptr can't be inspected directly, so it is rethrown and caught by type. Anything not
// derived from std::exception has no text to read and gives "unknown error".
std::string WhatOf(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "unknown error";
    }
}
} // namespace

void AnalyticsSystem::Init() { RegisterProvider(std::make_shared<DevLogAnalyticsProvider>()); }

// Runs the call before returning, so the callers' lambdas may capture their arguments by
// reference.
template <class Call>
void AnalyticsSystem::Guarded(IAnalyticsProvider& provider, std::string_view operation, Call&& call) {
    try {
        call();
    } catch (...) {
        Engine::Log::Error(Prefix() + " Provider '" + std::string(provider.Name()) + "' " +
                           std::string(operation) + " threw: " + WhatOf(std::current_exception()));
    }
}

void AnalyticsSystem::RegisterProvider(std::shared_ptr<IAnalyticsProvider> provider) {
    if (!provider) return;
    // Listed before the replay, so a provider that throws during it stays registered and gets
    // later calls.
    _providers.push_back(provider);
    // An empty id is not replayed, though SetUserId does forward one to the providers already
    // listed.
    if (_cachedUserId && !_cachedUserId->empty())
        Guarded(*provider, "SetUserId", [&] { provider->SetUserId(*_cachedUserId); });
    for (const auto& [name, value] : _cachedUserProperties)
        Guarded(*provider, "SetUserProperty", [&] { provider->SetUserProperty(name, value); });
}

void AnalyticsSystem::LogEvent(std::string_view eventName, const AnalyticsParameters& parameters) {
    if (eventName.empty()) {
        Engine::Log::Warning(Prefix() + " LogEvent called with empty eventName.");
        return;
    }
    // A snapshot: a provider that registers another while handling the event must not shift the loop.
    const auto providers = _providers;
    for (const auto& provider : providers) {
        try {
            provider->LogEvent(eventName, parameters);
        } catch (...) {
            ReportLogEventFailure(*provider, WhatOf(std::current_exception()));
        }
    }
}

void AnalyticsSystem::ReportLogEventFailure(const IAnalyticsProvider& provider,
                                            const std::string& what) const {
    Engine::Log::Error(Prefix() + " Provider '" + std::string(provider.Name()) + "' threw: " + what);
}

void AnalyticsSystem::SetUserId(const std::string& userId) {
    // Cached before the loop: a provider registered during it is not in the copy, but the replay
    // gives it the new id.
    _cachedUserId = userId;
    const auto providers = _providers;
    for (const auto& provider : providers)
        Guarded(*provider, "SetUserId", [&] { provider->SetUserId(userId); });
}

void AnalyticsSystem::SetUserProperty(const std::string& propertyName,
                                      const std::optional<std::string>& value) {
    if (propertyName.empty()) {
        Engine::Log::Warning(Prefix() + " SetUserProperty called with empty propertyName.");
        return;
    }
    // No value drops the entry, so a late provider hears nothing of that property, while an empty
    // text is kept and replayed.
    if (value)
        _cachedUserProperties[propertyName] = *value;
    else
        _cachedUserProperties.erase(propertyName);
    const auto providers = _providers;
    for (const auto& provider : providers)
        Guarded(*provider, "SetUserProperty", [&] { provider->SetUserProperty(propertyName, value); });
}

} // namespace Brimhold
