#include "platform/Log.hpp"

#include <cstdio>
#include <fstream>
#include <mutex>
#include <string>

namespace Engine {

struct Log::State {
    std::mutex mutex;
    std::ofstream file;
    bool toStderr = true;
    LogSink sink;
};

Log::State& Log::GetState() {
    static State state;
    return state;
}

std::string_view Log::Prefix(LogLevel level) {
    switch (level) {
    case LogLevel::Info: return "[I] ";
    case LogLevel::Warning: return "[W] ";
    case LogLevel::Error: return "[E] ";
    }
    return "[?] ";
}

void Log::Info(std::string_view message) { Write(LogLevel::Info, message); }
void Log::Warning(std::string_view message) { Write(LogLevel::Warning, message); }
void Log::Error(std::string_view message) { Write(LogLevel::Error, message); }

void Log::Write(LogLevel level, std::string_view message) {
    State& state = GetState();
    LogSink sink;
    {
        std::lock_guard lock(state.mutex);
        std::string line(Prefix(level));
        line.append(message);
        line.push_back('\n');
        if (state.toStderr) {
            std::fwrite(line.data(), 1, line.size(), stderr);
            std::fflush(stderr);
        }
        if (state.file.is_open()) {
            state.file << line;
            state.file.flush();
        }
        sink = state.sink;
    }
    // Called outside the lock so that a sink may itself log without deadlocking.
    if (sink) sink(level, message);
}

bool Log::OpenFile(const std::filesystem::path& file) {
    State& state = GetState();
    {
        std::lock_guard lock(state.mutex);
        if (state.file.is_open()) state.file.close();
        state.file.clear();
        state.file.open(file, std::ios::out | std::ios::trunc | std::ios::binary);
        if (state.file.is_open()) return true;
    }
    Warning("Cannot open log file '" + file.string() + "'; logging to stderr only");
    return false;
}

void Log::CloseFile() {
    State& state = GetState();
    std::lock_guard lock(state.mutex);
    if (state.file.is_open()) state.file.close();
}

void Log::SetStderr(bool enabled) {
    State& state = GetState();
    std::lock_guard lock(state.mutex);
    state.toStderr = enabled;
}

LogSink Log::SetSink(LogSink sink) {
    State& state = GetState();
    std::lock_guard lock(state.mutex);
    std::swap(state.sink, sink);
    return sink;
}

} // namespace Engine
