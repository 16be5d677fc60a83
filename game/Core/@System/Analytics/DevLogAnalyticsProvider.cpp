/*
 * Formats analytics calls as single log lines and writes them at info level. Event names, keys,
 * values and user ids all pass through Escape before they join a line.
 */
#include "Core/@System/Analytics/DevLogAnalyticsProvider.hpp"
#include "platform/Log.hpp"
#include <cstdio>

namespace Brimhold {

// Doubling the backslash keeps escapes unambiguous: a newline becomes \x0a, while a text already
// holding \x0a becomes \\x0a. Bytes from 0x80 up pass unchanged, so UTF-8 text stays readable.
std::string DevLogAnalyticsProvider::Escape(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        // Where char is signed, bytes from 0x80 up are negative and would pass the test for
        // control characters.
        const auto byte = static_cast<unsigned char>(c);
        if (c == '\\') {
            out += "\\\\";
        } else if (byte < 0x20 || byte == 0x7f) {
            char code[8];
            std::snprintf(code, sizeof code, "\\x%02x", byte);
            out += code;
        } else {
            out += c;
        }
    }
    return out;
}

std::string DevLogAnalyticsProvider::FormatEvent(std::string_view eventName,
                                                 const AnalyticsParameters& parameters) {
    std::string line = std::string(LogPrefix) + " " + Escape(eventName);
    if (parameters.empty()) return line;
    line += " {";
    bool first = true;
    for (const auto& [key, value] : parameters) {
        if (!first) line += ", ";
        first = false;
        line += Escape(key) + "=" + Escape(value.ToText());
    }
    return line + "}";
}

void DevLogAnalyticsProvider::LogEvent(std::string_view eventName, const AnalyticsParameters& parameters) {
    Engine::Log::Info(FormatEvent(eventName, parameters));
}

void DevLogAnalyticsProvider::SetUserId(const std::string& userId) {
    Engine::Log::Info(std::string(LogPrefix) + " SetUserId=" + Escape(userId));
}

void DevLogAnalyticsProvider::SetUserProperty(const std::string& propertyName,
                                              const std::optional<std::string>& value) {
    // A cleared property and an empty one give the same line, ending in "=".
    Engine::Log::Info(std::string(LogPrefix) + " SetUserProperty " + Escape(propertyName) + "=" +
                      Escape(value.value_or("")));
}

} // namespace Brimhold
