#pragma once

#include "platform/TimeZone.hpp"
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace Engine {

/// Local stand-in for the phone's local-notification library. The desktop shows no reminders; it
/// keeps the schedule in a JSON file of the data folder, rewritten atomically on every change, so
/// what a phone would deliver can be read back.
class NotificationService {
public:
    struct Channel {
        std::string id;
        std::string name;
        std::string description;
        bool showsBadge = true;
        bool lights = false;
        bool vibrates = true;
        bool highPriority = false;
        std::string style = "popup";
        std::string visibility = "public";
    };
    struct Notification {
        int id = 0;
        std::string title;
        std::string body;
        std::string channelId;
        /// Local ticks (see TimeZone::ToLocalTicks): the time on the player's clock.
        std::int64_t deliveryTime = 0;
    };

    /// Reads the schedule a previous run left (a damaged file is moved aside with a warning).
    /// Without a file the schedule lives in memory only.
    explicit NotificationService(std::optional<std::filesystem::path> scheduleFile,
                                 TimeZone zone = TimeZone::System());

    static NotificationService* Current();
    static void SetCurrent(NotificationService* service);

    /// Registers the channels; notifications may only be scheduled on one of them.
    void Initialize(std::vector<Channel> channels);
    Notification CreateNotification() const { return {}; }
    /// Adds the notification (one of the same id is replaced). Throws std::invalid_argument for an
    /// unknown channel; a failed write of the schedule is logged, the schedule in memory holds.
    void Schedule(const Notification& notification);
    void CancelAll();

    const std::vector<Notification>& Scheduled() const { return _scheduled; }
    const std::vector<Channel>& Channels() const { return _channels; }
    const TimeZone& Zone() const { return _zone; }
    void SetZone(TimeZone zone) { _zone = zone; }

private:
    void Load();
    void Persist() const;
    bool HasChannel(const std::string& id) const;

    std::optional<std::filesystem::path> _file;
    TimeZone _zone;
    std::vector<Channel> _channels;
    std::vector<Notification> _scheduled;
};

} // namespace Engine
