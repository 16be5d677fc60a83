#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace Engine {

enum class LogLevel { Info, Warning, Error };

/// Receives every log line (level and message, without prefix) besides stderr and the log file.
using LogSink = std::function<void(LogLevel, std::string_view)>;

/// The engine's one log facility. It is process-wide on purpose: code deep in the engine (a failed task,
/// a broken asset) must be able to report without a logger being threaded through every call. Its state
/// (file, stderr switch, sink) lives in one private instance guarded by a mutex; nothing else is global.
/// Lines look like "[I] message", "[W] message", "[E] message"; in the file each starts with a UTC time stamp.
class Log {
public:
    static void Info(std::string_view message);
    static void Warning(std::string_view message);
    static void Error(std::string_view message);
    static void Write(LogLevel level, std::string_view message);

    /// Starts writing to this file, one log per run: the previous run's file is kept as "<file>.1", and the
    /// new one is created fresh, never through a link. Every line is written at once, so the file is
    /// complete up to a crash. Returns false, and keeps logging to stderr, when it cannot be opened.
    static bool OpenFile(const std::filesystem::path& file);
    static void CloseFile();
    /// Whether lines also go to stderr (on by default).
    static void SetStderr(bool enabled);
    /// Installs an extra receiver (an empty one removes it) and returns the one it replaces.
    static LogSink SetSink(LogSink sink);

    /// Error lines written since the process started, and the text of the latest one (scripts check that a
    /// long run logged none).
    static std::size_t ErrorCount();
    static std::string LastError();

    /// "[I] ", "[W] " or "[E] ".
    static std::string_view Prefix(LogLevel level);

private:
    struct State;
    static State& GetState();
};

} // namespace Engine
