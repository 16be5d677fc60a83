#pragma once

#include "platform/JsonLinesFile.hpp"
#include "task/Task.hpp"
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace Engine {

/// Local stand-in for the phone's analytics SDK and its crash reporter: every call becomes one
/// JSON object a line in a file of the data folder, so a run can be read back afterwards.
class AnalyticsSdk {
public:
    enum class DependencyStatus { Available, UnavailableMissing, UnavailableOther };
    /// What the dependency check does; the non-default modes let both failure paths be tried.
    enum class CheckMode { Available, Unavailable, Throw };

    struct Parameter {
        std::string name;
        std::variant<std::string, std::int64_t, double> value;
    };

    /// Without a file the calls are only counted (tests of callers that do not read them back).
    explicit AnalyticsSdk(std::optional<std::filesystem::path> file, CheckMode mode = CheckMode::Available);

    static AnalyticsSdk* Current();
    static void SetCurrent(AnalyticsSdk* sdk);

    /// Completes with the status the mode gives; CheckMode::Throw fails the task.
    Task<DependencyStatus> CheckAndFixDependenciesAsync();
    static std::string_view StatusName(DependencyStatus status);

    void SetCrashCollectionEnabled(bool enabled);
    void LogEvent(std::string_view name);
    void LogEvent(std::string_view name, const std::vector<Parameter>& parameters);
    /// Nothing clears the id.
    void SetUserId(const std::optional<std::string>& userId);
    void SetUserProperty(std::string_view name, const std::optional<std::string>& value);
    void SetCrashReporterUserId(std::string_view userId);

    void SetCheckMode(CheckMode mode) { _mode = mode; }
    int CallCount() const { return _calls; }
    const std::optional<std::filesystem::path>& File() const { return _path; }

    /// The tag of this SDK's start-up messages.
    static constexpr std::string_view Tag = "[AnalyticsSdk]";

private:
    void Record(const std::string& json);

    std::optional<std::filesystem::path> _path;
    std::unique_ptr<JsonLinesFile> _file;
    CheckMode _mode;
    int _calls = 0;
};

} // namespace Engine
