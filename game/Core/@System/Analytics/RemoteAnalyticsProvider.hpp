#pragma once

#include "Core/@System/Analytics/IAnalyticsProvider.hpp"
#include "platform/AnalyticsSdk.hpp"
#include <vector>

namespace Brimhold {

// Sends analytics calls to the platform's analytics SDK (and the user id to its crash reporter).
class RemoteAnalyticsProvider : public IAnalyticsProvider {
public:
    explicit RemoteAnalyticsProvider(Engine::AnalyticsSdk& sdk) : _sdk(&sdk) {}

    void LogEvent(std::string_view eventName, const AnalyticsParameters& parameters) override;
    void SetUserId(const std::string& userId) override;
    void SetUserProperty(const std::string& propertyName, const std::optional<std::string>& value) override;
    void Dispose() override {}
    std::string_view Name() const override { return "RemoteAnalyticsProvider"; }

    // The SDK's parameter for one entry: integers (and truth values) widen to 64 bits, floats to
    // doubles, nothing becomes the empty text, everything else its text form.
    static Engine::AnalyticsSdk::Parameter ToParameter(const std::string& key, const AnalyticsValue& value);

private:
    Engine::AnalyticsSdk* _sdk;
};

} // namespace Brimhold
