#pragma once
#include "platform/Log.hpp"
#include <string>
#include <vector>

namespace TestSupport {

// Collects the log lines written while it lives and keeps them off stderr.
class LogCapture {
public:
    struct Line {
        Engine::LogLevel Level;
        std::string Message;
    };

    LogCapture() {
        _previous = Engine::Log::SetSink([this](Engine::LogLevel level, std::string_view message) {
            Lines.push_back({level, std::string(message)});
        });
        Engine::Log::SetStderr(false);
    }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;
    ~LogCapture() {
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

    // The messages of this level, in order.
    std::vector<std::string> Messages(Engine::LogLevel level) const {
        std::vector<std::string> messages;
        for (const Line& line : Lines)
            if (line.Level == level) messages.push_back(line.Message);
        return messages;
    }

    std::vector<Line> Lines;

private:
    Engine::LogSink _previous;
};

} // namespace TestSupport
