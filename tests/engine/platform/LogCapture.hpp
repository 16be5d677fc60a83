#pragma once

#include "platform/Log.hpp"

#include <string>
#include <vector>

namespace EngineTest {

/// Collects log lines for the length of a test and keeps them off stderr.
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

    /// Whether some line of this level contains `text`.
    bool Has(Engine::LogLevel level, const std::string& text) const {
        for (const Line& line : Lines) {
            if (line.Level == level && line.Message.find(text) != std::string::npos) return true;
        }
        return false;
    }

    std::vector<Line> Lines;

private:
    Engine::LogSink _previous;
};

} // namespace EngineTest
