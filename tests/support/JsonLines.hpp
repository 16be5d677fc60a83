#pragma once
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace TestSupport {

// The documents of a JSON-lines file, one a line, in order; none when the file is missing.
// A line that is not JSON throws, so a torn write shows as a failure.
inline std::vector<nlohmann::ordered_json> ReadJsonLines(const std::filesystem::path& file) {
    std::vector<nlohmann::ordered_json> lines;
    std::ifstream in(file, std::ios::binary);
    for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::ordered_json::parse(line));
    return lines;
}

// The analytics events ("type": "event") of a data folder's analytics file, in order.
inline std::vector<nlohmann::ordered_json> AnalyticsEvents(const std::filesystem::path& dataDir) {
    std::vector<nlohmann::ordered_json> events;
    for (auto& line : ReadJsonLines(dataDir / "analytics.jsonl"))
        if (line.value("type", "") == "event") events.push_back(std::move(line));
    return events;
}

} // namespace TestSupport
