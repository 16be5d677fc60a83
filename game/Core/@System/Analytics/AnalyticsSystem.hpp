#pragma once

#include "Core/@System/Analytics/IAnalyticsProvider.hpp"
#include "Core/@System/SystemBase.hpp"
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Brimhold {

// Forwards every analytics call of the game to each registered provider, in registration order.
// It keeps the user id and properties so a provider registered late still receives them, and no
// provider's failure ever reaches the caller.
class AnalyticsSystem : public SystemBase {
public:
    static constexpr std::string_view LogPrefix = "[Analytics]";

    // Registers the developer-log provider, so it is always the first.
    void Init() override;

    // Null is ignored; a provider registered twice is called twice.
    void RegisterProvider(std::shared_ptr<IAnalyticsProvider> provider);
    void LogEvent(std::string_view eventName, const AnalyticsParameters& parameters = {});
    void SetUserId(const std::string& userId);
    void SetUserProperty(const std::string& propertyName, const std::optional<std::string>& value);

    std::size_t ProviderCount() const { return _providers.size(); }
    const std::optional<std::string>& CachedUserId() const { return _cachedUserId; }

private:
    template <class Call>
    void Guarded(IAnalyticsProvider& provider, std::string_view operation, Call&& call);
    void ReportLogEventFailure(const IAnalyticsProvider& provider, const std::string& what) const;

    std::vector<std::shared_ptr<IAnalyticsProvider>> _providers;
    std::optional<std::string> _cachedUserId;
    // Ordered by name: the order a late provider receives them in is stable.
    std::map<std::string, std::string> _cachedUserProperties;
};

} // namespace Brimhold
