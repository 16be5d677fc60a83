#pragma once

#include "Core/@System/SystemBase.hpp"
#include <cstdint>
#include <string>
#include <string_view>

namespace Engine {
class NotificationService;
}

namespace Brimhold {

// Schedules the reminders while the game is not in the foreground: when the idle reward becomes
// full, twenty hours after leaving, and when the forge upgrade ends. Leaving (pause or quit)
// cancels everything and schedules afresh if the player allows notifications; returning cancels.
class NotificationSystem : public SystemBase {
public:
    static constexpr std::string_view ChannelId = "reminder";
    static constexpr int OfflineFullNotificationId = 9001;
    static constexpr int IdleReminderNotificationId = 9002;
    static constexpr int ForgeCompleteNotificationId = 9003;
    static constexpr int IdleReminderHours = 20;
    static constexpr const char* OfflineFullTitleKey = "lkey_noti_offline_full_title";
    static constexpr const char* OfflineFullBodyKey = "lkey_noti_offline_full_body";
    static constexpr const char* IdleReminderTitleKey = "lkey_noti_idle_title";
    static constexpr const char* IdleReminderBodyKey = "lkey_noti_idle_body";
    static constexpr const char* ForgeCompleteTitleKey = "lkey_noti_upgrade_complete_title";
    static constexpr const char* ForgeCompleteBodyKey = "lkey_noti_upgrade_complete_body";

    // Creates the channel and a kept-across-scenes "NotificationLifecycle" node that calls back.
    void Init() override;

    void OnEnterBackground();
    void OnEnterForeground();

    static std::string Localize(const std::string& lkey);

private:
    void ScheduleAll(Engine::NotificationService& service);
    void ScheduleOfflineFull(Engine::NotificationService& service, std::int64_t nowUtc);
    void ScheduleForgeComplete(Engine::NotificationService& service, std::int64_t nowUtc);
    // Schedules at the local time of `utcTicks` when that is strictly later than now's.
    void ScheduleIfLater(Engine::NotificationService& service, int id, const char* titleKey,
                         const char* bodyKey, std::int64_t utcTicks, std::int64_t nowUtc);
    void Schedule(Engine::NotificationService& service, int id, const std::string& title,
                  const std::string& body, std::int64_t localDeliveryTicks);

    Engine::NotificationService* _service = nullptr;
};

} // namespace Brimhold
