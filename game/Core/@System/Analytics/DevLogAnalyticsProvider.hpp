#pragma once

#include "Core/@System/Analytics/IAnalyticsProvider.hpp"

namespace Brimhold {

// Writes each analytics call to the log at info level, e.g. "[Analytics] wave_clear_3_2 {power=1520}".
class DevLogAnalyticsProvider : public IAnalyticsProvider {
public:
    static constexpr std::string_view LogPrefix = "[Analytics]";

    void LogEvent(std::string_view eventName, const AnalyticsParameters& parameters) override;
    void SetUserId(const std::string& userId) override;
    void SetUserProperty(const std::string& propertyName, const std::optional<std::string>& value) override;
    void Dispose() override {}
    std::string_view Name() const override { return "DevLogAnalyticsProvider"; }

    // The line LogEvent writes.
    static std::string FormatEvent(std::string_view eventName, const AnalyticsParameters& parameters);
    // Control characters and backslashes as escapes, so a stored text cannot forge log lines.
    static std::string Escape(std::string_view text);
};

} // namespace Brimhold
