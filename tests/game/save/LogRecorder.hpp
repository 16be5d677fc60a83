#pragma once
#include "platform/Log.hpp"
#include <string>
#include <vector>

namespace SaveTests {

// Collects the log lines written while it lives and keeps them off stderr.
class LogRecorder {
public:
    struct Line {
        Engine::LogLevel Level;
        std::string Message;
    };

    LogRecorder() {
        _previous = Engine::Log::SetSink([this](Engine::LogLevel level, std::string_view message) {
            Lines.push_back({level, std::string(message)});
        });
        Engine::Log::SetStderr(false);
    }
    LogRecorder(const LogRecorder&) = delete;
    LogRecorder& operator=(const LogRecorder&) = delete;
    ~LogRecorder() {
        Engine::Log::SetSink(_previous);
        Engine::Log::SetStderr(true);
    }

    // Whether a line of this level contains `text`.
    bool Has(Engine::LogLevel level, const std::string& text) const { return Count(level, text) > 0; }
    int Count(Engine::LogLevel level, const std::string& text) const {
        int count = 0;
        for (const Line& line : Lines)
            count += line.Level == level && line.Message.find(text) != std::string::npos ? 1 : 0;
        return count;
    }

    std::vector<Line> Lines;

private:
    Engine::LogSink _previous;
};

} // namespace SaveTests
