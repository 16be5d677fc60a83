/*
 * Converts analytics calls to the SDK's types and passes them on at once, keeping no state beyond
 * the SDK pointer. That pointer is not owned, so the SDK must outlive the provider.
 */
#include "Core/@System/Analytics/RemoteAnalyticsProvider.hpp"

namespace Brimhold {

// The stored kind picks the branch at compile time: true is sent as the integer 1 and a
// std::uint8_t 200 as 200, but a std::uint32_t 3000000000 was already stored as Other and goes out
// as text.
Engine::AnalyticsSdk::Parameter RemoteAnalyticsProvider::ToParameter(const std::string& key,
                                                                     const AnalyticsValue& value) {
    using Sdk = Engine::AnalyticsSdk;
    return std::visit(
        [&key](const auto& v) -> Sdk::Parameter {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, std::monostate>)
                return {key, std::string()};
            else if constexpr (std::is_same_v<T, bool>)
                return {key, std::int64_t{v ? 1 : 0}};
            else if constexpr (std::is_integral_v<T>)
                return {key, static_cast<std::int64_t>(v)};
            else if constexpr (std::is_floating_point_v<T>)
                return {key, static_cast<double>(v)};
            else if constexpr (std::is_same_v<T, std::string>)
                return {key, v};
            else
                return {key, v.text};
        },
        value.Value());
}

void RemoteAnalyticsProvider::LogEvent(std::string_view eventName, const AnalyticsParameters& parameters) {
    // An event without parameters takes the SDK's name-only overload instead of an empty list.
    if (parameters.empty()) {
        _sdk->LogEvent(eventName);
        return;
    }
    std::vector<Engine::AnalyticsSdk::Parameter> converted;
    converted.reserve(parameters.size());
    for (const auto& [key, value] : parameters) converted.push_back(ToParameter(key, value));
    _sdk->LogEvent(eventName, converted);
}

void RemoteAnalyticsProvider::SetUserId(const std::string& userId) {
    // The SDK gets an empty id as nullopt, not as an empty text.
    if (userId.empty()) {
        _sdk->SetUserId(std::nullopt);
        return;
    }
    _sdk->SetUserId(userId);
    _sdk->SetCrashReporterUserId(userId);
}

void RemoteAnalyticsProvider::SetUserProperty(const std::string& propertyName,
                                              const std::optional<std::string>& value) {
    _sdk->SetUserProperty(propertyName, value);
}

} // namespace Brimhold
