#pragma once

#include "Core/@System/Analytics/AnalyticsValue.hpp"
#include <optional>
#include <string>
#include <string_view>

namespace Brimhold {

// A destination of analytics calls. AnalyticsSystem calls every registered provider in turn and
// catches what one throws, so a provider may throw freely.
class IAnalyticsProvider {
public:
    virtual ~IAnalyticsProvider() = default;
    // Empty parameters mean an event by name alone.
    virtual void LogEvent(std::string_view eventName, const AnalyticsParameters& parameters) = 0;
    virtual void SetUserId(const std::string& userId) = 0;
    // Nothing clears the property.
    virtual void SetUserProperty(const std::string& propertyName,
                                 const std::optional<std::string>& value) = 0;
    virtual void Dispose() = 0;
    // For error messages ("RemoteAnalyticsProvider").
    virtual std::string_view Name() const = 0;
};

} // namespace Brimhold
