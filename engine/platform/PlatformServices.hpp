#pragma once

#include "platform/AdSdk.hpp"
#include "platform/AnalyticsSdk.hpp"
#include "platform/NotificationService.hpp"
#include "platform/PlatformSettings.hpp"
#include <filesystem>
#include <memory>

namespace Engine {

/// Owns the stand-ins for the phone's analytics, ad and notification services for one run and makes
/// them current; the game reaches them through their Current(). Their files live in the data folder:
/// "analytics.jsonl" and "notifications.json"; the settings come from "platform.json".
class PlatformServices {
public:
    static constexpr const char* AnalyticsFileName = "analytics.jsonl";
    static constexpr const char* NotificationFileName = "notifications.json";

    /// `interactive`: ads are shown as the window's house ad; otherwise they end as scripted.
    PlatformServices(const std::filesystem::path& dataDir, bool interactive);
    PlatformServices(const std::filesystem::path& dataDir, bool interactive,
                     const PlatformSettings& settings);
    ~PlatformServices();
    PlatformServices(const PlatformServices&) = delete;
    PlatformServices& operator=(const PlatformServices&) = delete;

    AnalyticsSdk& Analytics() { return *_analytics; }
    AdSdk& Ads() { return *_ads; }
    NotificationService& Notifications() { return *_notifications; }
    const PlatformSettings& Settings() const { return _settings; }

private:
    static std::unique_ptr<AnalyticsSdk> MakeAnalytics(const std::filesystem::path& file,
                                                       AnalyticsSdk::CheckMode mode);

    PlatformSettings _settings;
    std::unique_ptr<AnalyticsSdk> _analytics;
    std::unique_ptr<AdSdk> _ads;
    std::unique_ptr<NotificationService> _notifications;
};

} // namespace Engine
