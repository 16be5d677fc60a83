/*
 * Builds the analytics, ad and notification services from one set of settings, then publishes each
 * as the current instance. The setting texts are turned into enum values here. The services belong
 * to this object, so the current pointers are valid only while it lives, and the destructor
 * withdraws them.
 */
#include "platform/PlatformServices.hpp"
#include "platform/Log.hpp"

namespace Engine {

namespace {

// An unrecognised name counts as Available. Settings passed in directly have not been through the
// checks of PlatformSettings::FromText.
AnalyticsSdk::CheckMode CheckModeOf(const std::string& name) {
    if (name == "unavailable") return AnalyticsSdk::CheckMode::Unavailable;
    if (name == "throw") return AnalyticsSdk::CheckMode::Throw;
    return AnalyticsSdk::CheckMode::Available;
}

// As with the check mode, any other text selects the default, here Reward.
AdSdk::ShowOutcome ShowOutcomeOf(const std::string& name) {
    if (name == "close") return AdSdk::ShowOutcome::Close;
    if (name == "fail") return AdSdk::ShowOutcome::DisplayFail;
    return AdSdk::ShowOutcome::Reward;
}

} // namespace

PlatformServices::PlatformServices(const std::filesystem::path& dataDir, bool interactive)
    : PlatformServices(dataDir, interactive, PlatformSettings::Load(dataDir / PlatformSettings::FileName)) {}

PlatformServices::PlatformServices(const std::filesystem::path& dataDir, bool interactive,
                                   const PlatformSettings& settings)
    : _settings(settings),
      _analytics(MakeAnalytics(dataDir / AnalyticsFileName, CheckModeOf(settings.analyticsCheck))),
      _ads(std::make_unique<AdSdk>(settings.adUnitId, interactive, settings.adCountdownSeconds)),
      _notifications(std::make_unique<NotificationService>(dataDir / NotificationFileName)) {
    _ads->SetLoadOutcome(settings.adLoad == "fail" ? AdSdk::LoadOutcome::Fail : AdSdk::LoadOutcome::Success);
    _ads->SetShowOutcome(ShowOutcomeOf(settings.adShow));
    // Published only once all three services exist, so a constructor that throws leaves no current
    // pointer to a destroyed object.
    AnalyticsSdk::SetCurrent(_analytics.get());
    AdSdk::SetCurrent(_ads.get());
    NotificationService::SetCurrent(_notifications.get());
}

// Each pointer is cleared only if it still refers to this object's service, so destroying an older
// instance does not unset a newer one. The body runs before the members are destroyed.
PlatformServices::~PlatformServices() {
    if (AnalyticsSdk::Current() == _analytics.get()) AnalyticsSdk::SetCurrent(nullptr);
    if (AdSdk::Current() == _ads.get()) AdSdk::SetCurrent(nullptr);
    if (NotificationService::Current() == _notifications.get()) NotificationService::SetCurrent(nullptr);
}

std::unique_ptr<AnalyticsSdk> PlatformServices::MakeAnalytics(const std::filesystem::path& file,
                                                              AnalyticsSdk::CheckMode mode) {
    try {
        return std::make_unique<AnalyticsSdk>(file, mode);
    } catch (const std::exception& e) {
        // Analytics must never stop the game: record nothing rather than refuse to start.
        Log::Error(std::string("[AnalyticsSdk] ") + e.what() + "; events are not recorded");
        // The second attempt passes no file but keeps the mode, so the configured check result
        // still applies.
        return std::make_unique<AnalyticsSdk>(std::nullopt, mode);
    }
}

} // namespace Engine
