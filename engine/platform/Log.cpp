/*
 * Sends each message to up to three places: stderr, an optional log file and an optional sink.
 * Info, Warning and Error all go through Write, which builds the line, writes it to stderr and the
 * file, and updates the error tally under one mutex, then calls the sink after releasing it.
 * OpenFile first moves or removes whatever holds the file's name, then creates the new file
 * exclusively. The mutex is not recursive, so code holding it must not log.
 */
#include "platform/Log.hpp"
#include "platform/NoFollowFile.hpp"

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <mutex>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace Engine {

namespace {

// "2026-12-26T15:16:00.123Z": UTC with milliseconds, so lines from two runs sort and compare.
std::string TimeStamp() {
    using namespace std::chrono;
    // The clock is read once, so the seconds and the milliseconds describe the same instant.
    const auto now = system_clock::now();
    const std::time_t seconds = system_clock::to_time_t(now);
    const auto millis = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char text[64]; // room for any int the compiler cannot rule out
    // gmtime_r counts years from 1900 and months from 0: tm_year 126 and tm_mon 11 print as
    // 2026-12. The text ends in a space, which separates it from the prefix.
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ ", utc.tm_year + 1900,
                  utc.tm_mon + 1, utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec, static_cast<int>(millis));
    return text;
}

// write may accept only part of the text: if it takes 60 of 100 bytes, the next round sends the
// remaining 40 from data + 60. An interrupted call is simply repeated.
void WriteAll(int fd, const std::string& text) {
    const char* data = text.data();
    std::size_t left = text.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, data, left);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return; // a full disk must not stop the game; stderr still has the line
        data += written;
        left -= static_cast<std::size_t>(written);
    }
}

// Moves the previous run's log to "<name>.1". A link or other non-file at the name is removed,
// never followed: the new log is always created fresh.
std::string SetPreviousRunAside(const std::filesystem::path& file) {
    struct stat info {};
    // lstat examines the name itself, so a link is seen as a link. If it fails, as for a missing
    // file, there is nothing to move and the open that follows reports any real problem.
    if (::lstat(file.c_str(), &info) != 0) return {};
    if (S_ISREG(info.st_mode)) {
        const std::filesystem::path previous = file.string() + ".1";
        // rename replaces an older ".1", so one previous run is kept. If it fails, control falls
        // through to unlink, because the exclusive create needs the name free.
        if (::rename(file.c_str(), previous.c_str()) == 0) return {};
    }
    if (S_ISDIR(info.st_mode)) return "a folder stands at the log's name";
    if (::unlink(file.c_str()) != 0) return std::strerror(errno);
    return S_ISREG(info.st_mode) ? std::string()
                                 : std::string("removed a link or special file at the log's name");
}

} // namespace

// The mutex guards all the other fields. An fd of -1 means no file is open.
struct Log::State {
    std::mutex mutex;
    int fd = -1;
    bool toStderr = true;
    LogSink sink;
    std::size_t errors = 0;
    std::string lastError;
};

// A function-local static is built on first use, once even with several threads, so logging
// already works during the start-up of other static objects.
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
    // Reached only by a value cast from outside the enum.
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
        // Writing under the lock keeps lines from different threads whole and in the same order on
        // stderr and in the file.
        if (state.toStderr) {
            std::fwrite(line.data(), 1, line.size(), stderr);
            std::fflush(stderr);
        }
        if (state.fd >= 0) WriteAll(state.fd, TimeStamp() + line);
        // The sink is copied under the lock, so a SetSink on another thread cannot destroy it
        // during the call. A replaced sink may therefore still receive a line already under way.
        sink = state.sink;
        if (level == LogLevel::Error) {
            ++state.errors;
            state.lastError.assign(message);
        }
    }
    // Called outside the lock so that a sink may itself log without deadlocking.
    if (sink) sink(level, message);
}

bool Log::OpenFile(const std::filesystem::path& file) {
    State& state = GetState();
    std::string problem;
    std::string note;
    {
        std::lock_guard lock(state.mutex);
        // The old descriptor is closed before the name is cleared. Reopening the same path thus
        // moves the current log to ".1" and starts an empty one.
        if (state.fd >= 0) ::close(state.fd);
        state.fd = -1;
        note = SetPreviousRunAside(file);
        // O_EXCL fails if anything still stands at the name, so SetPreviousRunAside has to run
        // first.
        state.fd = NoFollowFile::Open(file, O_WRONLY | O_CREAT | O_EXCL);
        if (state.fd < 0) problem = std::strerror(errno);
    }
    // Both warnings come after the lock is released, since Warning takes the same mutex. On
    // success the note goes into the new file too.
    if (problem.empty()) {
        if (!note.empty()) Warning("Log file '" + file.string() + "': " + note);
        return true;
    }
    Warning("Cannot open log file '" + file.string() + "' (" + (note.empty() ? problem : note) +
            "); logging to stderr only");
    return false;
}

void Log::CloseFile() {
    State& state = GetState();
    std::lock_guard lock(state.mutex);
    if (state.fd >= 0) ::close(state.fd);
    // Resetting to -1 makes Write skip the file instead of writing to a number the system may hand
    // out again.
    state.fd = -1;
}

void Log::SetStderr(bool enabled) {
    State& state = GetState();
    std::lock_guard lock(state.mutex);
    state.toStderr = enabled;
}

std::size_t Log::ErrorCount() {
    State& state = GetState();
    std::lock_guard lock(state.mutex);
    return state.errors;
}

std::string Log::LastError() {
    State& state = GetState();
    std::lock_guard lock(state.mutex);
    return state.lastError;
}

LogSink Log::SetSink(LogSink sink) {
    State& state = GetState();
    std::lock_guard lock(state.mutex);
    // After the swap the parameter holds the previous sink, which the caller can keep and install
    // again later.
    std::swap(state.sink, sink);
    return sink;
}

} // namespace Engine
