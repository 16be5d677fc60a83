/*
 * Keeps a list of notifications in memory and mirrors it to a JSON file when one is given. The
 * constructor loads the list, and Schedule and CancelAll change it and let Persist rewrite the
 * whole file. Channels are not stored, so Initialize has to register them in each run before
 * Schedule can succeed. The current service is a plain shared pointer that owns nothing.
 */
#include "platform/NotificationService.hpp"
#include "platform/AtomicFile.hpp"
#include "platform/Log.hpp"
#include <algorithm>
#include <limits>
#include <nlohmann/json.hpp>
#include <stdexcept>

namespace Engine {

namespace {
// Returning a reference lets Current and SetCurrent share one static pointer, null until it is
// set.
NotificationService*& CurrentService() {
    static NotificationService* service = nullptr;
    return service;
}

// A schedule file is small; anything larger is not ours.
constexpr std::size_t MaxFileBytes = 1u << 20;

// The formatted "deliverAt" is for human readers; FromJson takes the time from "deliverAtTicks"
// alone.
nlohmann::ordered_json ToJson(const NotificationService::Notification& n) {
    return {{"id", n.id},
            {"channel", n.channelId},
            {"deliverAt", TimeZone::FormatTicks(n.deliveryTime)},
            {"deliverAtTicks", n.deliveryTime},
            {"title", n.title},
            {"body", n.body}};
}

// An entry without a whole-number id and tick count is rejected, while a missing or non-text
// channel, title or body becomes an empty string.
std::optional<NotificationService::Notification> FromJson(const nlohmann::ordered_json& j) {
    if (!j.is_object()) return std::nullopt;
    const auto id = j.find("id");
    const auto ticks = j.find("deliverAtTicks");
    if (id == j.end() || !id->is_number_integer() || ticks == j.end() || !ticks->is_number_integer())
        return std::nullopt;
    // The id is read as 64 bits and checked before narrowing, so 2147483648 is rejected instead of
    // wrapping to a negative int.
    const auto idValue = id->get<std::int64_t>();
    if (idValue < std::numeric_limits<int>::min() || idValue > std::numeric_limits<int>::max())
        return std::nullopt;
    NotificationService::Notification n;
    n.id = static_cast<int>(idValue);
    n.deliveryTime = ticks->get<std::int64_t>();
    const auto text = [&](const char* key) {
        const auto it = j.find(key);
        return it != j.end() && it->is_string() ? it->get<std::string>() : std::string();
    };
    n.channelId = text("channel");
    n.title = text("title");
    n.body = text("body");
    return n;
}
} // namespace

NotificationService::NotificationService(std::optional<std::filesystem::path> scheduleFile, TimeZone zone)
    : _file(std::move(scheduleFile)), _zone(zone) {
    if (_file) Load();
}

NotificationService* NotificationService::Current() { return CurrentService(); }
void NotificationService::SetCurrent(NotificationService* service) { CurrentService() = service; }

void NotificationService::Load() {
    std::optional<std::string> text;
    try {
        text = AtomicFile::Read(*_file);
    } catch (const std::exception& e) {
        Log::Warning(std::string("[Notifications] ") + e.what());
        return;
    }
    if (!text) return;
    nlohmann::ordered_json json;
    // With exceptions off, broken text parses to a discarded value, and text over the limit leaves
    // json null. Neither is an object, so both end in the quarantine branch.
    if (text->size() <= MaxFileBytes) json = nlohmann::ordered_json::parse(*text, nullptr, false);
    const auto list = json.is_object() ? json.find("scheduled") : json.end();
    if (text->size() > MaxFileBytes || !json.is_object() || list == json.end() || !list->is_array()) {
        try {
            const auto aside = AtomicFile::QuarantineCorrupt(*_file);
            Log::Warning("[Notifications] unreadable schedule moved aside to " + aside.string());
        } catch (const std::exception& e) {
            Log::Warning(std::string("[Notifications] unreadable schedule: ") + e.what());
        }
        return;
    }
    // Bad entries are dropped one by one and vanish from the file at the next Persist. Channels
    // are not checked here, because none are registered while the constructor runs.
    for (const auto& entry : *list)
        if (auto n = FromJson(entry)) _scheduled.push_back(std::move(*n));
}

void NotificationService::Initialize(std::vector<Channel> channels) { _channels = std::move(channels); }

bool NotificationService::HasChannel(const std::string& id) const {
    return std::any_of(_channels.begin(), _channels.end(), [&](const Channel& c) { return c.id == id; });
}

void NotificationService::Schedule(const Notification& notification) {
    // Checked before the list is touched, so a throw leaves the schedule as it was.
    if (!HasChannel(notification.channelId))
        throw std::invalid_argument("[Notifications] no channel \"" + notification.channelId + "\"");
    // Removing first keeps one entry per id and moves a replaced one to the end: with ids 1, 2, 3,
    // scheduling 1 again gives 2, 3, 1.
    std::erase_if(_scheduled, [&](const Notification& n) { return n.id == notification.id; });
    _scheduled.push_back(notification);
    Persist();
}

void NotificationService::CancelAll() {
    const bool hadAny = !_scheduled.empty();
    _scheduled.clear();
    // An already empty schedule is written only when its file does not exist yet, which avoids
    // needless rewrites.
    if (hadAny || (_file && !std::filesystem::exists(*_file))) Persist();
}

void NotificationService::Persist() const {
    if (!_file) return;
    // An explicit array makes an empty schedule print as []. A default value would print as null,
    // which Load treats as unreadable.
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const auto& n : _scheduled) list.push_back(ToJson(n));
    const nlohmann::ordered_json json{{"scheduled", std::move(list)}};
    try {
        // Invalid UTF-8 in a title or body is replaced, because dump would otherwise throw and the
        // whole schedule would go unsaved.
        AtomicFile::Write(*_file, json.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace));
    } catch (const std::exception& e) {
        // The app is leaving the foreground; a reminder lost to a full disk must not stop the rest.
        Log::Error(std::string("[Notifications] ") + e.what());
    }
}

} // namespace Engine
