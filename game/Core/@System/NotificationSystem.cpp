/*
 * Init fetches the platform's notification service and binds two handlers to a node under the
 * persistent root; pause, resume and quit then drive the rest. Going to the background passes two
 * gates, a deleted save and the player's setting, before up to three reminders are built, all
 * through Schedule. Game systems give UTC ticks while deliveries are set in local ticks, so times
 * go through the service's zone first. Without a service both handlers do nothing.
 */
#include "Core/@System/NotificationSystem.hpp"
#include "Core/@System/ForgeSystem.hpp"
#include "Core/@System/LocalizationSystem.hpp"
#include "Core/@System/MenuSystem.hpp"
#include "Core/@System/NotificationLifecycle.hpp"
#include "Core/@System/OfflineSystem.hpp"
#include "Core/@System/SaveLoadSystem.hpp"
#include "Core/@System/SystemRegistry.hpp"
#include "app/WallClock.hpp"
#include "platform/Log.hpp"
#include "platform/NotificationService.hpp"
#include "scene/Node.hpp"
#include "scene/SceneManager.hpp"

namespace Brimhold {

void NotificationSystem::Init() {
    _service = Engine::NotificationService::Current();
    if (_service) {
        Engine::NotificationService::Channel channel;
        channel.id = std::string(ChannelId);
        channel.name = "복귀 알림";
        channel.description = "오프라인 보상과 휴식 복귀를 안내합니다.";
        _service->Initialize({channel});
    }
    // With no scene manager there is no node to hear pause or quit, so the handlers run only if
    // something else calls them.
    if (!Engine::SceneManager::HasCurrent()) return;
    Engine::Node& node = Engine::SceneManager::Current().PersistentRoot().AddChild("NotificationLifecycle");
    // Both lambdas capture this, so the system has to outlive the node that holds them.
    node.AddComponent<NotificationLifecycle>().Bind([this] { OnEnterBackground(); },
                                                    [this] { OnEnterForeground(); });
}

std::string NotificationSystem::Localize(const std::string& lkey) {
    return SystemRegistry::Get<LocalizationSystem>().GetText(lkey);
}

void NotificationSystem::OnEnterForeground() {
    if (_service) _service->CancelAll();
}

void NotificationSystem::OnEnterBackground() {
    if (!_service) return;
    // Comes before the two early returns, so reminders from an earlier pause do not survive a data
    // reset or a switched-off setting. It also keeps a pause followed by a quit from leaving two
    // sets.
    _service->CancelAll();
    // After a data reset the progress is gone: reminders made from it would promise what is not there.
    if (SystemRegistry::Has<SaveLoadSystem>() && SystemRegistry::Get<SaveLoadSystem>().IsDeleted()) return;
    if (!SystemRegistry::Get<MenuSystem>().Notification()) return;
    ScheduleAll(*_service);
}

void NotificationSystem::ScheduleAll(Engine::NotificationService& service) {
    const std::int64_t nowUtc = Engine::WallClock::Current().UtcNowTicks();
    ScheduleOfflineFull(service, nowUtc);
    // 20 hours are 72,000 seconds; the cast widens the product to 64 bits before it is multiplied
    // up to ticks.
    const std::int64_t idleAt =
        service.Zone().ToLocalTicks(nowUtc) +
        static_cast<std::int64_t>(IdleReminderHours) * 3'600 * Engine::WallClock::TicksPerSecond;
    Schedule(service, IdleReminderNotificationId, Localize(IdleReminderTitleKey),
             Localize(IdleReminderBodyKey), idleAt);
    ScheduleForgeComplete(service, nowUtc);
}

void NotificationSystem::ScheduleOfflineFull(Engine::NotificationService& service, std::int64_t nowUtc) {
    auto& offline = SystemRegistry::Get<OfflineSystem>();
    // A clock set back locks the reward; "full" would never be claimable.
    if (offline.IsTampered()) return;
    ScheduleIfLater(service, OfflineFullNotificationId, OfflineFullTitleKey, OfflineFullBodyKey,
                    offline.FullAtTicks(), nowUtc);
}

void NotificationSystem::ScheduleForgeComplete(Engine::NotificationService& service, std::int64_t nowUtc) {
    const std::int64_t end = SystemRegistry::Get<ForgeSystem>().UpgradeEndTime();
    // An end time of 0 is taken as no upgrade to announce.
    if (end == 0) return;
    ScheduleIfLater(service, ForgeCompleteNotificationId, ForgeCompleteTitleKey, ForgeCompleteBodyKey, end,
                    nowUtc);
}

void NotificationSystem::ScheduleIfLater(Engine::NotificationService& service, int id, const char* titleKey,
                                         const char* bodyKey, std::int64_t utcTicks, std::int64_t nowUtc) {
    const std::int64_t local = service.Zone().ToLocalTicks(utcTicks);
    // A reward that is already full or an upgrade that has already ended gets no reminder.
    if (local <= service.Zone().ToLocalTicks(nowUtc)) return;
    Schedule(service, id, Localize(titleKey), Localize(bodyKey), local);
}

void NotificationSystem::Schedule(Engine::NotificationService& service, int id, const std::string& title,
                                  const std::string& body, std::int64_t localDeliveryTicks) {
    auto notification = service.CreateNotification();
    notification.id = id;
    notification.title = title;
    notification.body = body;
    notification.channelId = std::string(ChannelId);
    notification.deliveryTime = localDeliveryTicks;
    // Caught per notification, so one failed Schedule does not stop the next: if the offline
    // reminder throws here, the idle and forge ones are still tried.
    try {
        service.Schedule(notification);
    } catch (const std::exception& e) {
        Engine::Log::Error(std::string("[NotificationSystem] ") + e.what());
    }
}

} // namespace Brimhold
