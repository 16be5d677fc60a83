/*
 * Turns each analytics call into a JSON object and passes its text to Record, which counts it and
 * appends it to the file if there is one. The ordered JSON type keeps keys as inserted, so lines
 * start with their type. The dependency check writes nothing and answers from the configured mode.
 */
#include "platform/AnalyticsSdk.hpp"
#include "platform/Log.hpp"
#include <nlohmann/json.hpp>
#include <stdexcept>

namespace Engine {

namespace {
AnalyticsSdk*& CurrentSdk() {
    static AnalyticsSdk* sdk = nullptr;
    return sdk;
}

// Texts from outside may not be valid UTF-8; they are kept with replacement characters, not refused.
std::string Dump(const nlohmann::ordered_json& json) {
    // An indent of -1 keeps the object on one line, and false leaves non-ASCII text unescaped.
    return json.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

nlohmann::ordered_json TextOrNull(const std::optional<std::string>& text) {
    // A missing value is written as null, so clearing an id or property still shows in the file.
    return text ? nlohmann::ordered_json(*text) : nlohmann::ordered_json(nullptr);
}
} // namespace

AnalyticsSdk::AnalyticsSdk(std::optional<std::filesystem::path> file, CheckMode mode)
    : _path(std::move(file)), _mode(mode) {
    // Reads the member, since the parameter has been moved from.
    if (_path) _file = std::make_unique<JsonLinesFile>(*_path);
}

AnalyticsSdk* AnalyticsSdk::Current() { return CurrentSdk(); }
// The pointer is not owned: the object must outlive its time as the current one.
void AnalyticsSdk::SetCurrent(AnalyticsSdk* sdk) { CurrentSdk() = sdk; }

Task<AnalyticsSdk::DependencyStatus> AnalyticsSdk::CheckAndFixDependenciesAsync() {
    switch (_mode) {
    case CheckMode::Available: co_return DependencyStatus::Available;
    case CheckMode::Unavailable: co_return DependencyStatus::UnavailableMissing;
    case CheckMode::Throw: break;
    }
    throw std::runtime_error("dependency check could not run");
}

std::string_view AnalyticsSdk::StatusName(DependencyStatus status) {
    switch (status) {
    case DependencyStatus::Available: return "Available";
    case DependencyStatus::UnavailableMissing: return "UnavailableMissing";
    case DependencyStatus::UnavailableOther: return "UnavailableOther";
    }
    return "Unknown";
}

void AnalyticsSdk::SetCrashCollectionEnabled(bool enabled) {
    Record(Dump(nlohmann::ordered_json{{"type", "crash_collection"}, {"enabled", enabled}}));
}

void AnalyticsSdk::LogEvent(std::string_view name) { LogEvent(name, {}); }

void AnalyticsSdk::LogEvent(std::string_view name, const std::vector<Parameter>& parameters) {
    nlohmann::ordered_json line{{"type", "event"}, {"name", std::string(name)}};
    // An event without parameters has no "params" key at all.
    if (!parameters.empty()) {
        nlohmann::ordered_json params = nlohmann::ordered_json::object();
        // Each value keeps its own JSON type: an integer 3 is written as 3, not "3". A repeated
        // name overwrites the earlier value.
        for (const auto& p : parameters) std::visit([&](const auto& v) { params[p.name] = v; }, p.value);
        line["params"] = std::move(params);
    }
    Record(Dump(line));
}

void AnalyticsSdk::SetUserId(const std::optional<std::string>& userId) {
    Record(Dump(nlohmann::ordered_json{{"type", "user_id"}, {"user_id", TextOrNull(userId)}}));
}

void AnalyticsSdk::SetUserProperty(std::string_view name, const std::optional<std::string>& value) {
    Record(Dump(nlohmann::ordered_json{
        {"type", "user_property"}, {"name", std::string(name)}, {"value", TextOrNull(value)}}));
}

void AnalyticsSdk::SetCrashReporterUserId(std::string_view userId) {
    Record(Dump(nlohmann::ordered_json{{"type", "crash_user_id"}, {"user_id", std::string(userId)}}));
}

void AnalyticsSdk::Record(const std::string& json) {
    // Counted before the append, so the count does not depend on the write.
    ++_calls;
    // dump() escapes control characters, so one call is always one line.
    if (_file) _file->Append(json);
}

} // namespace Engine
